#pragma once
// Every switch of the window's root: the login page, a navigation stack over the home page, or the salon guide,
// optionally sliding in from the right in 0.3 s. The shell's own: the rest of the client switches through the shell
// (core/Shell.h), which the application delegate implements with these. Class operations only; main thread.

#include <chrono>
#include <memory>

namespace plat {
class ViewController;
class Window;
}  // namespace plat

class ITWindowUtil {
 public:
  // The key window; made (screen-sized, kept by the application delegate, key and visible) when there is none.
  static plat::Window* getKeyWindow();
  // The login page as the root; every pop-up, alert, sheet, toast and the keyboard of the old pages go with them.
  static void windowToLoginWithAnimate(bool animated);
  static void windowToHomeWithAnimate(bool animated);
  static void windowToGuidWithAnimate(bool animated);
  // Any other page as the window's root (the statement page that follows an outside-account login).
  static void windowToRoot(std::shared_ptr<plat::ViewController> root, bool animated);

  static constexpr auto kTransitionDuration = std::chrono::milliseconds(300);
};
