#pragma once
// The home page as far as the shell needs it: the bottom page of the navigation stack that becomes the window's root
// after login and at start-up, with its city button, which opens the city picker, and the buttons that stand in for
// the "me" page's entries to the certification list, the profile visibility and the wallet. The hub itself comes
// with the home pages. Main thread only.

#include <memory>

#include "core/ITBaseViewController.h"
#include "core/ITSelectCityController.h"

namespace plat {
class Button;
}

class ITHomeController : public ITBaseViewController, public ITSelectCityTapDelegate {
 public:
  void viewDidLoad() override;
  // Opens the city picker, whose choice becomes the picked location.
  void cityBtnClick();
  void selectCityTapClick(const ITCity& city) override;
  void certBtnClick();
  void permissionBtnClick();
  void walletBtnClick();

  plat::Button* cityBtn() const { return cityBtn_.get(); }

 private:
  std::shared_ptr<plat::Button> cityBtn_;
  std::shared_ptr<plat::Button> certBtn_;
  std::shared_ptr<plat::Button> permissionBtn_;
  std::shared_ptr<plat::Button> walletBtn_;
};
