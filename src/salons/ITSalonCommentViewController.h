#pragma once
// A stand-in for the speaker evaluations list ("主讲人评分") until it is built: it keeps the user whose evaluations
// it lists and shows nothing more. Main thread only.

#include <memory>

#include "accounts/ITUser.h"
#include "core/ITBaseViewController.h"

class ITSalonCommentViewController : public ITBaseViewController {
 public:
  static std::shared_ptr<ITSalonCommentViewController> initWithUser(const ITUser& user) {
    auto page = std::make_shared<ITSalonCommentViewController>();
    page->setTitle("主讲人评分");
    page->user = user;
    return page;
  }
  ITUser user;
};
