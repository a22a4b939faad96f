#pragma once
// The application object of the current context: its delegate, the visible windows and the key window, the first
// responder, the icon badge, opening addresses (with a table of installed apps that tests and the simulator set),
// remote-notification registration and delivery, and the status-bar indicators. Main thread only.

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"

namespace plat {

class UiApplication;
class Window;
class View;

// Remote-notification kinds, combined as the platform's numbers (badge 1, sound 2, alert 4).
enum NotificationType : int {
  kNotificationTypeNone = 0,
  kNotificationTypeBadge = 1,
  kNotificationTypeSound = 2,
  kNotificationTypeAlert = 4
};
enum class BackgroundFetchResult { NewData, NoData, Failed };

// The status bar's text colour: dark (the default) or light, for dark bars.
enum class StatusBarStyle { Default, LightContent };

// Where the application stands: on screen and taking touches, on screen but interrupted, or put away by the user.
enum class ApplicationState { Active, Inactive, Background };

// Posted (after the delegate has heard of the same step) as the application leaves the screen and comes back:
// resign-active then enter-background on the way out, enter-foreground then become-active on the way back; become-
// active also ends the launch. No user-info; the object is the application.
inline constexpr const char* kApplicationWillResignActiveNotification = "ApplicationWillResignActiveNotification";
inline constexpr const char* kApplicationDidEnterBackgroundNotification = "ApplicationDidEnterBackgroundNotification";
inline constexpr const char* kApplicationWillEnterForegroundNotification = "ApplicationWillEnterForegroundNotification";
inline constexpr const char* kApplicationDidBecomeActiveNotification = "ApplicationDidBecomeActiveNotification";

class ApplicationDelegate {
 public:
  virtual ~ApplicationDelegate() = default;
  virtual bool didFinishLaunching(UiApplication& /*app*/, const nlohmann::json& /*launchOptions*/) { return true; }
  // A callback address from another app, without its source.
  virtual bool handleOpenURL(UiApplication& /*app*/, const std::string& /*url*/) { return false; }
  // A callback address with the app it came from; preferred when the delegate has it.
  virtual bool openURL(UiApplication& app, const std::string& url, const std::string& sourceApplication,
                       const nlohmann::json& annotation);
  virtual bool hasOpenURL() const { return false; }
  virtual void didRegisterUserNotificationSettings(UiApplication& /*app*/, int /*types*/) {}
  virtual void didRegisterForRemoteNotifications(UiApplication& /*app*/, const std::string& /*deviceToken*/) {}
  virtual void didFailToRegisterForRemoteNotifications(UiApplication& /*app*/, const std::string& /*error*/) {}
  virtual void didReceiveRemoteNotification(UiApplication& /*app*/, const nlohmann::json& /*payload*/) {}
  // Preferred over the plain form when the delegate has it; the completion must be called once.
  virtual void didReceiveRemoteNotification(UiApplication& app, const nlohmann::json& payload,
                                            std::function<void(BackgroundFetchResult)> completion);
  virtual bool hasDidReceiveRemoteNotificationWithCompletion() const { return false; }
  virtual void willResignActive(UiApplication& /*app*/) {}
  virtual void didEnterBackground(UiApplication& /*app*/) {}
  virtual void willEnterForeground(UiApplication& /*app*/) {}
  virtual void didBecomeActive(UiApplication& /*app*/) {}
  virtual void willTerminate(UiApplication& /*app*/) {}
};

class UiApplication {
 public:
  UiApplication();
  ~UiApplication();
  UiApplication(const UiApplication&) = delete;
  UiApplication& operator=(const UiApplication&) = delete;

  static UiApplication& shared();  // the current context's

  // --- delegate and launch
  const std::shared_ptr<ApplicationDelegate>& delegate() const { return delegate_; }
  void setDelegate(std::shared_ptr<ApplicationDelegate> delegate) { delegate_ = std::move(delegate); }
  // Runs the delegate's launch with the options; then the application is active.
  bool launch(const nlohmann::json& launchOptions);

