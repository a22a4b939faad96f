#pragma once
// A user's profile page as far as its openers need it: whose profile. Main thread only.

#include <memory>
#include <string>

#include "core/ITBaseViewController.h"

class ITUserInfoViewController : public ITBaseViewController {
 public:
  static std::shared_ptr<ITUserInfoViewController> initWithUserId(const std::string& userId) {
    auto page = std::make_shared<ITUserInfoViewController>();
    page->userId = userId;
    return page;
  }
  std::string userId;
};
