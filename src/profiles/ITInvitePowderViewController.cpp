/*
 * Hosts the two follow-list pages as child controllers under a two-tab menu and shows one at a
 * time below it. viewDidLoad makes both children and starts on the follow list. A tap on a tab
 * swaps the shown child's view and, while the container is on screen, sends the appearance events
 * by hand in an order that lets the leaving page disappear before the new one appears.
 */
#include "profiles/ITInvitePowderViewController.h"

#include "profiles/ITFansViewController.h"
#include "profiles/ITFocusViewController.h"

using plat::Rect;

namespace {

constexpr double kMenuHeight = 44;

}  // namespace

ITInvitePowderViewController::ITInvitePowderViewController() { setTitle("邀粉"); }

void ITInvitePowderViewController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  auto& root = *view();
  const double W = root.bounds().width();
  menuView = std::make_shared<ITSecondaryMenuView>(
      Rect(0, 0, W, kMenuHeight), std::vector<ITMenuItem>{ITMenuItem::menuItemWithTitle("关注", kFocusId),
                                                          ITMenuItem::menuItemWithTitle("粉丝", kFansId)});
  menuView->setIdentifier("menuView");
  menuView->delegate = weakSelf<ITInvitePowderViewController>();
  root.addSubview(menuView);
  focusViewController = std::make_shared<ITFocusViewController>();
  fansViewController = std::make_shared<ITFansViewController>();
  // Both pages stay children the whole time; only their views move in and out.
  addChildViewController(focusViewController);
  addChildViewController(fansViewController);
  showChild(focusViewController);
}

std::vector<plat::ViewController*> ITInvitePowderViewController::appearanceChildren() const {
  if (!currentViewController) return {};
  return {currentViewController.get()};
}

void ITInvitePowderViewController::tabTabBarView(ITSecondaryMenuView&, const std::string& itemId) {
  std::shared_ptr<ITBaseViewController> next;
  if (itemId == kFocusId) next = focusViewController;
  if (itemId == kFansId) next = fansViewController;
  // An unknown id, or a tap on the tab already shown, changes nothing.
  if (!next || next == currentViewController) return;
  // The switch has no animation: the leaving page disappears and the chosen one appears at once.
  auto previous = currentViewController;
  const bool onScreen = isOnScreen();
  // While the container is off screen no events are sent at all.
  if (onScreen) previous->beginAppearanceTransition(false, false);
  // Only the view leaves; the controller stays a child and keeps its list.
  previous->view()->removeFromSuperview();
  showChild(next);
  if (onScreen) {
    next->beginAppearanceTransition(true, false);
    previous->endAppearanceTransition();
    next->endAppearanceTransition();
  }
}

void ITInvitePowderViewController::showChild(const std::shared_ptr<ITBaseViewController>& child) {
  currentViewController = child;
  const Rect b = view()->bounds();
  // The child fills the area under the 44-high menu: for example, a bounds height of 600 gives a
  // child 556 high at y 44.
  child->view()->setFrame(Rect(0, kMenuHeight, b.width(), b.height() - kMenuHeight));
  view()->addSubview(child->view());
}
