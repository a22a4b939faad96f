/*
 * Applies the bar look on first construction. Each push then builds a white bold title label from
 * the page's title at that moment and adds a back item when the stack is not empty. It also turns
 * off the swipe-back gesture before handing the page to the base controller.
 */
#include "core/ITNavigationController.h"

#include "core/UIBarButtonItem+Extension.h"
#include "platform/foundation/Application.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Control.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"

namespace {

// The look of every bar and bar item, set once per run when the class is first used.
struct BarLookApplied {};

void applyBarLookOnce() {
  // `first` becomes true only if single runs the factory, which it does when no BarLookApplied is
  // held yet. Later calls return without touching the shared appearance.
  bool first = false;
  plat::Application::current().single<BarLookApplied>([&first] {
    first = true;
    return std::make_shared<BarLookApplied>();
  });
  if (!first) return;
  auto& bar = plat::NavigationBarAppearance::shared();
  bar.backgroundImage = ITNavigationController::createImageWithColor(plat::Color::rgb(0, 139, 246));
  auto& items = plat::BarButtonItemAppearance::shared();
  items.titleColors[plat::kControlStateNormal] = plat::Color::whiteColor();
  items.titleColors[plat::kControlStateDisabled] = plat::Color::rgb(153, 153, 153, 0.7);
}

}  // namespace

ITNavigationController::ITNavigationController() { applyBarLookOnce(); }

ITNavigationController::ITNavigationController(std::shared_ptr<plat::ViewController> root) {
  applyBarLookOnce();
  pushViewController(std::move(root), false);
}

void ITNavigationController::pushViewController(std::shared_ptr<plat::ViewController> controller, bool animated) {
  // A null page is dropped without a push.
  if (!controller) return;
  auto titleLabel = plat::makeView<plat::Label>("titleLabel", plat::Rect(0, 0, 100, 44));
  titleLabel->setTextColor(plat::Color::whiteColor());
  titleLabel->setTextAlignment(plat::TextAlignment::Center);
  titleLabel->setFont(plat::Font::bold(18));
  titleLabel->setText(controller->title());
  controller->navigationItem().setTitleView(titleLabel);

  // A non-empty stack means this page will sit above the bottom one, so only such pages get a back
  // item.
  if (!viewControllers().empty()) {
    // Held weakly so that the back item's action does not keep the navigation controller alive.
    auto weak = weakSelf<ITNavigationController>();
    auto backItem = UIBarButtonItemExtension::itemWithTarget(
        [weak] {
          if (auto nav = weak.lock()) nav->back();
        },
        "icon_goback_normal", "icon_goback_highlight");
    backItem->setIdentifier("backItem");
    if (auto view = backItem->customView()) view->setIdentifier("backItem");
    controller->navigationItem().setLeftBarButtonItem(backItem);
  }

  interactivePopGestureRecognizer().setEnabled(false);
  plat::NavigationController::pushViewController(std::move(controller), animated);
}

void ITNavigationController::back() { popViewController(true); }

void ITNavigationController::more() { popToRootViewController(true); }

std::shared_ptr<plat::Image> ITNavigationController::createImageWithColor(const plat::Color& color) {
  return plat::Image::filled({1, 1}, color);
}
