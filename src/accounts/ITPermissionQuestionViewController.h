#pragma once
// The page "回答问题" in two modes: the owner sets or changes the profile question and its answer (and with it the
// permission "question"), or a visitor ("VERIFICATION") answers another user's question. The outcome reaches the
// caller only through the text it lent: "question" after the owner's permission update, "SUCCESS" after a correct
// answer. A visitor never holds the owner's answer beyond the one check that compares it. Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "accounts/ITUserProblem.h"
#include "core/ITBaseViewController.h"
#include "platform/ui/TextField.h"

namespace plat {
class Button;
class Timer;
}  // namespace plat

class ITPermissionQuestionViewController : public ITBaseViewController, public plat::TextFieldDelegate {
 public:
  static std::shared_ptr<ITPermissionQuestionViewController> initWithUserId(const std::string& userId,
                                                                            std::shared_ptr<std::string> parameter);
  ~ITPermissionQuestionViewController() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  void getQuestionByService();
  void confirmSender();
  void updateOrSaveQuestionByService(bool questionExists);
  void updatePermissionByService();
  void saveApplyPremisstionByService();
  void openKeyBoard();
  void back();

  bool shouldReturn(plat::TextField& field) override;

  std::string userId;
  std::shared_ptr<std::string> permissionType;
  std::string verification;
  // The last question read; in the visitor mode without its answer.
  std::optional<ITUserProblem> userProblem;
  bool quesionNoEmpty = false;
  std::shared_ptr<plat::TextField> askTxt, answerTxt;
  std::shared_ptr<plat::Button> confirmBtn;

 private:
  ITPermissionQuestionViewController() = default;
  bool visitor() const { return verification == "VERIFICATION"; }

  std::unique_ptr<plat::Timer> keyboardTimer_;
};