  // --- leaving the screen and coming back (the home button, then the app's icon)
  ApplicationState applicationState() const { return state_; }
  // The user puts the application away: false (and nothing is told) when it is in the background already.
  bool enterBackground();
  // The user brings it back: false (and nothing is told) when it is not in the background.
  bool enterForeground();

  // --- windows
  Window* keyWindow() const;
  std::shared_ptr<Window> keyWindowShared() const;
  // Visible windows by level, the last on top.
  std::vector<std::shared_ptr<Window>> windows() const;
  // The window a touch at the point reaches: the topmost visible one that contains it.
  Window* windowAt(Point p) const;

  // --- first responder (a text input)
  View* firstResponder() const;

  // --- icon badge
  int applicationIconBadgeNumber() const { return badge_; }
  void setApplicationIconBadgeNumber(int n) { badge_ = n < 0 ? 0 : n; }

  // --- addresses
  // Opens the address in the app of its scheme; false when no installed app takes the scheme.
  bool openURL(const std::string& url);
  bool canOpenURL(const std::string& url) const;
  // Which schemes have an app (http, https, tel, telprompt, sms, mailto, itms-apps have one by default).
  void setSchemeInstalled(const std::string& scheme, bool installed);
  const std::vector<std::string>& openedURLs() const { return opened_; }
  // Hands a callback address to the delegate as another app would: with a source application, through openURL
  // when the delegate has it; otherwise through handleOpenURL.
  bool deliverURL(const std::string& url, const std::string& sourceApplication = "");

  // --- remote notifications
  void registerUserNotificationSettings(int types);
  int registeredNotificationTypes() const { return notificationTypes_; }
  // Asks for a device token; the delegate hears of it on the main loop.
  void registerForRemoteNotifications();
  bool isRegisteredForRemoteNotifications() const { return registeredForRemote_; }
  // What registration answers: a token (default: 32 fixed bytes) or, when set, this failure.
  void setRemoteNotificationToken(std::string token) { token_ = std::move(token); }
  void setRemoteNotificationFailure(std::optional<std::string> error) { registrationError_ = std::move(error); }
  // Delivers a remote notification to the delegate as the platform does while the app runs.
  void deliverRemoteNotification(const nlohmann::json& payload);

  // --- status bar
  bool isNetworkActivityIndicatorVisible() const { return networkActivity_; }
  void setNetworkActivityIndicatorVisible(bool visible) { networkActivity_ = visible; }
  bool isStatusBarHidden() const { return statusBarHidden_; }
  void setStatusBarHidden(bool hidden) { statusBarHidden_ = hidden; }
  // Kept as set, so that a page that changes it while it is shown can put back what it found; an animated change
  // is done at once (the bar has no pixels to fade).
  StatusBarStyle statusBarStyle() const { return statusBarStyle_; }
  void setStatusBarStyle(StatusBarStyle style, bool animated = false);
  static constexpr double kStatusBarHeight = 20;

  // --- called by windows and text inputs
  void windowBecameVisible(const std::shared_ptr<Window>& window);
  void windowHidden(const Window* window);
  void makeKey(Window* window);
  void setFirstResponder(View* view);

 private:
  void post(const char* name);

  std::shared_ptr<ApplicationDelegate> delegate_;
  ApplicationState state_ = ApplicationState::Active;
  std::vector<std::shared_ptr<Window>> windows_;
  std::weak_ptr<Window> key_;
  std::weak_ptr<View> firstResponder_;
  int badge_ = 0;
  std::map<std::string, bool> schemes_;
  std::vector<std::string> opened_;
  int notificationTypes_ = 0;
  bool registeredForRemote_ = false;
  std::string token_;
  std::optional<std::string> registrationError_;
  bool networkActivity_ = false;
  bool statusBarHidden_ = false;
  StatusBarStyle statusBarStyle_ = StatusBarStyle::Default;
};

}  // namespace plat
