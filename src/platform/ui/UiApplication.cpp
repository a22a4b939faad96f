/*
 * Implements the application object. Lifecycle steps set the state, tell the delegate, then post
 * the matching notification. Visible windows are kept sorted by level, with a weakly held key
 * window. The weakly held first responder and the scheme table that decides which addresses open
 * live here too, along with delivery of addresses and remote notifications to the delegate.
 * Registration answers are posted to the main loop. Most delegate calls go through a local copy of
 * delegate_, so a delegate replaced mid-call stays alive for the step.
 */
#include "platform/ui/UiApplication.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "platform/foundation/Application.h"
#include "platform/foundation/Ascii.h"
#include "platform/foundation/BoundedJson.h"
#include "platform/foundation/MainLoop.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace plat {

namespace {

std::string schemeOf(const std::string& url) {
  auto colon = url.find(':');
  if (colon == std::string::npos || colon == 0) return "";
  std::string scheme = url.substr(0, colon);
  for (char c : scheme) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return "";
  }
  return asciiLower(scheme);
}

}  // namespace

bool ApplicationDelegate::openURL(UiApplication& app, const std::string& url, const std::string& /*sourceApplication*/,
                                  const nlohmann::json& /*annotation*/) {
  // The default drops the source and annotation and falls back to handleOpenURL.
  return handleOpenURL(app, url);
}

void ApplicationDelegate::didReceiveRemoteNotification(UiApplication& app, const nlohmann::json& payload,
                                                       std::function<void(BackgroundFetchResult)> completion) {
  // The default runs the plain form, then completes with NoData; an empty completion is skipped.
  didReceiveRemoteNotification(app, payload);
  if (completion) completion(BackgroundFetchResult::NoData);
}

UiApplication::UiApplication() {
  // These schemes start out marked installed.
  for (const char* s : {"http", "https", "tel", "telprompt", "sms", "mailto", "itms-apps", "itms"}) schemes_[s] = true;
  // The default token is 32 bytes, each set from its index, so registration answers the same token
  // every run.
  token_.assign(32, '\0');
  for (size_t i = 0; i < token_.size(); ++i) token_[i] = static_cast<char>(0xA0 + i);
}

UiApplication::~UiApplication() {
  // Windows go first, newest on top first, while the context is still whole.
  while (!windows_.empty()) windows_.pop_back();
}

// The single UiApplication of the current Application context.
UiApplication& UiApplication::shared() { return *Application::current().single<UiApplication>(); }

bool UiApplication::launch(const nlohmann::json& launchOptions) {
  if (!delegate_) return false;
  auto delegate = delegate_;
  bool result = delegate->didFinishLaunching(*this, launchOptions);
  // The application becomes active whatever didFinishLaunching returned; that result is only
  // passed back.
  state_ = ApplicationState::Active;
  delegate->didBecomeActive(*this);
  post(kApplicationDidBecomeActiveNotification);
  return result;
}

void UiApplication::post(const char* name) { Application::current().notificationCenter().post(name, this); }

bool UiApplication::enterBackground() {
  if (state_ == ApplicationState::Background) return false;
  // Held for the whole step: a delegate that replaces itself still hears the step it is in.
  auto delegate = delegate_;
  // From Active it passes through Inactive first; from Inactive it goes straight to the background
  // without willResignActive.
  if (state_ == ApplicationState::Active) {
    state_ = ApplicationState::Inactive;
    if (delegate) delegate->willResignActive(*this);
    post(kApplicationWillResignActiveNotification);
  }
  state_ = ApplicationState::Background;
  if (delegate) delegate->didEnterBackground(*this);
  post(kApplicationDidEnterBackgroundNotification);
  return true;
}

bool UiApplication::enterForeground() {
  if (state_ != ApplicationState::Background) return false;
  auto delegate = delegate_;
  // Inactive while willEnterForeground runs, then Active for didBecomeActive.
  state_ = ApplicationState::Inactive;
  if (delegate) delegate->willEnterForeground(*this);
  post(kApplicationWillEnterForegroundNotification);
  state_ = ApplicationState::Active;
  if (delegate) delegate->didBecomeActive(*this);
  post(kApplicationDidBecomeActiveNotification);
  return true;
}

// Null once the key window has been destroyed, since key_ is weak.
Window* UiApplication::keyWindow() const { return key_.lock().get(); }

std::shared_ptr<Window> UiApplication::keyWindowShared() const { return key_.lock(); }

// Returns a copy, so callers may iterate while windows show or hide.
std::vector<std::shared_ptr<Window>> UiApplication::windows() const { return windows_; }

Window* UiApplication::windowAt(Point p) const {
  // Walks from the end, the topmost window, skipping hidden ones.
  for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
    if (!(*it)->isHidden() && (*it)->frame().contains(p)) return it->get();
  }
  return nullptr;
}

