#pragma once
// A stand-in for the basic-information editor until it is built: it keeps the user record it edits (the profile
// page's own) and the delegate it reports to, and edits nothing. Main thread only.

#include <memory>

#include "accounts/ITUser.h"
#include "core/ITBaseViewController.h"
#include "profiles/ITEditUserInofDelegate.h"

class ITEditUserInofViewController : public ITBaseViewController {
 public:
  static std::shared_ptr<ITEditUserInofViewController> initWithUser(std::shared_ptr<ITUser> user) {
    auto page = std::make_shared<ITEditUserInofViewController>();
    page->setTitle("基本资料");
    page->userInfo = std::move(user);
    return page;
  }
  std::shared_ptr<ITUser> userInfo;
  std::weak_ptr<ITEditUserInofDelegate> delegate;
};
