#pragma once
// The filter screen of the attendable list: the requirement picker as a whole page, confirmed with "确 定". Each
// visit starts from the picker's defaults; confirming hands the chosen records to the list and pops. Main thread
// only.

#include <memory>
#include <vector>

#include "core/ITBaseViewController.h"
#include "invitations/ITIInvitationDelegate.h"
#include "invitations/ITIRequirementView.h"

// Spelled so.
class ITFiltrationDeletage {
 public:
  virtual ~ITFiltrationDeletage() = default;
  virtual void setupkeepanView(const std::vector<ITRequirements>& requirements) = 0;
};

class ITFiltrationController : public ITBaseViewController, public ITIInvitationDelegate {
 public:
  ITFiltrationController();
  void viewDidLoad() override;
  void publishInvitaion() override;

  std::shared_ptr<ITIRequirementView> _requeirView;
  std::weak_ptr<ITFiltrationDeletage> filtrationDeletage;
};
