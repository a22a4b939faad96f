#include "accounts/ITAccountFormView.h"

#include <chrono>
#include <cstdio>

#include "accounts/ITUserService.h"
#include "core/ITBaseViewController.h"
#include "core/ITStringUtil.h"
#include "core/ITUIToastUtil.h"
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
  const plat::Rect rect = field.convertRect(field.bounds(), &scrollView);
  const double d = scrollView.frame().maxY() - rect.maxY();
  scrollView.setContentOffset(plat::Point{0, d < 300 ? 300 - d + extra : 0}, true);
}

void scrollBack(plat::ScrollView& scrollView) {
  plat::View::animate(std::chrono::milliseconds(250), [&scrollView] {
    scrollView.setContentOffset(plat::Point{0, 0}, false);
  });
}

}  // namespace ITAccountFormView

ITVerifyCodeView::ITVerifyCodeView(const plat::Rect& frame) : plat::View(frame) {
  const plat::Rect inside(0, 0, frame.width(), frame.height());
  verifyBtn = plat::makeView<plat::Button>("verifyBtn", inside);
  verifyBtn->addTarget(
      [this](plat::Control&) {
        if (onTap) onTap();
      },
      plat::kControlEventTouchUpInside, this);
  addSubview(verifyBtn);
  verifyLbl = plat::makeView<plat::Label>("verifyLbl", inside);
  verifyLbl->setTextAlignment(plat::TextAlignment::Center);
  verifyLbl->setTextColor(plat::Color::white(0.4));
  verifyLbl->setFont(plat::Font::system(15));
  verifyLbl->setBackgroundColor(plat::Color::clear());
  verifyLbl->setText(ITStringUtil::findStringBy(std::string("view_btn_verifycode")));
  addSubview(verifyLbl);
}

void ITVerifyCodeView::requestCode(ITBaseViewController& page, const std::string& phone, const std::string& type) {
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
  auto host = std::dynamic_pointer_cast<ITBaseViewController>(page.shared_from_this());
  auto self = std::static_pointer_cast<ITVerifyCodeView>(shared_from_this());
  ITAsynTaskExcutor::executeAsynTask([phone, type] { return ITUserService::sendVeriCodeWithAccoutNo(phone, type); },
                                     [host, self](ITBaseResponse reply) {
                                       host->dismissLoading();
                                       plat::log("ITVerifyCodeView::requestCode", "code=" + reply.code);
                                       if (reply.isSuccessed()) {
                                         self->startCountdown();
                                         ITUIToastUtil::showCompleteToastRes("tips_ok_sendvaildcode",
                                                                             host->view().get());
                                       } else {
                                         ITUIToastUtil::showCloseToastRes(reply.code, host->view().get());
                                       }
                                     });
}

void ITVerifyCodeView::startCountdown() {
  secondsCount_ = kCountdownSeconds;
  verifyBtn->setEnabled(false);
  timer_ = plat::Timer::scheduled(std::chrono::seconds(1), true, [this] { timerFireMethod(); });
}

void ITVerifyCodeView::timerFireMethod() {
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
  if (!timer_) return;
  verifyBtn->setEnabled(true);
  verifyLbl->setText(ITStringUtil::findStringBy(std::string("view_get_verifycode_again")));
  // The timer is dropped last: this may run inside its own tick.
  auto ending = std::move(timer_);
  ending->invalidate();
}
