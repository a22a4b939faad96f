#pragma once
// The page "权限设置": change password, the bound phone, the image cache's size with its clearing, and logout (on
// this device only; the row stays, the token goes). Reads the logged-in user once, when its view loads; the pages
// it opens share that user. Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "accounts/ITUser.h"
#include "core/ITBaseViewController.h"

namespace plat {
class Button;
class Label;
}  // namespace plat

class ITSetViewController : public ITBaseViewController {
 public:
  ITSetViewController();

  void viewDidLoad() override;
  void calculateCacheSize();
  void calculateCacheSizeComplete(uintmax_t bytes);
  void changPasswordViewRecognizer();
  void telephoneViewRecognizer();
  void clearCacheViewRecognizer();
  void loginOutViewRecognizer();

  // The cache size as the label shows it: 1023B, 1.5K, 2K, 1.18M.
  static std::string cacheSizeText(uintmax_t bytes);

  std::shared_ptr<ITUser> userInfo;
  std::shared_ptr<plat::Button> changPasswordView, telephoneView, clearCacheView, loginOutView;
  std::shared_ptr<plat::Label> cacheLabel;
  // The top of the phone row: where the change-password row would be for an outside-account user.
  double layoutConstraintTelephoneViewTopConstraint = 0;
};
