/*
 * Runs the question page in two modes, chosen by whether verification reads "VERIFICATION". Each
 * appearance reloads the user's question; the owner may then edit it, while a visitor only types
 * an answer. Confirm checks both inputs. The owner's path saves or updates the question, then sets
 * the permission "question". The visitor's path compares answers inside the background task and,
 * on a match, saves an application under the returned problem id. The loading indicator stays up
 * across each chained request until the last one ends or one fails.
 */
#include "accounts/ITPermissionQuestionViewController.h"

#include <chrono>

#include "accounts/ITUserService.h"
#include "core/ITStringUtil.h"
#include "core/ITUIToastUtil.h"
#include "core/UITextField+LimitLength.h"
#include "net/ITAsynTaskExcutor.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainLoop.h"
#include "platform/foundation/Utf.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "profiles/ITMeService.h"
#include "store/ITBaseDBManager.h"
#include "store/ITUserDBManager.h"

namespace {

// Longest question or answer: the typing cap on both fields, and the bound that the confirm check
// measures in UTF-16 units.
constexpr int kLimit = 30;
constexpr auto kKeyboardDelay = std::chrono::milliseconds(500);

}  // namespace

std::shared_ptr<ITPermissionQuestionViewController> ITPermissionQuestionViewController::initWithUserId(
    const std::string& userId, std::shared_ptr<std::string> parameter) {
  std::shared_ptr<ITPermissionQuestionViewController> page(new ITPermissionQuestionViewController());
  page->setTitle("回答问题");
  page->userId = userId;
  // Without a shared string, the page writes its outcome into a string of its own that no caller
  // reads.
  page->permissionType = parameter ? std::move(parameter) : std::make_shared<std::string>();
  // Stays false until a question is read or saved, so the first confirm saves rather than updates.
  page->quesionNoEmpty = false;
  return page;
}

ITPermissionQuestionViewController::~ITPermissionQuestionViewController() = default;

void ITPermissionQuestionViewController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  auto page = self<ITPermissionQuestionViewController>();
  const double w = view()->bounds().width();
  // The fields' delegate is built from a weak pointer to the page, not a strong one.
  auto fieldDelegate = plat::WeakRef<plat::TextFieldDelegate>(std::weak_ptr<ITPermissionQuestionViewController>(page));
  askTxt = plat::makeView<plat::TextField>("askTxt", plat::Rect(15, 20, w - 30, 40));
  askTxt->setPlaceholder("问题");
  answerTxt = plat::makeView<plat::TextField>("answerTxt", plat::Rect(15, 70, w - 30, 40));
  answerTxt->setPlaceholder("答案");
  for (const auto& field : {askTxt, answerTxt}) {
    field->setDelegate(fieldDelegate);
    UITextFieldLimitLength::limitTextLength(*field, kLimit);
    view()->addSubview(field);
  }
  confirmBtn = plat::makeView<plat::Button>("confirmBtn", plat::Rect(15, 130, w - 30, 44));
  confirmBtn->setTitle(std::string("确定"));
  confirmBtn->setTitleColor(plat::Color::black());
  confirmBtn->addTarget(page, &ITPermissionQuestionViewController::confirmSender, plat::kControlEventTouchUpInside);
  view()->addSubview(confirmBtn);
}

void ITPermissionQuestionViewController::viewWillAppear(bool animated) {
  ITBaseViewController::viewWillAppear(animated);
  // Called here rather than in viewDidLoad, so the question is read again each time the page
  // appears.
  getQuestionByService();
}

void ITPermissionQuestionViewController::viewWillDisappear(bool animated) {
  ITBaseViewController::viewWillDisappear(animated);
  // Drops the pending keyboard timer as the page leaves.
  keyboardTimer_.reset();
}

