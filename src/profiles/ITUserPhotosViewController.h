#pragma once
// A stand-in for a user's album until it is built: it keeps the user, the opener's photo list it will hand its
// photos back through, and whose album it is (0: the logged-in user's own), and shows nothing more. Main thread only.

#include <memory>
#include <vector>

#include "accounts/ITUser.h"
#include "core/ITBaseViewController.h"
#include "profiles/ITUserPhotos.h"

class ITUserPhotosViewController : public ITBaseViewController {
 public:
  static std::shared_ptr<ITUserPhotosViewController> initWithUser(
      std::shared_ptr<ITUser> user, std::shared_ptr<std::vector<ITUserPhotos>> andDataSource) {
    auto page = std::make_shared<ITUserPhotosViewController>();
    page->setTitle("相册");
    page->userInfo = std::move(user);
    page->retureDataArray = std::move(andDataSource);
    return page;
  }
  void setUserType(int type) { userType = type; }

  std::shared_ptr<ITUser> userInfo;
  std::shared_ptr<std::vector<ITUserPhotos>> retureDataArray;
  int userType = 0;
};
