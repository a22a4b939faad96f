#pragma once
// The publish wizard as far as its openers need it: a new invitation (made plainly), a direct invitation of one
// user, an edit of a published one, or a salon. Main thread only.

#include <memory>
#include <string>

#include "core/ITBaseViewController.h"
#include "invitations/ITkeepanappointmentDetailsResult.h"

class ITIInvitationViewController : public ITBaseViewController {
 public:
  static std::shared_ptr<ITIInvitationViewController> initWithUserId(const std::string& userId) {
    auto page = std::make_shared<ITIInvitationViewController>();
    page->inviteType = 4;
    page->TAuserId = userId;
    return page;
  }
  static std::shared_ptr<ITIInvitationViewController> initWithEditInviteModel(
      std::shared_ptr<ITkeepanappointmentDetailsResult> model) {
    auto page = std::make_shared<ITIInvitationViewController>();
    page->inviteType = 3;
    page->inviteEditModel = std::move(model);
    return page;
  }
  static std::shared_ptr<ITIInvitationViewController> initSaLonWithauctionTime(bool auctionTime) {
    auto page = std::make_shared<ITIInvitationViewController>();
    page->inviteType = 0;
    page->auctionTime = auctionTime;
    return page;
  }

  int inviteType = 2;
  std::string TAuserId;
  std::shared_ptr<ITkeepanappointmentDetailsResult> inviteEditModel;
  bool auctionTime = false;
};
