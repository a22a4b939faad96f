#pragma once
// The on-screen keyboard: shown while a text input is first responder, announced by notifications that carry the
// animation duration and the keyboard's frames; and the input-method state the editing rules read (the active
// input language). Main thread only.
//
// Notification user-info: kKeyboardAnimationDurationKey (seconds, a number), kKeyboardFrameBeginKey and
// kKeyboardFrameEndKey (objects {"x", "y", "width", "height"} in screen points).

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/ui/Geometry.h"

namespace plat {

class View;

inline constexpr const char* kKeyboardWillShowNotification = "KeyboardWillShowNotification";
inline constexpr const char* kKeyboardDidShowNotification = "KeyboardDidShowNotification";
inline constexpr const char* kKeyboardWillHideNotification = "KeyboardWillHideNotification";
inline constexpr const char* kKeyboardDidHideNotification = "KeyboardDidHideNotification";
inline constexpr const char* kKeyboardAnimationDurationKey = "animationDuration";
inline constexpr const char* kKeyboardFrameBeginKey = "frameBegin";
inline constexpr const char* kKeyboardFrameEndKey = "frameEnd";

// A frame of the keyboard's user-info; an empty rectangle when missing.
Rect keyboardFrame(const nlohmann::json& userInfo, const char* key);

class Keyboard {
 public:
  static Keyboard& shared();  // the current context's

  bool isVisible() const { return visible_; }
  // When the last show or hide animation ends (or ended).
  TimePoint animationEnd() const { return animationEnd_; }
  // Where the keyboard is (or would be) on screen: the bottom of the screen, kHeight high.
  Rect frame() const;
  static constexpr double kHeight = 216;
  static constexpr Duration kAnimationDuration = std::chrono::milliseconds(250);

  // The primary language of the first active input mode ("en-US" unless a test or the simulator sets another,
  // e.g. "zh-Hans", under which composed text is held back by the editing rules).
  const std::string& inputLanguage() const { return inputLanguage_; }
  void setInputLanguage(std::string language) { inputLanguage_ = std::move(language); }
  std::vector<std::string> activeInputModes() const { return {inputLanguage_}; }

  // --- the editing session of text inputs
  // Makes `input` first responder: asks `shouldBegin`, makes the current first responder resign (it may refuse),
  // then runs `didBegin` and shows the keyboard (posting will-show, and did-show after the animation).
  bool beginEditing(View& input, const std::function<bool()>& shouldBegin, const std::function<void()>& didBegin);
  // Ends the session of `input`: asks `shouldEnd` unless forced, runs `didEnd`, and hides the keyboard unless
  // another input is taking over.
  bool endEditing(View& input, bool force, const std::function<bool()>& shouldEnd, const std::function<void()>& didEnd);

 private:
  void post(const char* name, Rect begin, Rect end);
  bool visible_ = false;
  bool handingOver_ = false;
  TimePoint animationEnd_{};
  std::string inputLanguage_ = "en-US";
};

}  // namespace plat
