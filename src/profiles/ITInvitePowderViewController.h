#pragma once
// The follow lists ("邀粉"): a tab strip over the people the user follows ("关注") and his fans ("粉丝"). Both list
// pages are made with the container and keep their state while it lives; only the shown one receives the
// appearance events. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "core/ITBaseViewController.h"
#include "core/ITSecondaryMenuView.h"

class ITFocusViewController;
class ITFansViewController;

class ITInvitePowderViewController : public ITBaseViewController, public ITSecondaryMenuViewDelegate {
 public:
  static constexpr const char* kFocusId = "80001";
  static constexpr const char* kFansId = "80002";

  ITInvitePowderViewController();
  void viewDidLoad() override;
  void tabTabBarView(ITSecondaryMenuView& menu, const std::string& itemId) override;

  std::shared_ptr<ITSecondaryMenuView> menuView;
  std::shared_ptr<ITFocusViewController> focusViewController;
  std::shared_ptr<ITFansViewController> fansViewController;
  // The list page on screen.
  std::shared_ptr<ITBaseViewController> currentViewController;

 protected:
  std::vector<plat::ViewController*> appearanceChildren() const override;

 private:
  void showChild(const std::shared_ptr<ITBaseViewController>& child);
};
