#pragma once
// The five-tab container (home, messages, fans, find, me), each tab a navigation stack, with the unread-message
// count as the message tab's badge and the application's icon badge. Main thread only.

#include <memory>
#include <string>

#include "platform/ui/TabBarController.h"

namespace plat {
struct Notification;
}

class ITMessageViewController;

class ITTabBarController : public plat::TabBarController, public plat::TabBarControllerDelegate {
 public:
  void viewDidLoad() override;
  // A tap on the message tab sets the message page's refresh flag.
  bool shouldSelectViewController(plat::TabBarController& tabs, plat::ViewController& vc) override;

  void updateTabBarItembadgeValue(const plat::Notification& notification);
  void deleteTabBarItembadgeValue(const plat::Notification& notification);
  // Shows the stored unread count on the message tab and the icon.
  void showBadgeValue();

  // The message page, whose tab carries the badge.
  std::shared_ptr<ITMessageViewController> viewController;

 private:
  void addChildVc(const std::shared_ptr<plat::ViewController>& child, const std::string& title,
                  const std::string& image, const std::string& selectedImage);
  void loadUnreadCount();
};
