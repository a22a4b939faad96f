/*
 * Builds the app's five-tab root. Each page is wrapped in its own navigation controller and
 * appended in order, and the message page's controller is kept for its badge. The badge count
 * lives in the notification manager: add and delete badge events change it there, and
 * showBadgeValue then copies it to the message tab and the app icon. On load, the stored count is
 * shown at once and the server's unread count is fetched in the background.
 */
#include "core/ITTabBarController.h"

#include <nlohmann/json.hpp>

#include "core/ITCommonUtil.h"
#include "core/ITNavigationController.h"
#include "core/ITStringUtil.h"
#include "home/ITFindViewController.h"
#include "home/ITHomeController.h"
#include "messages/ITMessageInfoService.h"
#include "messages/ITMessageNotificationManager.h"
#include "messages/ITMessageViewController.h"
#include "messages/MessageEvents.h"
#include "net/ITAsynTaskExcutor.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/Image.h"
#include "platform/ui/UiApplication.h"
#include "profiles/ITInvitePowderViewController.h"
#include "profiles/ITMeViewController.h"

namespace {

plat::NotificationCenter& center() { return plat::Application::current().notificationCenter(); }

// A log line: the name and the user info as JSON, or "(null)" when there is no user info.
std::string describe(const plat::Notification& notification) {
  return notification.name + " " + (notification.userInfo ? notification.info().dump() : std::string("(null)"));
}

}  // namespace

void ITTabBarController::viewDidLoad() {
  plat::TabBarController::viewDidLoad();
  setDelegate(plat::WeakRef<plat::TabBarControllerDelegate>(self<ITTabBarController>()));

  auto home = std::make_shared<ITHomeController>();
  // The home page gets this title through addChildVc, then "首页" right after, which replaces it on
  // the page.
  addChildVc(home, "Velomi", "tabbar_home", "tabbar_home_selected");
  home->setTitle("首页");
  viewController = std::make_shared<ITMessageViewController>();
  addChildVc(viewController, "消息", "tabbar_message", "tabbar_message_selected");
  addChildVc(std::make_shared<ITInvitePowderViewController>(), "邀粉", "tabbar_fans", "tabbar_fans_selected");
  addChildVc(std::make_shared<ITFindViewController>(), "发现", "tabbar_find", "tabbar_find_selected");
  addChildVc(std::make_shared<ITMeViewController>(), "我", "tabbar_me", "tabbar_me_selected");

  // The background view covers the tab bar, follows its size when it resizes and sits at index 0,
  // behind the tab items.
  auto background = plat::makeView<plat::View>("tabBarBackground", tabBar().bounds());
  background->setAutoresizingMask(plat::kAutoresizingFlexibleWidth | plat::kAutoresizingFlexibleHeight);
  background->setBackgroundColor(plat::Color::patternImage(plat::Image::named("tabbar_background")));
  tabBar().insertSubview(background, 0);
  tabBar().setTranslucent(false);

  // The observers hold only a weak reference, so an event that arrives after the controller is
  // gone does nothing.
  auto weak = weakSelf<ITTabBarController>();
  center().addObserver(this, messages::kAddBadgeEvent, [weak](const plat::Notification& n) {
    if (auto tabs = weak.lock()) tabs->updateTabBarItembadgeValue(n);
  });
  center().addObserver(this, messages::kDeleteBadgeEvent, [weak](const plat::Notification& n) {
    if (auto tabs = weak.lock()) tabs->deleteTabBarItembadgeValue(n);
  });
  // The stored count is shown first; the server's count follows when its reply arrives.
  showBadgeValue();
  loadUnreadCount();
}

void ITTabBarController::addChildVc(const std::shared_ptr<plat::ViewController>& child, const std::string& title,
                                    const std::string& image, const std::string& selectedImage) {
  child->setTitle(title);
  auto& item = child->tabBarItem();
  item.setImage(plat::Image::named(image));
  item.setSelectedImage(plat::Image::named(selectedImage), plat::ImageRendering::Original);
  item.setTitleTextAttributes(plat::Color::rgb(123, 123, 123), plat::Font::system(13), plat::kControlStateNormal);
  auto nav = std::make_shared<ITNavigationController>(child);
  // Appended to the current list, so the tabs appear in the order of the calls.
  auto controllers = viewControllers();
  controllers.push_back(nav);
  setViewControllers(controllers);
}

void ITTabBarController::loadUnreadCount() {
  std::string userId = ITCommonUtil::getUserId();
  // The user id is read on the calling thread and copied into the task. A failed reply or a blank
  // result changes nothing; otherwise the count goes to the notification manager as an add badge
  // event.
  ITAsynTaskExcutor::executeAsynTask(
      [userId] { return ITMessageInfoService::getMessageInfoNotReadCountWithUser(userId); },
      [](ITNearbyInviteCountResponse reply) {
        if (!reply.isSuccessed() || ITStringUtil::stringIsEmpty(reply.result)) return;
        ITMessageNotificationManager::shareInstance()->postMessageNotification(
            messages::badgeEvent(messages::kAddStatus, reply.result));
      });
}

void ITTabBarController::updateTabBarItembadgeValue(const plat::Notification& notification) {
  IT_LOG("updateTabBarItembadgeValue  appDelegate 推送方法----" + describe(notification));
  ITMessageNotificationManager::shareInstance()->messageNumberAddWithNumber(messages::badgeOf(notification.info()));
  showBadgeValue();
}

void ITTabBarController::deleteTabBarItembadgeValue(const plat::Notification& notification) {
  IT_LOG("deleteTabBarItembadgeValue  appDelegate 推送方法----" + describe(notification));
  // One is subtracted for each event, whatever its user info holds.
  ITMessageNotificationManager::shareInstance()->messageNumberDeleteWithNumber(1);
  showBadgeValue();
}

void ITTabBarController::showBadgeValue() {
  int64_t count = ITMessageNotificationManager::shareInstance()->getMessageNumber();
  if (viewController) {
    // A count of 0 removes the badge; any other count shows its decimal text. The app icon badge
    // gets the same count.
    viewController->tabBarItem().setBadgeValue(count != 0 ? std::optional<std::string>(std::to_string(count))
                                                          : std::nullopt);
  }
  plat::UiApplication::shared().setApplicationIconBadgeNumber(static_cast<int>(count));
}

bool ITTabBarController::shouldSelectViewController(plat::TabBarController&, plat::ViewController& vc) {
  // Set before the message page shows, so that it refreshes as it appears.
  if (vc.tabBarItem().title() == "消息" && viewController) viewController->refreshFlag = true;
  return true;
}
