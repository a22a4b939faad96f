#pragma once
// The page "邀约条件": the logged-in user's standing requirements on the people who may take up his invitations,
// shown in the requirement picker once the saved ones arrive; the picker's confirm saves the whole selection in
// their place. Main thread only.

#include <memory>
#include <optional>

#include "accounts/ITUser.h"
#include "core/ITBaseViewController.h"
#include "invitations/ITIInvitationDelegate.h"

class ITIRequirementView;

class ITVarudazConditionViewController : public ITBaseViewController, public ITIInvitationDelegate {
 public:
  static std::shared_ptr<ITVarudazConditionViewController> initWithUser(std::optional<ITUser> user);

  void viewDidLoad() override;
  // The picker's confirm: saves its demand string.
  void publishInvitaion() override;

  std::optional<ITUser> userInfo;
  std::shared_ptr<ITIRequirementView> requeirView;
};
