#pragma once
// The editor of a message, an application or a salon application, as far as its openers need it. Main thread only.

#include <memory>
#include <string>

#include "appointments/ITkeepanappointmentDetailsResp.h"
#include "core/ITBaseViewController.h"

// Told after a successful send, so the opener can refresh itself.
class InviteleaveMessageDelete {
 public:
  virtual ~InviteleaveMessageDelete() = default;
  virtual void inviteleaveMessageSaveSucceed() = 0;
};

class ITInviteleaveMessageController : public ITBaseViewController {
 public:
  std::string inviteId, userId;
  // 0 a message, 1 an application, 2 a salon application.
  int leaveWordType = 0;
  std::shared_ptr<ITkeepanappointmentDetailsResp> detailModel;
  bool selectTimeOrAddress = false;
  std::weak_ptr<InviteleaveMessageDelete> inviteleaveMessageDelete;
};
