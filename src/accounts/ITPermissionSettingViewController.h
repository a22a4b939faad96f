#pragma once
// The page "隐私权限": the owner picks who may see the full profile ("all", "conditions", "apply" or "question")
// and confirms it; the question choice goes through the question page, which writes its outcome into the choice
// lent to it. Main thread only.

#include <memory>
#include <string>

#include "accounts/ITUser.h"
#include "core/ITBaseViewController.h"

namespace plat {
class Button;
class GestureRecognizer;
}  // namespace plat

class ITPermissionSettingViewController : public ITBaseViewController {
 public:
  static std::shared_ptr<ITPermissionSettingViewController> initWithUserId(const std::string& userId);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  void getPermissionByDB();
  void loadViewByPermissionType();
  void allViewRecognizer();
  void accordViewRecognizer();
  void applyViewRecognizer();
  void initBtnSelect();
  void questionsViewRecognizer();
  void confirmSender();
  void updatePermissionByService();

  std::string userId;
  // Lent to the question page, which may overwrite it.
  std::shared_ptr<std::string> permissionType = std::make_shared<std::string>();
  ITUser userInfo;
  std::shared_ptr<plat::Button> allRadioBtn, accordRadionBtn, applyRadioBtn, questionBtn, confirmBtn;

 private:
  ITPermissionSettingViewController() = default;
  void choose(plat::Button& radio, const char* value);
};