void ITPermissionQuestionViewController::getQuestionByService() {
  showLoading();
  ITAsynTaskExcutor::executeAsynTask(
      [id = userId] { return ITMeService::getWithUserId(id); },
      whileShown<ITPermissionQuestionViewController>([](const auto& shown, ITUserProblemResp reply) {
        shown->dismissLoading();
        plat::log("ITPermissionQuestionViewController::getQuestion", "code=" + reply.code);
        // A failed read shows the server's code and message and leaves the fields and userProblem
        // as they were.
        if (!reply.isSuccessed()) {
          return ITUIToastUtil::showCloseToastForCode(reply.code, reply.msg, shown->view().get());
        }
        shown->userProblem = reply.result;
        // With no question on record, quesionNoEmpty stays false, so confirm saves a new question
        // instead of updating.
        if (!shown->userProblem) return;
        shown->quesionNoEmpty = true;
        shown->askTxt->setText(shown->userProblem->question);
        // For a visitor, the question is shown read-only and the answer field starts empty. That
        // field takes the keyboard after kKeyboardDelay. The timer holds only a weak pointer, so a
        // page that is gone by then is skipped.
        if (shown->visitor()) {
          // The answer is asked for again at the check and never held here.
          shown->userProblem->answer.clear();
          std::weak_ptr<ITPermissionQuestionViewController> weak = shown;
          shown->keyboardTimer_ = plat::Timer::scheduled(kKeyboardDelay, false, [weak] {
            if (auto p = weak.lock()) p->openKeyBoard();
          });
          shown->answerTxt->setText("");
          shown->askTxt->setEnabled(false);
        } else {
          shown->answerTxt->setText(shown->userProblem->answer);
        }
      }));
}

void ITPermissionQuestionViewController::openKeyBoard() { answerTxt->becomeFirstResponder(); }

// Return on the question field moves on to the answer. Return on the answer submits as if confirm
// were tapped. Any other field returns false.
bool ITPermissionQuestionViewController::shouldReturn(plat::TextField& field) {
  if (&field == askTxt.get()) {
    answerTxt->becomeFirstResponder();
    return true;
  }
  if (&field == answerTxt.get()) {
    answerTxt->resignFirstResponder();
    confirmSender();
    return true;
  }
  return false;
}

void ITPermissionQuestionViewController::confirmSender() {
  auto remind = [this](const char* key) { ITUIToastUtil::showRemindToastRes(key, view().get()); };
  const std::string question = askTxt->text();
  const std::string answer = answerTxt->text();
  // Checks run in this order and stop at the first failure. For example, an empty question with an
  // over-long answer reports only the empty question, and a question of 31 units reports
  // tips_permission_question_long.
  if (ITStringUtil::stringIsEmpty(question)) return remind("tips_permission_question_empty");
  if (plat::utf16Length(question) > kLimit) return remind("tips_permission_question_long");
  if (ITStringUtil::stringIsEmpty(answer)) return remind("tips_permission_answer_empty");
  if (plat::utf16Length(answer) > kLimit) return remind("tips_permission_answer_long");
  // A visitor's confirm checks the answer. The owner's confirm writes the question, as an update
  // when one was read or saved before.
  if (visitor()) return saveApplyPremisstionByService();
  updateOrSaveQuestionByService(quesionNoEmpty);
}

void ITPermissionQuestionViewController::updateOrSaveQuestionByService(bool questionExists) {
  const std::string question = askTxt->text();
  const std::string answer = answerTxt->text();
  if (ITStringUtil::stringIsEmpty(question) || ITStringUtil::stringIsEmpty(answer)) {
    return ITUIToastUtil::showCloseToastRes("tips_permission_question_empty", view().get());
  }
  // Not dismissed on success: the loading stays up through the permission update that follows.
  showLoading();
  ITAsynTaskExcutor::executeAsynTask(
      [id = userId, question, answer, questionExists] {
        return questionExists ? ITMeService::updateWithUserId(id, question, answer)
                              : ITMeService::saveWithUserId(id, question, answer);
      },
      whileShown<ITPermissionQuestionViewController>([](const auto& shown, ITBaseResponse reply) {
        plat::log("ITPermissionQuestionViewController::saveQuestion", "code=" + reply.code);
        if (!reply.isSuccessed()) {
          shown->dismissLoading();
          return ITUIToastUtil::showCloseToastForCode(reply.code, reply.msg, shown->view().get());
        }
        shown->quesionNoEmpty = true;
        // Runs only after the question was stored, so the permission becomes "question" only when
        // there is a question to answer.
        shown->updatePermissionByService();
      }));
}

