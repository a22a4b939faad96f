#pragma once
// The meeting-time step as far as its openers need it: the proposal it completes and the invitation. Main thread
// only.

#include <memory>
#include <string>

#include "appointments/ITkeepanappointmentDetailsResp.h"
#include "core/ITBaseViewController.h"

class ITMeetingTimeViewController : public ITBaseViewController {
 public:
  std::shared_ptr<ITkeepanappointmentDetailsResp> detailModel;
  std::string inviteId;
  bool isMessageType = false;
};
