/*
 * Builds the shared pieces of the account forms. Fields are made with a delegate and a length
 * limit, and the scroll view moves the edited field clear of the keyboard while Return passes
 * focus down a chain of fields. CodeForm stacks its rows downwards by advancing `next`. The code
 * view sends one SMS request at a time, and on success a one-second repeating timer counts
 * secondsCount_ down. At zero, showVerifyBtn re-enables the button and drops the timer, which also
 * lets requestCode run again.
 */
#include "accounts/ITAccountFormView.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iterator>

#include "accounts/ITUserService.h"
#include "core/ITBaseViewController.h"
#include "core/ITStringUtil.h"
#include "core/ITUIToastUtil.h"
#include "core/ITViewKit.h"
#include "core/UITextField+LimitLength.h"
#include "net/ITAsynTaskExcutor.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

namespace ITAccountFormView {

std::shared_ptr<plat::TextField> makeField(const std::string& identifier, const std::string& placeholder,
                                           const plat::Rect& frame, int limit, bool secure,
                                           plat::WeakRef<plat::TextFieldDelegate> delegate) {
  auto field = plat::makeView<plat::TextField>(identifier, frame);
  field->setPlaceholder(placeholder);
  field->setSecureTextEntry(secure);
  field->setDelegate(std::move(delegate));
  UITextFieldLimitLength::limitTextLength(*field, limit);
  return field;
}

void moveScrollView(plat::ScrollView& scrollView, plat::TextField& field, double extra) {
  // The field's rect is taken in the scroll view's coordinates before its bottom is compared.
  const plat::Rect rect = field.convertRect(field.bounds(), &scrollView);
  const double d = scrollView.frame().maxY() - rect.maxY();
  // With the scroll view's frame ending at 600 and the field's bottom at 400, d is 200, below 300,
  // so the content moves up 100 plus extra. At d of 300 or more it goes back to 0.
  scrollView.setContentOffset(plat::Point{0, d < 300 ? 300 - d + extra : 0}, true);
}

void scrollBack(plat::ScrollView& scrollView) {
  // The lambda captures the scroll view by reference, so the scroll view has to outlive the 250 ms
  // animation.
  plat::View::animate(std::chrono::milliseconds(250), [&scrollView] {
    scrollView.setContentOffset(plat::Point{0, 0}, false);
  });
}

void returnAlong(plat::ScrollView& scrollView, plat::TextField& field, std::initializer_list<plat::TextField*> chain,
                 const std::function<void()>& submit, double extra) {
  // Fields are matched by address, and only the first match acts. A field outside the chain falls
  // through the loop and nothing happens.
  for (auto it = chain.begin(); it != chain.end(); ++it) {
    if (*it != &field) continue;
    if (std::next(it) == chain.end()) {
      field.resignFirstResponder();
      submit();
    } else {
      plat::TextField& next = **std::next(it);
      next.becomeFirstResponder();
      moveScrollView(scrollView, next, extra);
    }
    return;
  }
}

namespace {
constexpr double kRowHeight = 40;
constexpr double kRowStep = 50;
constexpr double kCodeButtonWidth = 105;
}  // namespace

// Construction order sets the layout: the scroll view goes on the root first, the number field
// takes the row at `top` and advances `next`, and the code row uses the new `next`.
CodeForm::CodeForm(plat::View& root, plat::WeakRef<plat::TextFieldDelegate> delegate,
                   const std::string& numberPlaceholder, double top)
    : next(top), delegate_(std::move(delegate)), width_(root.bounds().width()) {
  scrollView = plat::makeView<plat::ScrollView>("scrollView", root.bounds());
  root.addSubview(scrollView);
  userNameTxt = addField("userNameTxt", numberPlaceholder, 11, false);
  // A width less 45 leaves three 15-point gaps. With a width of 375, the code field spans x 15 to
  // 240 and the 105-wide button spans 255 to 360.
  const plat::Rect codeRow(15, next, width_ - 45 - kCodeButtonWidth, kRowHeight);
  verifyTxt = makeField("verifyTxt", "验证码", codeRow, 6, false, delegate_);
  // The user reads the code back as typed; it is still never echoed or written down.
  verifyTxt->setSensitive(true);
  verifyView = std::make_shared<ITVerifyCodeView>(
      plat::Rect(width_ - 15 - kCodeButtonWidth, next, kCodeButtonWidth, kRowHeight));
  next += kRowStep;
  add({userNameTxt, verifyTxt, verifyView});
}

// Only makes the field and claims the row. The caller still has to pass it to add() before it
// appears in the scroll view.
std::shared_ptr<plat::TextField> CodeForm::addField(const std::string& identifier, const std::string& placeholder,
                                                    int limit, bool secure) {
  auto field =
      makeField(identifier, placeholder, plat::Rect(15, next, width_ - 30, kRowHeight), limit, secure, delegate_);
  next += kRowStep;
  return field;
}

void CodeForm::add(std::initializer_list<std::shared_ptr<plat::View>> views) {
  double bottom = 0;
  for (const auto& view : views) {
    scrollView->addSubview(view);
    bottom = std::max(bottom, view->frame().maxY());
  }
  // The content height only grows, to the larger of its current value and the lowest bottom plus
  // 15. For rows from 15, the code row ends at 105, giving a height of 120.
  scrollView->setContentSize(plat::Size{width_, std::max(scrollView->contentSize().height, bottom + 15)});
}

}  // namespace ITAccountFormView

