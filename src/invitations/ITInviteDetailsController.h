#pragma once
// The publisher's page of his invitation as far as its openers need it: the invitation by id, or a row record of
// his list that the page writes its state back to. Main thread only.

#include <memory>
#include <string>

#include "core/ITBaseViewController.h"
#include "invitations/ITMyInviteInfo.h"

class ITInviteDetailsController : public ITBaseViewController {
 public:
  static std::shared_ptr<ITInviteDetailsController> initWithInviteInfo(ITMyInviteInfoRef info) {
    auto page = std::make_shared<ITInviteDetailsController>();
    page->inviteId = info ? info->inviteID : std::string();
    page->inviteInfo = std::move(info);
    return page;
  }

  std::string inviteId;
  // The opener's wire word for how the page was reached (for example "kpushHome": back returns to the root).
  std::string pushType;
  ITMyInviteInfoRef inviteInfo;
};
