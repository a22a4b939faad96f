/*
 * Shows content as a modal panel on the key window. setup puts a transparent black cover behind
 * the centred content, and show fades the cover to 40 percent, bounces the content in and starts
 * watching the keyboard. The keyboard handlers lift the content above a fixed keyboard height and
 * move it back to the middle on hide. dismissPopup removes one panel and its observers, while the
 * static dismiss functions find panels among the key window's subviews.
 */
#include "core/ITPopupView.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "platform/foundation/Application.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiApplication.h"
#include "platform/ui/Window.h"

ITPopupView::ITPopupView(std::shared_ptr<plat::View> content) : alertView(std::move(content)) { setup(); }

std::shared_ptr<ITPopupView> ITPopupView::popupView(std::shared_ptr<plat::View> alertView) {
  auto popup = std::make_shared<ITPopupView>(std::move(alertView));
  // Without a key window, the panel is still built and shown but is attached to nothing.
  if (plat::Window* window = keyWindow()) window->addSubview(popup);
  popup->show();
  return popup;
}

void ITPopupView::setup() {
  setFrame(plat::Screen::current().bounds());
  coverView = std::make_shared<plat::View>(frame());
  coverView->setAlpha(0);
  coverView->setBackgroundColor(plat::Color::black());
  // Index 0 keeps the cover behind the content added next.
  insertSubview(coverView, 0);
  if (!alertView) return;
  alertView->setCenter({frame().width() / 2, frame().height() / 2});
  alertView->layer().setCornerRadius(5);
  alertView->layer().setMasksToBounds(true);
  alertView->setBackgroundColor(plat::Color::whiteColor());
  addSubview(alertView);
}

void ITPopupView::show() {
  // Both closures hold the panel strongly, so it lives until the fade ends and the delegate is
  // told.
  auto me = self<ITPopupView>();
  plat::View::animate(
      std::chrono::milliseconds(500), [me] { me->coverView->setAlpha(0.4); },
      [me](bool) {
        if (auto d = me->delegate.lock()) d->popupViewDidShow();
      });
  if (alertView) {
    plat::LayerAnimation pop;
    pop.kind = plat::LayerAnimation::Kind::Keyframe;
    pop.keyPath = "transform";
    pop.duration = std::chrono::milliseconds(400);
    pop.values = {plat::Transform::scale(0.01, 0.01), plat::Transform::scale(1.1, 1.1),
                  plat::Transform::scale(0.9, 0.9), plat::Transform::identity()};
    // Over 400 ms the scale is 0.01 at 80 ms, 1.1 at 200 ms, 0.9 at 300 ms and 1 at 400 ms. There
    // is one timing function for each step between the four values.
    pop.keyTimes = {0.2, 0.5, 0.75, 1.0};
    pop.timingFunctions = {plat::TimingFunction::EaseInEaseOut, plat::TimingFunction::EaseInEaseOut,
                           plat::TimingFunction::EaseInEaseOut};
    alertView->layer().addAnimation(pop);
  }
  addKeyboardNotificationObserver();
}

void ITPopupView::dismissPopup() {
  // Keeps the panel alive until both steps are done, since removing it from the window may drop
  // its last other owner.
  auto keep = shared_from_this();
  if (superview()) removeFromSuperview();
  removeKeyboardNotificationObserver();
}

void ITPopupView::dismiss() {
  // The list is gathered before any removal, so the window's subviews are not changed while they
  // are being walked.
  for (const auto& popup : getPopupViews()) popup->dismissPopup();
}

void ITPopupView::dismissForView(plat::View* content) {
  if (!content) return;
  // Only a direct superview counts, so content nested deeper inside a panel finds nothing.
  if (auto* popup = dynamic_cast<ITPopupView*>(content->superview())) popup->dismissPopup();
}

plat::Window* ITPopupView::keyWindow() { return plat::UiApplication::shared().keyWindow(); }