// The button and its caption share the same bounds, starting at the view's own origin rather than
// the frame's position.
ITVerifyCodeView::ITVerifyCodeView(const plat::Rect& frame) : plat::View(frame) {
  const plat::Rect inside(0, 0, frame.width(), frame.height());
  verifyBtn = plat::makeView<plat::Button>("verifyBtn", inside);
  addSubview(verifyBtn);
  verifyLbl = plat::makeView<plat::Label>("verifyLbl", inside);
  verifyLbl->setTextAlignment(plat::TextAlignment::Center);
  verifyLbl->setTextColor(plat::Color::white(0.4));
  verifyLbl->setFont(plat::Font::system(15));
  verifyLbl->setBackgroundColor(plat::Color::clear());
  verifyLbl->setText(ITStringUtil::findStringBy(std::string("view_btn_verifycode")));
  // The label lies on the button as its face: the button reads as what it says, and a tap on it reaches the button.
  verifyLbl->setUserInteractionEnabled(false);
  verifyBtn->addSubview(verifyLbl);
}

void ITVerifyCodeView::requestCode(ITBaseViewController& page, const std::string& phone, const std::string& type) {
  // One request at a time: a second tap before the reply would send a second code.
  if (requesting_ || timer_) return;
  if (ITStringUtil::stringIsEmpty(phone)) {
    ITUIToastUtil::showRemindToastRes("tips_input_correct_account", page.view().get());
    return;
  }
  if (!ITStringUtil::isMobile(phone)) {
    ITUIToastUtil::showRemindToastRes("tips_input_correct_account_err", page.view().get());
    return;
  }
  page.view()->endEditing(true);
  page.showLoading();
  requesting_ = true;
  verifyBtn->setEnabled(false);
  // The page is kept as a shared pointer for the reply handler, while the view itself is held only
  // weakly. A reply that arrives after this view is gone therefore leaves it untouched.
  auto host = std::dynamic_pointer_cast<ITBaseViewController>(page.shared_from_this());
  std::weak_ptr<ITVerifyCodeView> weak = self<ITVerifyCodeView>();
  auto shown = plat::whileInWindow(host, [weak](const auto& asker, const ITBaseResponse& reply) {
    asker->dismissLoading();
    plat::log("ITVerifyCodeView::requestCode", "code=" + reply.code);
    if (!reply.isSuccessed()) return ITUIToastUtil::showCloseToastForCode(reply.code, reply.msg, asker->view().get());
    if (auto me = weak.lock()) me->startCountdown();
    ITUIToastUtil::showCompleteToastRes("tips_ok_sendvaildcode", asker->view().get());
  });
  // Phone and type are copied into the task, because the references passed to requestCode need not
  // live until it runs.
  ITAsynTaskExcutor::executeAsynTask([phone, type] { return ITUserService::sendVeriCodeWithAccoutNo(phone, type); },
                                     core::settleThen(
                                         // The button comes back whatever the screen; a success then counts down.
                                         [weak](const ITBaseResponse&) {
                                           if (auto me = weak.lock()) {
                                             me->requesting_ = false;
                                             me->verifyBtn->setEnabled(true);
                                           }
                                         },
                                         std::move(shown)));
}

void ITVerifyCodeView::startCountdown() {
  // The count restarts at 60 on every call, and the button is disabled again even though the reply
  // has already re-enabled it.
  secondsCount_ = kCountdownSeconds;
  verifyBtn->setEnabled(false);
  timer_ = plat::Timer::scheduled(std::chrono::seconds(1), true, [this] { timerFireMethod(); });
}

void ITVerifyCodeView::timerFireMethod() {
  // The first tick shows 59. The sixtieth tick reaches 0 and ends the count-down without showing a
  // number, and %0.0f prints the double without decimals.
  secondsCount_ -= 1;
  if (secondsCount_ <= 0) {
    showVerifyBtn();
    return;
  }
  char text[48];
  std::snprintf(text, sizeof text, "重新获取(%0.0f)", secondsCount_);
  verifyLbl->setText(text);
}

void ITVerifyCodeView::showVerifyBtn() {
  // With no timer there is nothing to end, so a second call changes nothing. Once timer_ is
  // emptied, isCountingDown is false and requestCode accepts taps again.
  if (!timer_) return;
  verifyBtn->setEnabled(true);
  verifyLbl->setText(ITStringUtil::findStringBy(std::string("view_get_verifycode_again")));
  // The timer is dropped last: this may run inside its own tick.
  auto ending = std::move(timer_);
  ending->invalidate();
}
