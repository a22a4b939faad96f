#pragma once
// Between a finished invitation and its two evaluations: asks the server, each time the page is shown, which of the
// venue and the people the user still owes, marks the given ones done (marks are only ever set), opens the form of
// an open one, and moves the shared record to "achieve" once both are given. Main thread only.

#include <memory>

#include "core/ITBaseViewController.h"
#include "invitations/ITMyInviteInfo.h"

namespace plat {
class Button;
class Label;
}  // namespace plat

class ITevaluateEntranceViewController : public ITBaseViewController {
 public:
  static std::shared_ptr<ITevaluateEntranceViewController> initWithInviteInfo(ITMyInviteInfoRef info);

  ITevaluateEntranceViewController();
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void setEvaluateType(int type) { evaluateType = type; }
  void addressTap();
  void personTap();
  void back();

  ITMyInviteInfoRef inviteInfo;
  int evaluateType = 0;

  std::shared_ptr<plat::View> signAddressView, signTAView;
  std::shared_ptr<plat::Label> addressLbl, TALbl;
  std::shared_ptr<plat::Button> addressBtn, TABtn;
};
