#pragma once
// The short messages the pages report results with: an icon and a localized text over a view for two seconds, in
// three kinds (complete, remind, close), and a plain text toast. An icon toast never shows without a text: a blank
// key (a reply without a message) shows the general text of its kind. A toast with a completion takes the taps of the
// view it covers until it has ended, so what the page does then cannot be started twice; one without lets them
// through. A toast owns itself. Class operations only; main thread.

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace plat {
class View;
class Image;
class ProgressHud;
class GestureRecognizer;
}  // namespace plat

class ITUIToastUtil {
 public:
  using Completion = std::function<void()>;

  static void showCompleteToastRes(const std::string& key, plat::View* view, Completion completion = nullptr);
  static void showRemindToastRes(const std::string& key, plat::View* view, Completion completion = nullptr);
  static void showCloseToastRes(const std::string& key, plat::View* view, Completion completion = nullptr);
  // The close toast of a failed reply: its message; a reply without one shows the text of its code when the strings
  // have one, else the general failure text.
  static void showCloseToastForReply(const std::string& code, const std::string& msg, plat::View* view,
                                     Completion completion = nullptr);
  // The close toast of a page that reports a failed reply by its code: the code's text, or the general failure text
  // for a code the strings do not know; a bare code is never shown.
  static void showCloseToastForCode(const std::string& code, plat::View* view, Completion completion = nullptr);
  // The same for a reply whose code alone cannot say what to change: a refusal of what was sent as outside what the
  // service takes ("PARAM_NOT_ALLOWED") shows the service's words of what it takes ("最多添加10个教育背景") when the
  // reply has them; any other code shows its text, as above.
  static void showCloseToastForCode(const std::string& code, const std::string& msg, plat::View* view,
                                    Completion completion = nullptr);
  static void showRemindToastForCode(const std::string& code, plat::View* view, Completion completion = nullptr);
  // The same text as a remind toast, for the pages whose failures remind.
  static void showRemindToastForReply(const std::string& code, const std::string& msg, plat::View* view,
                                      Completion completion = nullptr);
  // The icon toast with any image; the text is looked up in the strings table.
  static void showCustomToastWithStringRes(const std::string& key, std::shared_ptr<const plat::Image> image,
                                           plat::View* view, Completion completion);
  // The icon toast with a text shown as it is.
  static void showCustomToastWithString(const std::string& text, std::shared_ptr<const plat::Image> image,
                                        plat::View* view, Completion completion);
  static void showToast(const std::string& text, int yOffset, plat::View* view);
  static std::shared_ptr<plat::ProgressHud> createToast(const std::string& text, int yOffset, plat::View* view);
  static void mHudTapRecognizer(plat::GestureRecognizer& recognizer);

  // How long an icon toast stays before it hides itself, and a text toast.
  static constexpr auto kIconToastDuration = std::chrono::seconds(2);
  static constexpr auto kTextToastDuration = std::chrono::milliseconds(2500);
};
