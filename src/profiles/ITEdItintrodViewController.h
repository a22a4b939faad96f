#pragma once
// "自我介绍": the logged-in user rewrites the introduction of the own profile. The text is checked once blanks are
// taken out, saved with one call and written into the user record shared with the profile page, whose flag makes
// that page redraw the introduction. Main thread only.

#include <memory>

#include "accounts/ITUser.h"
#include "core/ITBaseViewController.h"
#include "core/ITTextView.h"

class ITEdItintrodViewController : public ITBaseViewController {
 public:
  static constexpr int kMaxLength = 200;
  static constexpr int kMinLength = 10;

  static std::shared_ptr<ITEdItintrodViewController> initWithUser(std::shared_ptr<ITUser> user);

  void viewDidLoad() override;
  // The save button.
  void confirmationBtnSender();
  void back();

  std::shared_ptr<ITUser> userInfo;
  std::shared_ptr<ITTextView> introdTxtView;
};
