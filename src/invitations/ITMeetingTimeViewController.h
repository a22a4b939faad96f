#pragma once
// The step in which the meeting time of an invitation that leaves it open is picked. In the apply flow it writes
// the times into the shared proposal and leads on to the meeting-place picker (no place yet) or to the application
// editor; in message mode it hands the times back to the message centre, or leads on to the picker in message mode
// when no place is named either. Never calls the server. Main thread only.

#include <memory>
#include <string>

#include "appointments/ITkeepanappointmentDetailsResp.h"
#include "core/ITBaseViewController.h"
#include "invitations/ITITimeView.h"
#include "invitations/ITMeetingTimeDelete.h"
#include "places/ITNearByShopsmessageinfoDelete.h"

namespace plat {
class Button;
}  // namespace plat

class ITMeetingTimeViewController : public ITBaseViewController, public ITITimeViewDelegate {
 public:
  static constexpr const char* kNextTitle = "下一步";

  ITMeetingTimeViewController();
  void viewDidLoad() override;
  void itITimeViewDelegateConfirmBtn(plat::Button& button) override;
  void back();

  std::shared_ptr<ITkeepanappointmentDetailsResp> detailModel;
  std::string inviteId;
  bool isMessageType = false;
  std::weak_ptr<ITMeetingTimeDelete> meetingTimeDelegate;
  std::weak_ptr<ITNearByShopsmessageinfoDelete> nearByshopDelegate;

  std::shared_ptr<plat::View> showTimeView;
  // The publish wizard's time page with its single confirm button; it keeps the picked times and checks them.
  std::shared_ptr<ITITimeView> timeView;

 private:
  void openPicker(const std::string& start, const std::string& end);
};
