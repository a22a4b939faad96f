/*
 * Runs the feedback page: a text box with a 200-character cap, a submit button and a hotline
 * button, laid out once when the view loads. Submitting trims the text, checks it, then sends it
 * with the user id in the background and, on success, shows a toast whose completion pops the
 * page. The hotline button dials the number stored in the app settings, if one is set.
 */
#include "accounts/ITAdviceFeedbackViewController.h"

#include "accounts/ITAccountFormView.h"
#include "core/ITCommonUtil.h"
#include "core/ITStringUtil.h"
#include "core/ITTextView.h"
#include "core/ITUIToastUtil.h"
#include "core/ITViewKit.h"
#include "net/ITAsynTaskExcutor.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Utf.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/UiApplication.h"
#include "profiles/ITMeService.h"

namespace {

using plat::Rect;

// Blanks at the ends go; those inside (spaces between words, line breaks between paragraphs) are the user's.
std::string trimmedEnds(const std::string& text) {
  // Worked example: "  ab \n" gives first = 2 and last = 3, so substr(2, 2) returns "ab".
  constexpr const char* kBlanks = " \t\r\n";
  const size_t first = text.find_first_not_of(kBlanks);
  // Text made only of blanks becomes empty, which judgeTextContent then rejects with the empty
  // toast.
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

ITAdviceFeedbackViewController::ITAdviceFeedbackViewController() { setTitle("意见反馈"); }

void ITAdviceFeedbackViewController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  setupUI();
}

void ITAdviceFeedbackViewController::setupUI() {
  auto page = self<ITAdviceFeedbackViewController>();
  const double w = view()->bounds().width();
  // The stacked frames are all inset 15 from each side: text 15–175, submit 190–234, hotline
  // 245–289.
  textView = plat::makeView<ITTextView>("textView", Rect(15, 15, w - 30, 160));
  // The view caps typing, but judgeTextContent still checks the length, since the text can reach
  // the view by other routes such as paste.
  textView->maxLength(kMaxLength);
  textView->setPlaceholder("请留下您的宝贵意见和建议，200字以内");
  view()->addSubview(textView);
  submitBtn = core::makeButton("submitBtn", "提交", Rect(15, 190, w - 30, 44));
  submitBtn->addTarget(page, &ITAdviceFeedbackViewController::submit, plat::kControlEventTouchUpInside);
  view()->addSubview(submitBtn);
  telphoneBtn = core::makeButton("telphoneBtn", "客服电话", Rect(15, 245, w - 30, 44));
  telphoneBtn->addTarget(page, &ITAdviceFeedbackViewController::telphoneBtnClick, plat::kControlEventTouchUpInside);
  view()->addSubview(telphoneBtn);
}

void ITAdviceFeedbackViewController::viewDidAppear(bool animated) {
  ITBaseViewController::viewDidAppear(animated);
  textView->becomeFirstResponder();
}

bool ITAdviceFeedbackViewController::judgeTextContent() {
  // Kept in a member so that submitWithopinion sends exactly the text that passed these checks.
  textContent = trimmedEnds(textView->text());
  if (ITStringUtil::stringIsEmpty(ITStringUtil::stringCleanBlank(textContent))) {
    ITUIToastUtil::showRemindToastRes("tips_opinion_emtpy", view().get());
    return false;
  }
  // The length is counted by plat::utf16Length, so 200 is a count of UTF-16 units, not bytes.
  if (plat::utf16Length(textContent) > static_cast<size_t>(kMaxLength)) {
    ITUIToastUtil::showRemindToastRes("tips_input_long", view().get());
    return false;
  }
  return true;
}

void ITAdviceFeedbackViewController::submit() {
  plat::log("ITAdviceFeedbackViewController::submit", "提交");
  if (judgeTextContent()) submitWithopinion();
}

void ITAdviceFeedbackViewController::submitWithopinion() {
  if (!beginForm()) return;
  showLoading();
  const std::string userId = ITCommonUtil::getUserId();
  // Copies are captured so that the background work never reads the page's members.
  const std::string content = textContent;
  sendForm<ITAdviceFeedbackViewController>(
      [userId, content] { return ITMeService::feedbackSsveWithUserId(userId, content); },
      [](const std::shared_ptr<ITAdviceFeedbackViewController>& shown, const ITBaseResponse& reply) {
        shown->dismissLoading();
        plat::log("ITAdviceFeedbackViewController::submit", "code=" + reply.code);
        // On failure the server's code and message are shown and the page stays open, so the user
        // can retry.
        if (!reply.isSuccessed()) {
          return ITUIToastUtil::showCloseToastForCode(reply.code, reply.msg, shown->view().get());
        }
        ITUIToastUtil::showCompleteToastRes("tips_opinion_save_success", shown->view().get(),
                                            plat::whileInWindow(shown, [](const auto& again) {
                                              if (auto* nav = again->navigationController())
                                                nav->popViewController(true);
                                            }));
      });
}

void ITAdviceFeedbackViewController::telphoneBtnClick() {
  const std::string hotline = plat::Application::current().settings().string("service.hotline");
  // With no hotline configured, the tap does nothing.
  if (ITStringUtil::stringIsEmpty(hotline)) return;
  plat::UiApplication::shared().openURL("telprompt://" + hotline);
}
