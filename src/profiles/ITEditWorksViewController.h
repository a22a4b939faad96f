#pragma once
// "工作经历": the logged-in user adds or changes one work experience of the own profile (company and occupation).
// The save goes to the server and the saved entry into the user record shared with the profile page, whose flag
// makes that page redraw the list. Main thread only.

#include <memory>

#include "accounts/ITUser.h"
#include "core/ITBaseViewController.h"
#include "platform/ui/TextField.h"
#include "profiles/ITUserWordExperiences.h"

class ITEditWorksViewController : public ITBaseViewController, public plat::TextFieldDelegate {
 public:
  static constexpr int kCompanyLength = 45;
  static constexpr int kOccupationLength = 11;

  // A page for a new entry; the opener sets the position of an existing one before pushing.
  static std::shared_ptr<ITEditWorksViewController> initWithUser(std::shared_ptr<ITUser> user);
  void setArrayIndex(int index) { arrayIndex = index; }
  void setShowDeleteBtn(bool show) { showDeleteBtn = show; }

  void viewDidLoad() override;
  // The save button.
  void confirmationBtnSender();
  void back();
  bool shouldReturn(plat::TextField& field) override;

  std::shared_ptr<ITUser> userInfo;
  int arrayIndex = -1;
  bool showDeleteBtn = false;
  bool saveOrEdit = false;
  ITUserWordExperiences works;
  std::shared_ptr<plat::TextField> companyNameTxt, occupationNameTxt;
};
