#pragma once
// A stand-in for the education editor until it is built: it keeps the user record it edits (the profile page's
// own), the position of the entry (-1 for a new one) and the list's edit mode, and edits nothing. Main thread only.

#include <memory>

#include "accounts/ITUser.h"
#include "core/ITBaseViewController.h"

class ITEditEduViewController : public ITBaseViewController {
 public:
  static std::shared_ptr<ITEditEduViewController> initWithUser(std::shared_ptr<ITUser> user) {
    auto page = std::make_shared<ITEditEduViewController>();
    page->setTitle("教育背景");
    page->userInfo = std::move(user);
    return page;
  }
  void setArrayIndex(int index) { arrayIndex = index; }
  void setShowDeleteBtn(bool show) { showDeleteBtn = show; }

  std::shared_ptr<ITUser> userInfo;
  int arrayIndex = -1;
  bool showDeleteBtn = false;
};
