#pragma once
// The application delegate: the launch sequence (outside services, map, start-up defaults, push registration, the
// version mark, the first screen, the message router), the callback addresses of the payment and sharing apps, and
// the remote notifications, each handed to the component that owns it. It is the shell of the run (core/Shell.h):
// the window's roots, the reaction to an expired login and the routes, registered at launch. Main thread only.

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "core/Shell.h"
#include "platform/standins/wechat/WeChatApi.h"
#include "platform/ui/UiApplication.h"

namespace plat {
class Window;
class MapManager;
}  // namespace plat

class ITPayUtil;

class AppDelegate : public plat::ApplicationDelegate,
                    public plat::WeChatApiDelegate,
                    public core::Shell,
                    public std::enable_shared_from_this<AppDelegate> {
 public:
  AppDelegate();
  ~AppDelegate() override;

  bool didFinishLaunching(plat::UiApplication& app, const nlohmann::json& launchOptions) override;
  bool handleOpenURL(plat::UiApplication& app, const std::string& url) override;
  bool openURL(plat::UiApplication& app, const std::string& url, const std::string& sourceApplication,
               const nlohmann::json& annotation) override;
  bool hasOpenURL() const override { return true; }
  void didRegisterUserNotificationSettings(plat::UiApplication& app, int types) override;
  void didRegisterForRemoteNotifications(plat::UiApplication& app, const std::string& deviceToken) override;
  void didFailToRegisterForRemoteNotifications(plat::UiApplication& app, const std::string& error) override;
  void didReceiveRemoteNotification(plat::UiApplication& app, const nlohmann::json& payload) override;
  void didReceiveRemoteNotification(plat::UiApplication& app, const nlohmann::json& payload,
                                    std::function<void(plat::BackgroundFetchResult)> completion) override;
  bool hasDidReceiveRemoteNotificationWithCompletion() const override { return true; }

  // The shell.
  void showLogin(bool animated) override;
  void showHome(bool animated) override;
  void showRoot(std::shared_ptr<plat::ViewController> root, bool animated) override;
  bool isLoginShowing() const override;
  void tokenInvalid() override;
  bool openRoute(std::string_view route, const nlohmann::json& params) override;

  // The steps of the launch.
  void initializePlat();
  void MapLoad();
  void PushLaunchingWithOptions(const nlohmann::json& launchOptions);
  void clickSoftwareVersion();
  void loginToCheck();

  // The page a route names, made with its parameters; null for a route that names no page.
  std::shared_ptr<plat::ViewController> pageOfRoute(std::string_view route, const nlohmann::json& params);

  void pushMessageInfoNotification(const nlohmann::json& payload);
  void setDefaultLocation();
  void applicationPushNumberWithOptions(const nlohmann::json& launchOptions);

  std::shared_ptr<plat::Window> window;
  std::shared_ptr<plat::MapManager> mapManager;
  // The receiver of the WeChat app's replies.
  std::shared_ptr<ITPayUtil> weChatReceiver;
};