void UiApplication::windowBecameVisible(const std::shared_ptr<Window>& window) {
  // A window already listed is not added twice.
  if (std::find(windows_.begin(), windows_.end(), window) != windows_.end()) return;
  // Keep the order by level; a new window goes on top of its level.
  auto it = std::upper_bound(windows_.begin(), windows_.end(), window->windowLevel(),
                             [](double level, const std::shared_ptr<Window>& w) { return level < w->windowLevel(); });
  // upper_bound finds the first window of a higher level, so the new one goes above any of equal
  // level. Example: levels [0,0,1] and a new level-0 window gives index 2.
  windows_.insert(it, window);
}

void UiApplication::windowHidden(const Window* window) {
  auto it = std::find_if(windows_.begin(), windows_.end(), [&](auto& w) { return w.get() == window; });
  if (it == windows_.end()) return;
  // Keeps the window alive until the function ends, so its destructor cannot run while windows_ is
  // being changed.
  auto held = *it;  // released after the list is consistent again
  windows_.erase(it);
  // When the key window hides, the key passes to the topmost remaining window at the normal level;
  // with none, there is no key window.
  if (key_.lock().get() == window) {
    key_.reset();
    for (auto w = windows_.rbegin(); w != windows_.rend(); ++w) {
      if ((*w)->windowLevel() == kWindowLevelNormal) {
        key_ = *w;
        break;
      }
    }
  }
}

void UiApplication::makeKey(Window* window) {
  for (auto& w : windows_) {
    // A window not in the visible list is ignored, leaving the key unchanged.
    if (w.get() == window) key_ = w;
  }
}

View* UiApplication::firstResponder() const { return firstResponder_.lock().get(); }

void UiApplication::setFirstResponder(View* view) {
  // Held weakly, so a destroyed view reads as no first responder; null clears it.
  firstResponder_ = view ? view->weak_from_this() : std::weak_ptr<View>();
}

bool UiApplication::canOpenURL(const std::string& url) const {
  // An unparsable address looks up "", and a scheme set to false counts as not installed.
  auto it = schemes_.find(schemeOf(url));
  return it != schemes_.end() && it->second;
}

bool UiApplication::openURL(const std::string& url) {
  if (!canOpenURL(url)) return false;
  // Opening only records the address for openedURLs().
  opened_.push_back(url);
  return true;
}

void UiApplication::setSchemeInstalled(const std::string& scheme, bool installed) {
  // Lower-cased so it matches what schemeOf produces.
  schemes_[asciiLower(scheme)] = installed;
}

bool UiApplication::deliverURL(const std::string& url, const std::string& sourceApplication) {
  auto delegate = delegate_;
  if (!delegate) return false;
  // openURL is used only when there is a source application and the delegate reports having it.
  if (!sourceApplication.empty() && delegate->hasOpenURL()) {
    return delegate->openURL(*this, url, sourceApplication, nlohmann::json());
  }
  return delegate->handleOpenURL(*this, url);
}

void UiApplication::registerUserNotificationSettings(int types) {
  notificationTypes_ = types;
  // The types are stored at once, but the delegate hears of them on a later main-loop turn, from
  // the shared application looked up when the task runs.
  Application::current().mainLoop().post([types] {
    auto& app = UiApplication::shared();
    if (auto d = app.delegate_) d->didRegisterUserNotificationSettings(app, types);
  });
}

void UiApplication::registerForRemoteNotifications() {
  Application::current().mainLoop().post([] {
    auto& app = UiApplication::shared();
    auto d = app.delegate_;
    // A configured failure wins: the app stays unregistered and the delegate gets the error
    // instead of the token.
    if (app.registrationError_) {
      app.registeredForRemote_ = false;
      if (d) d->didFailToRegisterForRemoteNotifications(app, *app.registrationError_);
      return;
    }
    app.registeredForRemote_ = true;
    if (d) d->didRegisterForRemoteNotifications(app, app.token_);
  });
}

// The animated flag has no effect; the style changes at once.
void UiApplication::setStatusBarStyle(StatusBarStyle style, bool /*animated*/) { statusBarStyle_ = style; }

void UiApplication::deliverRemoteNotification(const nlohmann::json& payload) {
  auto d = delegate_;
  if (!d) return;
  // Outside JSON obeys one set of limits however it arrives; a payload beyond them is never handed on.
  if (!withinJsonLimits(payload)) return;
  if (d->hasDidReceiveRemoteNotificationWithCompletion()) {
    // The richer form gets a completion that does nothing when called.
    d->didReceiveRemoteNotification(*this, payload, [](BackgroundFetchResult) {});
  } else {
    d->didReceiveRemoteNotification(*this, payload);
  }
}

}  // namespace plat
