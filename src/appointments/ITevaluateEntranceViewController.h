#pragma once
// The evaluation entrance of one invitation, as far as its openers need it: the invitation's record and what is
// evaluated (1 an invitation). Main thread only.

#include <memory>

#include "core/ITBaseViewController.h"
#include "invitations/ITMyInviteInfo.h"

class ITevaluateEntranceViewController : public ITBaseViewController {
 public:
  static std::shared_ptr<ITevaluateEntranceViewController> initWithInviteInfo(ITMyInviteInfoRef info) {
    auto page = std::make_shared<ITevaluateEntranceViewController>();
    page->inviteInfo = std::move(info);
    return page;
  }
  ITMyInviteInfoRef inviteInfo;
  int evaluateType = 0;
};
