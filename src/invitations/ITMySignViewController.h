#pragma once
// The on-site sign-in of one invitation, as far as its openers need it: the invitation's record. Main thread only.

#include <memory>

#include "core/ITBaseViewController.h"
#include "invitations/ITMyInviteInfo.h"

class ITMySignViewController : public ITBaseViewController {
 public:
  static std::shared_ptr<ITMySignViewController> initWithInviteInfo(ITMyInviteInfoRef info) {
    auto page = std::make_shared<ITMySignViewController>();
    page->inviteInfo = std::move(info);
    return page;
  }
  ITMyInviteInfoRef inviteInfo;
};
