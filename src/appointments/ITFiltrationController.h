#pragma once
// The filter screen of the attendable list: the requirement picker as a whole page, confirmed with "确 定". Each
// visit starts from the picker's defaults; confirming hands the chosen records to the list and pops. Main thread
// only.

#include <memory>
#include <vector>

#include "appointments/ITFiltrationDeletage.h"
#include "core/ITBaseViewController.h"
#include "invitations/ITIInvitationDelegate.h"
#include "invitations/ITIRequirementView.h"

class ITFiltrationController : public ITBaseViewController, public ITIInvitationDelegate {
 public:
  ITFiltrationController();
  void viewDidLoad() override;
  void publishInvitaion() override;

  std::shared_ptr<ITIRequirementView> _requeirView;
  std::weak_ptr<ITFiltrationDeletage> filtrationDeletage;
};
