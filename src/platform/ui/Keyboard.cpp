/*
 * Implements the keyboard's editing session. beginEditing and endEditing move first responder
 * through UiApplication, flip `visible_`, and post the will-show and will-hide notifications;
 * their user-info is built from rectJson, and keyboardFrame reads it back. The did-notifications
 * are posted by tasks deferred on the main loop by kAnimationDuration. Each task checks `visible_`
 * again, so a session reversed in between cancels the stale notification. `handingOver_` links the
 * two calls: it is set only while beginEditing makes the old responder resign.
 */
#include "platform/ui/Keyboard.h"

#include <nlohmann/json.hpp>

#include "platform/foundation/Application.h"
#include "platform/foundation/MainLoop.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiApplication.h"
#include "platform/ui/View.h"

namespace plat {

namespace {

nlohmann::json rectJson(Rect r) { return {{"x", r.x()}, {"y", r.y()}, {"width", r.width()}, {"height", r.height()}}; }

}  // namespace

Rect keyboardFrame(const nlohmann::json& userInfo, const char* key) {
  // A missing key or a value that is not an object gives an empty Rect; inside the object, each
  // missing or non-numeric field reads as 0.
  if (!userInfo.is_object() || !userInfo.contains(key) || !userInfo[key].is_object()) return {};
  const auto& r = userInfo[key];
  auto num = [&](const char* k) { return r.contains(k) && r[k].is_number() ? r[k].get<double>() : 0.0; };
  return Rect(num("x"), num("y"), num("width"), num("height"));
}

Keyboard& Keyboard::shared() { return *Application::current().single<Keyboard>(); }

Rect Keyboard::frame() const {
  Size screen = Screen::current().size();
  // Pinned to the bottom of the screen: on a 375 x 667 screen this gives (0, 451, 375, 216).
  return Rect(0, screen.height - kHeight, screen.width, kHeight);
}

void Keyboard::post(const char* name, Rect begin, Rect end) {
  // The duration goes out as seconds, so 250 ms is sent as 0.25.
  nlohmann::json info = {{kKeyboardAnimationDurationKey, std::chrono::duration<double>(kAnimationDuration).count()},
                         {kKeyboardFrameBeginKey, rectJson(begin)},
                         {kKeyboardFrameEndKey, rectJson(end)}};
  Application::current().notificationCenter().post(name, info);
}

bool Keyboard::beginEditing(View& input, const std::function<bool()>& shouldBegin,
                            const std::function<void()>& didBegin) {
  auto& app = UiApplication::shared();
  View* current = app.firstResponder();
  if (current == &input) return true;
  if (shouldBegin && !shouldBegin()) return false;
  if (current) {
    // While this is set, an endEditing reached through this resign leaves the keyboard up, since
    // the new input takes it over.
    handingOver_ = true;
    bool resigned = current->resignFirstResponder();
    handingOver_ = false;
    if (!resigned) return false;
  }
  // Keeps `input` alive while the callbacks run, in case they drop its last owner.
  auto keep = input.shared_from_this();
  app.setFirstResponder(&input);
  if (didBegin) didBegin();
  // didBegin may have moved first responder elsewhere, and then no show is announced.
  if (app.firstResponder() != &input) return true;
  Rect shown = frame();
  Rect hidden = shown.offsetBy(0, kHeight);
  // The platform announces the keyboard again when another input takes it over.
  post(kKeyboardWillShowNotification, visible_ ? shown : hidden, shown);
  bool wasVisible = visible_;
  visible_ = true;
  // Only a newly shown keyboard gets a did-show. The task checks visibility again and reads
  // Keyboard::shared() rather than capturing this.
  if (!wasVisible) {
    animationEnd_ = Application::current().clock().now() + kAnimationDuration;
    Application::current().mainLoop().postAfter(kAnimationDuration, [] {
      auto& kb = Keyboard::shared();
      if (kb.visible_) kb.post(kKeyboardDidShowNotification, kb.frame().offsetBy(0, kHeight), kb.frame());
    });
  }
  return true;
}

bool Keyboard::endEditing(View& input, bool force, const std::function<bool()>& shouldEnd,
                          const std::function<void()>& didEnd) {
  auto& app = UiApplication::shared();
  if (app.firstResponder() != &input) return true;
  if (!force && shouldEnd && !shouldEnd()) return false;
  auto keep = input.shared_from_this();
  app.setFirstResponder(nullptr);
  if (didEnd) didEnd();
  // Hides only when no handover is under way, the keyboard is up, and didEnd made no other input
  // first responder.
  if (!handingOver_ && visible_ && !app.firstResponder()) {
    visible_ = false;
    Rect shown = frame();
    post(kKeyboardWillHideNotification, shown, shown.offsetBy(0, kHeight));
    animationEnd_ = Application::current().clock().now() + kAnimationDuration;
    Application::current().mainLoop().postAfter(kAnimationDuration, [] {
      auto& kb = Keyboard::shared();
      if (!kb.visible_) kb.post(kKeyboardDidHideNotification, kb.frame(), kb.frame().offsetBy(0, kHeight));
    });
  }
  return true;
}

}  // namespace plat
