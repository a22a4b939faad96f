#pragma once
// What the account forms (login, registration, password and phone pages) share: a form field, the keyboard room
// of their scroll view, and the SMS-code button with its 60-second count-down. Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/MainLoop.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

namespace plat {
class Button;
class Label;
class ScrollView;
}  // namespace plat

class ITBaseViewController;

namespace ITAccountFormView {

// A field of a form: the delegate, the length limit and, for passwords and codes, secure entry (so the text never
// shows on the screen or in a simulator's echo).
std::shared_ptr<plat::TextField> makeField(const std::string& identifier, const std::string& placeholder,
                                           const plat::Rect& frame, int limit, bool secure,
                                           plat::WeakRef<plat::TextFieldDelegate> delegate);
// Keeps the edited field clear of the keyboard: when less than 300 points lie between the field's bottom and the
// scroll view's, the content moves up by the difference plus `extra`; otherwise back to the top. Animated.
void moveScrollView(plat::ScrollView& scrollView, plat::TextField& field, double extra = 0);
// The content back at its top in 0.25 s.
void scrollBack(plat::ScrollView& scrollView);

}  // namespace ITAccountFormView

// The code button (`verifyBtn`) under its caption (`verifyLbl`). A successful request starts the count-down:
// the button is disabled and the caption reads "重新获取(N)" each second from 59 down to 1; at 0 (or when stopped)
// the button comes back with the text of "view_get_verifycode_again".
class ITVerifyCodeView : public plat::View {
 public:
  explicit ITVerifyCodeView(const plat::Rect& frame);

  // Checks the number (remind toasts "tips_input_correct_account", "tips_input_correct_account_err"), then asks
  // the server for a code of `type` with the page's loading indicator: success starts the count-down and shows
  // "tips_ok_sendvaildcode", failure the close toast with the reply's code.
  void requestCode(ITBaseViewController& page, const std::string& phone, const std::string& type);
  void startCountdown();
  // Ends a running count-down (`showVerifyBtn`); nothing when none runs.
  void showVerifyBtn();
  bool isCountingDown() const { return timer_ != nullptr; }
  double secondsCount() const { return secondsCount_; }

  std::function<void()> onTap;
  std::shared_ptr<plat::Button> verifyBtn;
  std::shared_ptr<plat::Label> verifyLbl;

  static constexpr double kCountdownSeconds = 60;

 private:
  void timerFireMethod();
  double secondsCount_ = 0;
  std::unique_ptr<plat::Timer> timer_;
};
