#pragma once
// A stand-in for the introduction editor until it is built: it keeps the user record it edits (the profile page's
// own) and edits nothing. Main thread only.

#include <memory>

#include "accounts/ITUser.h"
#include "core/ITBaseViewController.h"

class ITEdItintrodViewController : public ITBaseViewController {
 public:
  static std::shared_ptr<ITEdItintrodViewController> initWithUser(std::shared_ptr<ITUser> user) {
    auto page = std::make_shared<ITEdItintrodViewController>();
    page->setTitle("个人介绍");
    page->userInfo = std::move(user);
    return page;
  }
  std::shared_ptr<ITUser> userInfo;
};
