/*
 * Holds the behaviour every page shares. viewDidLoad installs a gesture whose delegate hides the
 * keyboard on each touch. viewWillAppear and viewWillDisappear add and remove the token-invalid
 * observer, so only a page between those calls reacts, and viewDidAppear makes its buttons
 * touch-exclusive. The loading overlay lives in mHud until hudWasHidden clears it. beginForm and
 * endForm pair a flag with turning the right bar items off and on, and markShownStale holds
 * refreshShown back to the next viewWillAppear while the page is off screen.
 */
#include "core/ITBaseViewController.h"

#include "core/ITStringUtil.h"
#include "core/Shell.h"
#include "net/ITNotificationManager.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/UiApplication.h"
#include "platform/ui/Window.h"

void ITBaseViewController::viewDidLoad() {
  plat::ViewController::viewDidLoad();
  keyBoardGesture = std::make_shared<plat::GestureRecognizer>();
  // The recognizer never claims a touch (shouldReceiveTouch returns false), so it serves only as a
  // hook that ends editing before the touch reaches its real target.
  keyBoardGesture->setDelegate(plat::WeakRef<plat::GestureRecognizerDelegate>(self()));
  view()->addGestureRecognizer(keyBoardGesture);
}

void ITBaseViewController::viewWillAppear(bool animated) {
  plat::ViewController::viewWillAppear(animated);
  addObservers();
  // A page outside a navigation controller skips this step.
  if (auto* nav = navigationController()) nav->interactivePopGestureRecognizer().setDelegate(nullptr);
  // However many stale marks were made while away, they collapse into this one refresh.
  if (shownStale_) {
    shownStale_ = false;
    refreshShown();
  }
}

void ITBaseViewController::markShownStale() {
  // Off screen only the flag is set; viewWillAppear consumes it.
  if (!isOnScreen()) {
    shownStale_ = true;
    return;
  }
  shownStale_ = false;
  refreshShown();
}

void ITBaseViewController::viewDidAppear(bool animated) {
  plat::ViewController::viewDidAppear(animated);
  setExclusiveTouchForButtons(*view());
}

void ITBaseViewController::viewWillDisappear(bool animated) {
  plat::ViewController::viewWillDisappear(animated);
  removeObservers();
}

void ITBaseViewController::didReceiveMemoryWarning() { plat::ViewController::didReceiveMemoryWarning(); }

void ITBaseViewController::setExclusiveTouchForButtons(plat::View& view) {
  for (const auto& subview : view.subviews()) {
    // A button's own subviews are not visited; any other view is searched recursively, so buttons
    // in nested containers are reached too.
    if (auto* button = dynamic_cast<plat::Button*>(subview.get())) {
      button->setExclusiveTouch(true);
    } else {
      setExclusiveTouchForButtons(*subview);
    }
  }
}

bool ITBaseViewController::shouldReceiveTouch(plat::GestureRecognizer&, const plat::Touch&) {
  // Returning false keeps the recognizer from starting, so taps still reach the buttons and fields
  // underneath.
  hiddenKeyboard();
  return false;
}

void ITBaseViewController::hiddenKeyboard() {
  // With no key window nothing happens.
  if (plat::Window* window = plat::UiApplication::shared().keyWindow()) window->endEditing(true);
}

std::string ITBaseViewController::findStringBy(const std::string& key) { return ITStringUtil::findStringBy(key); }

void ITBaseViewController::showLoading() { showLoading(std::nullopt); }

void ITBaseViewController::showLoading(const std::optional<std::string>& key) {
  std::string textKey = key.value_or("view_loading_label");
  // One overlay at a time: an earlier one would otherwise stay on screen with nothing left to hide it.
  if (mHud) mHud->hide(false);
  auto hud = plat::ProgressHud::showOn(*view(), true);
  hud->setMode(plat::HudMode::Indeterminate);
  hud->setDelegate(plat::WeakRef<plat::ProgressHudDelegate>(self()));
  hud->setDetailsLabelText(findStringBy(textKey));
  // Stored only after setup, so mHud refers to the overlay with the latest text.
  mHud = hud;
}

void ITBaseViewController::dismissLoading() {
  // Hiding is animated; mHud is cleared later, in hudWasHidden.
  if (mHud) mHud->hide(true);
}

void ITBaseViewController::hudWasHidden(plat::ProgressHud& hud) {
  // This reference keeps the overlay alive until the method returns, since removing it from its
  // superview and resetting mHud may drop its other owners.
  auto keep = hud.shared_from_this();
  hud.removeFromSuperview();
  // Only the current overlay clears mHud: an older one hidden by showLoading reports later and
  // must not clear its replacement.
  if (mHud.get() == &hud) mHud.reset();
}

void ITBaseViewController::addObservers() {
  std::weak_ptr<ITBaseViewController> weak = self();
  // The observer holds the page weakly, so the registration does not keep it alive; keying it by
  // this lets removeObservers undo it.
  ITNotificationManager::shareInstance()->addTokenInvalidNotification(this, [weak](const plat::Notification&) {
    if (auto page = weak.lock()) page->tokenInvalid();
  });
}

void ITBaseViewController::removeObservers() {
  ITNotificationManager::shareInstance()->removeTokenInvalidNotification(this);
}

void ITBaseViewController::tokenInvalid() { core::Shell::current()->tokenInvalid(); }

void ITBaseViewController::startLoginCtrl() { core::Shell::current()->showLogin(false); }

bool ITBaseViewController::beginForm(FormBar bar) {
  // A second beginForm while a form is out returns false and changes nothing.
  if (formOut_) return false;
  formOut_ = true;
  // Records whether this form took the bar taps, so endForm gives them back only in that case.
  formBarOff_ = bar == FormBar::Disable;
  if (formBarOff_) setBarTaps(false);
  return true;
}

void ITBaseViewController::endForm() {
  // Ending when no form is out does nothing, so a repeated endForm is harmless.
  if (!formOut_) return;
  formOut_ = false;
  if (formBarOff_) setBarTaps(true);
  formBarOff_ = false;
}

void ITBaseViewController::setBarTaps(bool enabled) {
  for (const auto& item : navigationItem().rightBarButtonItems()) {
    // Null items in the list are skipped.
    if (item) item->setEnabled(enabled);
  }
}
