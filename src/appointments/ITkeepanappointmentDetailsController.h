#pragma once
// The attendee's page of one invitation as far as its openers need it: the invitation by id, and the details reply
// that the apply flow's steps complete. Main thread only.

#include <memory>
#include <string>

#include "appointments/ITkeepanappointmentDetailsResp.h"
#include "core/ITBaseViewController.h"

class ITkeepanappointmentDetailsController : public ITBaseViewController {
 public:
  std::string inviteId;
  std::shared_ptr<ITkeepanappointmentDetailsResp> detailModel;
};
