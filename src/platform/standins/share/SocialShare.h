#pragma once
// The social-sharing and outside-account login library's stand-in: registration of the application, the platform
// connectors (Weibo, QZone, WeChat, QQ), web authorisation, the callback addresses of the sharing apps, and the
// withdrawal of a stored authorisation. An address is taken when its scheme is the callback scheme of a connected
// platform ("wb<key>", "tencent<id>", "QQ<id in hexadecimal>", the WeChat app id); the test or the simulator may set
// another rule. Every call is recorded. One per application context; main thread only.

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/standins/CallRecorder.h"

namespace plat {

class WeChatApiDelegate;

// The library's platform numbers.
enum SharePlatformType : int {
  kSharePlatformSinaWeibo = 1,
  kSharePlatformQZone = 6,
  kSharePlatformWeChatSession = 22,
  kSharePlatformQQ = 24,
};

class SocialShare : public CallRecorder {
 public:
  static SocialShare& shared();

  void registerApp(const std::string& appKey);
  void connectSinaWeibo(const std::string& appKey, const std::string& appSecret, const std::string& redirectUri);
  // With the QQ library's API and login parts.
  void connectQZone(const std::string& appKey, const std::string& appSecret);
  // With the WeChat library's API part.
  void connectWeChat(const std::string& appId, const std::string& appSecret);
  // With the QQ library's API part, and its login part when `withLogin`.
  void connectQQ(const std::string& appId, bool withLogin);
  void allowWebAuthorization(int platformType, bool allow);
  // Offers a callback address; true when a connected platform takes it. The WeChat receiver is passed on by the
  // real library; the stand-in only notes whether one was given.
  bool handleOpenURL(const std::string& url, const std::string& sourceApplication, const nlohmann::json& annotation,
                     WeChatApiDelegate* weChatReceiver);
  bool handleOpenURL(const std::string& url, WeChatApiDelegate* weChatReceiver);
  void cancelAuthWithType(int platformType);

  // For tests and the simulator.
  const std::string& appKey() const { return appKey_; }
  bool isWebAuthorizationAllowed(int platformType) const { return webAuthorization_.count(platformType) > 0; }
  // Replaces the rule of which addresses are taken; null restores it.
  void setTakesURL(std::function<bool(const std::string& url)> rule) { takesURL_ = std::move(rule); }

 private:
  bool takes(const std::string& url) const;

  std::string appKey_;
  std::set<std::string> callbackSchemes_;
  std::set<int> webAuthorization_;
  std::function<bool(const std::string&)> takesURL_;
};

}  // namespace plat
