#pragma once
// What the account forms (login, registration, password and phone pages) share: a form field, a button, the
// keyboard room of their scroll view, the Return key's way through a form, the number-and-code rows with the SMS-code
// button and its 60-second count-down. Main thread only.

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "platform/foundation/MainLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

namespace plat {
class Label;
class ScrollView;
}  // namespace plat

class ITBaseViewController;

// The code button (`verifyBtn`) under its caption (`verifyLbl`). A successful request starts the count-down:
// the button is disabled and the caption reads "重新获取(N)" each second from 59 down to 1; at 0 (or when stopped)
// the button comes back with the text of "view_get_verifycode_again".
class ITVerifyCodeView : public plat::View {
 public:
  explicit ITVerifyCodeView(const plat::Rect& frame);

  // Checks the number (remind toasts "tips_input_correct_account", "tips_input_correct_account_err"), then asks
  // the server for a code of `type` with the page's loading indicator: success starts the count-down and shows
  // "tips_ok_sendvaildcode", failure the close toast with the reply's code. Nothing while a request is out or the
  // count-down runs: the button is disabled until the reply.
  void requestCode(ITBaseViewController& page, const std::string& phone, const std::string& type);
  void startCountdown();
  // Ends a running count-down (`showVerifyBtn`); nothing when none runs.
  void showVerifyBtn();
  bool isCountingDown() const { return timer_ != nullptr; }
  double secondsCount() const { return secondsCount_; }

  std::shared_ptr<plat::Button> verifyBtn;
  std::shared_ptr<plat::Label> verifyLbl;

  static constexpr double kCountdownSeconds = 60;

 private:
  void timerFireMethod();
  bool requesting_ = false;
  double secondsCount_ = 0;
  std::unique_ptr<plat::Timer> timer_;
};

namespace ITAccountFormView {

// A field of a form: the delegate, the length limit and, for passwords, secure entry (so the text never shows on the
// screen or in a simulator's echo).
std::shared_ptr<plat::TextField> makeField(const std::string& identifier, const std::string& placeholder,
                                           const plat::Rect& frame, int limit, bool secure,
                                           plat::WeakRef<plat::TextFieldDelegate> delegate);
// Keeps the edited field clear of the keyboard: when less than 300 points lie between the field's bottom and the
// scroll view's, the content moves up by the difference plus `extra`; otherwise back to the top. Animated.
void moveScrollView(plat::ScrollView& scrollView, plat::TextField& field, double extra = 0);
// The content back at its top in 0.25 s.
void scrollBack(plat::ScrollView& scrollView);
// Return in `field` of a form whose last fields are `chain`, in order: the next one takes the keyboard and is moved
// clear of it; the last one gives the keyboard up and `submit` runs. Return in any other field does nothing.
void returnAlong(plat::ScrollView& scrollView, plat::TextField& field, std::initializer_list<plat::TextField*> chain,
                 const std::function<void()>& submit, double extra = 0);

// The form of the pages that send an SMS code (registration, password reset, phone binding): a scroll view over
// the page's view holding, from `top`, the number field (`userNameTxt`, 11 characters) and under it the code field
// (`verifyTxt`, 6 characters, shown as typed but never echoed) beside the code button. The page adds its further rows
// with addField.
struct CodeForm {
  CodeForm(plat::View& root, plat::WeakRef<plat::TextFieldDelegate> delegate, const std::string& numberPlaceholder,
           double top = 15);
  // A full-width field in the next row.
  std::shared_ptr<plat::TextField> addField(const std::string& identifier, const std::string& placeholder, int limit,
                                            bool secure);
  // Adds the views in order and sets the content height to the bottom of the last row.
  void add(std::initializer_list<std::shared_ptr<plat::View>> views);

  std::shared_ptr<plat::ScrollView> scrollView;
  std::shared_ptr<plat::TextField> userNameTxt, verifyTxt;
  std::shared_ptr<ITVerifyCodeView> verifyView;
  // The top of the next row.
  double next = 0;

 private:
  plat::WeakRef<plat::TextFieldDelegate> delegate_;
  double width_ = 0;
};

// The code form of `page`, made into the page's members of the same names; the code button calls `onCode`.
template <class Page>
CodeForm makeCodeForm(const std::shared_ptr<Page>& page, const std::string& numberPlaceholder, void (Page::*onCode)(),
                      double top = 15) {
  CodeForm form(*page->view(), plat::WeakRef<plat::TextFieldDelegate>(std::weak_ptr<Page>(page)), numberPlaceholder,
                top);
  page->scrollView = form.scrollView;
  page->userNameTxt = form.userNameTxt;
  page->verifyTxt = form.verifyTxt;
  page->verifyView = form.verifyView;
  form.verifyView->verifyBtn->addTarget(page, onCode, plat::kControlEventTouchUpInside);
  return form;
}

}  // namespace ITAccountFormView