std::vector<std::shared_ptr<ITPopupView>> ITPopupView::getPopupViews() {
  std::vector<std::shared_ptr<ITPopupView>> popups;
  plat::Window* window = keyWindow();
  if (!window) return popups;
  const auto& subviews = window->subviews();
  for (auto it = subviews.rbegin(); it != subviews.rend(); ++it) {
    if (auto popup = std::dynamic_pointer_cast<ITPopupView>(*it)) popups.push_back(popup);
  }
  return popups;
}

void ITPopupView::addKeyboardNotificationObserver() {
  // Held weakly: a pop-up released without being dismissed leaves a registration that does nothing.
  auto weak = weakSelf<ITPopupView>();
  auto& center = plat::Application::current().notificationCenter();
  // Both observers are registered under this, so the single removeObserver call drops them
  // together.
  center.addObserver(this, plat::kKeyboardWillShowNotification, [weak](const plat::Notification& n) {
    if (auto popup = weak.lock()) popup->keyboardWillShowNotification(n);
  });
  center.addObserver(this, plat::kKeyboardWillHideNotification, [weak](const plat::Notification& n) {
    if (auto popup = weak.lock()) popup->keyboardWillHideNotification(n);
  });
}

void ITPopupView::removeKeyboardNotificationObserver() {
  plat::Application::current().notificationCenter().removeObserver(this);
}

void ITPopupView::keyboardWillShowNotification(const plat::Notification&) {
  if (!alertView) return;
  // The keyboard's height is taken as fixed; the notification's frame is not read.
  double screenHeight = plat::Screen::current().size().height;
  plat::Rect content = alertView->frame();
  // Take a screen of 667 and content at y 400 with height 200: 600 + 216 + 8 = 824 exceeds 667, so
  // y becomes 667 - 216 - 200 - 8 = 243.
  if (content.maxY() + kKeyboardHeight + kKeyboardGap > screenHeight) {
    content.origin.y = screenHeight - kKeyboardHeight - content.height() - kKeyboardGap;
    alertView->setFrame(content);
  }
}

void ITPopupView::keyboardWillHideNotification(const plat::Notification& notification) {
  if (!alertView) return;
  double middle = frame().height() / 2;
  // If the content is already centred, for example because the keyboard never moved it, there is
  // nothing to animate.
  if (alertView->center().y == middle) return;
  double seconds = 0;
  const auto& info = notification.info();
  // A missing or non-numeric duration gives 0 seconds, so the content jumps back at once.
  if (info.is_object() && info.contains(plat::kKeyboardAnimationDurationKey) &&
      info[plat::kKeyboardAnimationDurationKey].is_number()) {
    seconds = info[plat::kKeyboardAnimationDurationKey].get<double>();
  }
  auto content = alertView;
  plat::View::animate(std::chrono::duration_cast<plat::Duration>(std::chrono::duration<double>(seconds)),
                      [content, middle] {
                        content->setCenter({content->center().x, middle});
                      });
}

void ITPopupView::touchesBegan(const plat::Touches&) {
  // Ends editing in the content, which lets the keyboard close.
  if (alertView) alertView->endEditing(true);
}

namespace {
constexpr auto kToggleDuration = std::chrono::milliseconds(800);
}

ITPopBackgroundView::ITPopBackgroundView() { setBackgroundColor(plat::Color::clear()); }

ITPopBackgroundView::ITPopBackgroundView(const plat::Rect& frame) : plat::View(frame) {
  setBackgroundColor(plat::Color::clear());
}

void ITPopBackgroundView::show() {
  // show and dismiss do nothing when the view is already in that state, while change flips it
  // either way.
  if (!isHidden()) return;
  plat::View::animate(kToggleDuration, [this] { setHidden(false); });
}

void ITPopBackgroundView::dismiss() {
  if (isHidden()) return;
  plat::View::animate(kToggleDuration, [this] { setHidden(true); });
}

void ITPopBackgroundView::change() {
  plat::View::animate(kToggleDuration, [this] { setHidden(!isHidden()); });
}

void ITPopBackgroundView::touchesBegan(const plat::Touches&) { dismiss(); }