void ITPermissionQuestionViewController::updatePermissionByService() {
  ITAsynTaskExcutor::executeAsynTask(
      [id = userId] { return ITUserService::updatePermissionWithUserId(id, std::string("question")); },
      [weak = weakSelf<ITPermissionQuestionViewController>(), id = userId](ITBaseResultResp reply) {
        // The server holds the new visibility: the user's row follows it once the toast has said so, or at once when
        // the page is gone, whatever the screen shows by then.
        auto keep = [id] {
          if (auto users = ITBaseDBManager::shareInstance()->getUserDBManager()) {
            users->updatePermissionType(id, "question");
          }
        };
        // If the page is released or out of the window, nothing is shown, but a success still
        // reaches the local row at once.
        auto shown = weak.lock();
        if (!shown || !shown->belongsToWindow()) {
          if (reply.isSuccessed()) keep();
          return;
        }
        shown->dismissLoading();
        plat::log("ITPermissionQuestionViewController::updatePermission", "code=" + reply.code);
        if (!reply.isSuccessed()) {
          return ITUIToastUtil::showCloseToastForCode(reply.code, reply.msg, shown->view().get());
        }
        *shown->permissionType = "question";
        // The lent text becomes "question" before the toast, so the caller can read it. When the
        // toast ends, the row is stored first; the page then goes back only if it is still in the
        // window.
        ITUIToastUtil::showCompleteToastRes(
            "tips_base_update_success", shown->view().get(),
            [keep, back = plat::whileInWindow(shown, [](const auto& again) { again->back(); })]() mutable {
              keep();
              back();
            });
      });
}

void ITPermissionQuestionViewController::saveApplyPremisstionByService() {
  // No question was read on appearance, so there is nothing to answer.
  if (!userProblem) return ITUIToastUtil::showCloseToastRes("tips_permission_answer_question_fail", view().get());
  showLoading();
  // The owner's answer lives only inside this task; what comes back says whether it matched and which question.
  struct Check {
    ITBaseResponse reply;
    // Set only when the read succeeded, carried a question, and its stored answer equals the typed
    // text exactly.
    bool matched = false;
    std::string problemId;
  };
  ITAsynTaskExcutor::executeAsynTask(
      [id = userId, typed = answerTxt->text()] {
        Check check;
        // The question is fetched again here rather than taken from userProblem, whose answer was
        // cleared in visitor mode.
        ITUserProblemResp fetched = ITMeService::getWithUserId(id);
        check.reply = fetched;
        if (fetched.isSuccessed() && fetched.result && fetched.result->answer == typed) {
          check.matched = true;
          check.problemId = fetched.result->problemId;
        }
        return check;
      },
      whileShown<ITPermissionQuestionViewController>([](const auto& shown, Check check) {
        plat::log("ITPermissionQuestionViewController::checkAnswer", "code=" + check.reply.code);
        // A failed read reports the server's message. A read that worked but did not match reports
        // a wrong answer instead.
        if (!check.reply.isSuccessed()) {
          shown->dismissLoading();
          return ITUIToastUtil::showCloseToastForCode(check.reply.code, check.reply.msg, shown->view().get());
        }
        if (!check.matched) {
          shown->dismissLoading();
          return ITUIToastUtil::showCloseToastRes("tips_permission_answer_question_fail", shown->view().get());
        }
        // The loading stays up from the check through this save, which files the application under
        // the problem id returned with the match.
        ITAsynTaskExcutor::executeAsynTask(
            [id = shown->userId, problemId = check.problemId] { return ITMeService::saveWithUserId(id, problemId); },
            plat::whileInWindow(shown, [](const auto& again, ITBaseResponse reply) {
              again->dismissLoading();
              plat::log("ITPermissionQuestionViewController::saveApply", "code=" + reply.code);
              if (!reply.isSuccessed()) {
                return ITUIToastUtil::showCloseToastForCode(reply.code, reply.msg, again->view().get());
              }
              *again->permissionType = "SUCCESS";
              // The text "SUCCESS" tells the caller the answer passed. The page goes back after
              // the toast only while it is still in the window.
              ITUIToastUtil::showCompleteToastRes("tips_permission_apply_OK", again->view().get(),
                                                  plat::whileInWindow(again, [](const auto& asker) { asker->back(); }));
            }));
      }));
}

void ITPermissionQuestionViewController::back() {
  if (auto* nav = navigationController()) nav->popViewController(true);
}
