/*
 * Switches the key window's root view controller between the login, home and guide pages, and any
 * given page. All of them go through switchRoot, which sets the new root and, when animated, adds
 * a push transition from the right lasting kTransitionDuration to the window's layer. getKeyWindow
 * supplies the window and makes one when the application has none.
 */
#include "core/ITWindowUtil.h"

#include <memory>

#include "accounts/ITLoginViewController.h"
#include "core/AppDelegate.h"
#include "core/ITGuideViewController.h"
#include "core/ITNavigationController.h"
#include "home/ITHomeController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiApplication.h"
#include "platform/ui/Window.h"

namespace {

// The over argument goes straight to setRootViewController; only the login switch passes Close,
// and every other switch keeps the default Keep.
void switchRoot(std::shared_ptr<plat::ViewController> root, bool animated, plat::OverRoot over = plat::OverRoot::Keep) {
  plat::Window* window = ITWindowUtil::getKeyWindow();
  window->setRootViewController(std::move(root), over);
  // The animation is added only after the root has been set; a switch without animation ends here
  // and touches no layer.
  if (!animated) return;
  plat::LayerAnimation transition;
  transition.kind = plat::LayerAnimation::Kind::Transition;
  transition.type = plat::TransitionType::Push;
  transition.subtype = plat::TransitionSubtype::FromRight;
  transition.duration = ITWindowUtil::kTransitionDuration;
  window->layer().addAnimation(transition);
}

}  // namespace

plat::Window* ITWindowUtil::getKeyWindow() {
  auto& app = plat::UiApplication::shared();
  if (plat::Window* key = app.keyWindow()) return key;
  auto window = std::make_shared<plat::Window>(plat::Screen::current().bounds());
  // The delegate's window field holds the new window past this call, since only a raw pointer is
  // returned and the local shared pointer ends here.
  if (auto delegate = std::dynamic_pointer_cast<AppDelegate>(app.delegate())) delegate->window = window;
  window->makeKeyAndVisible();
  return window.get();
}

void ITWindowUtil::windowToLoginWithAnimate(bool animated) {
  // Whoever leaves (a logout, an expired login), the next user finds nothing of the old one's pages over the form.
  switchRoot(std::make_shared<ITLoginViewController>(), animated, plat::OverRoot::Close);
}

void ITWindowUtil::windowToHomeWithAnimate(bool animated) {
  // Home is always given inside a fresh navigation controller, unlike login and guide, which
  // become the root directly.
  switchRoot(std::make_shared<ITNavigationController>(std::make_shared<ITHomeController>()), animated);
}

void ITWindowUtil::windowToRoot(std::shared_ptr<plat::ViewController> root, bool animated) {
  switchRoot(std::move(root), animated);
}

void ITWindowUtil::windowToGuidWithAnimate(bool animated) {
  switchRoot(std::make_shared<ITGuideViewController>(), animated);
}
