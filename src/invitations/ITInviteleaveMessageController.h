#pragma once
// The one page on which a short text for an invitation is written: a message on the invitation (0), an application
// with the proposed time and place (1), or a salon application (2). The text goes out trimmed at its ends; a blank
// one is refused before any call. After a successful send the opener is told; reached through the time step or the
// picker, the page returns straight to the appointment details, else it shows the reply's message and pops. A salon
// application the server refuses for the salon's password asks it here and goes once the server heard it right, the
// text as written. Main thread only.

#include <memory>
#include <string>

#include "appointments/ITkeepanappointmentDetailsResp.h"
#include "core/ITBaseViewController.h"
#include "invitations/InviteleaveMessageDelete.h"
#include "platform/ui/TextView.h"

class ITSalonPasswordTools;
class ITTextView;

namespace plat {
class Button;
class Label;
}  // namespace plat

class ITInviteleaveMessageController : public ITBaseViewController, public plat::TextViewDelegate {
 public:
  static constexpr const char* kApplicationTitle = "赴约\b留言";

  ITInviteleaveMessageController();
  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void senBtn();
  void back();
  void scrollViewWillBeginDragging(plat::ScrollView& scrollView) override;

  std::string inviteId, userId;
  // 0 a message, 1 an application, 2 a salon application.
  int leaveWordType = 0;
  std::shared_ptr<ITkeepanappointmentDetailsResp> detailModel;
  bool selectTimeOrAddress = false;
  std::weak_ptr<InviteleaveMessageDelete> inviteleaveMessageDelete;

  std::shared_ptr<plat::Label> titleLabel;
  std::shared_ptr<ITTextView> textView;
  std::shared_ptr<plat::Button> sendBtn;

 private:
  void sent(const ITBaseResponse& reply);
  // The salon's password, asked where the server refuses the application for it.
  std::shared_ptr<ITSalonPasswordTools> passwordTools_;
  // The proposal, copied from the shared record when the view loads.
  std::string startTime_, endTime_, sellerId_;
};
