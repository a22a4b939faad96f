/*
 * Each connect call adds its platform's callback schemes to a set and records its arguments as
 * JSON, leaving any secret out of the record. Both handleOpenURL overloads record what they were
 * given, then ask takes whether the address is one of those schemes. A rule set through
 * setTakesURL is asked instead of the scheme set. registerApp, allowWebAuthorization and
 * cancelAuthWithType only store state or record.
 */
#include "platform/standins/share/SocialShare.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "platform/foundation/Application.h"
#include "platform/foundation/Ascii.h"
#include "platform/foundation/Url.h"

namespace plat {

namespace {

// The QQ app calls back on "QQ" and the app id as eight hexadecimal digits.
std::string qqHexScheme(const std::string& appId) {
  char buffer[32];
  // The id is read as a decimal number and written as eight zero-padded hex digits: "100" gives
  // "qq00000064".
  std::snprintf(buffer, sizeof buffer, "qq%08lx", std::strtoul(appId.c_str(), nullptr, 10));
  return buffer;
}

}  // namespace

SocialShare& SocialShare::shared() { return *Application::current().single<SocialShare>(); }

void SocialShare::registerApp(const std::string& appKey) {
  appKey_ = appKey;
  record("registerApp", appKey);
}

// The Weibo scheme is "wb" followed by the key, passed through asciiLower, unlike the QQ schemes,
// which keep the id as given.
void SocialShare::connectSinaWeibo(const std::string& appKey, const std::string& /*appSecret*/,
                                   const std::string& redirectUri) {
  // The secret is the operator's: it is kept out of the record.
  callbackSchemes_.insert(asciiLower("wb" + appKey));
  record("connectSinaWeibo", nlohmann::json{{"appKey", appKey}, {"redirectUri", redirectUri}}.dump());
}

// QZone registers the same two schemes as connectQQ, so connecting either one makes QQ callbacks
// taken; a repeat connect adds no duplicate to the set.
void SocialShare::connectQZone(const std::string& appKey, const std::string& /*appSecret*/) {
  callbackSchemes_.insert("tencent" + appKey);
  callbackSchemes_.insert(qqHexScheme(appKey));
  record("connectQZone", nlohmann::json{{"appKey", appKey}}.dump());
}

void SocialShare::connectWeChat(const std::string& appId, const std::string& /*appSecret*/) {
  // The WeChat scheme is the app id itself, passed through asciiLower, with no prefix.
  callbackSchemes_.insert(asciiLower(appId));
  record("connectWeChat", nlohmann::json{{"appId", appId}}.dump());
}

// withLogin changes only the record; the same two schemes are registered either way.
void SocialShare::connectQQ(const std::string& appId, bool withLogin) {
  callbackSchemes_.insert("tencent" + appId);
  callbackSchemes_.insert(qqHexScheme(appId));
  record("connectQQ", nlohmann::json{{"appId", appId}, {"withLogin", withLogin}}.dump());
}

// The record is written on both branches, even when disallowing a platform never allowed, where
// erase does nothing.
void SocialShare::allowWebAuthorization(int platformType, bool allow) {
  if (allow) {
    webAuthorization_.insert(platformType);
  } else {
    webAuthorization_.erase(platformType);
  }
  record("allowWebAuthorization", nlohmann::json{{"platformType", platformType}, {"allow", allow}}.dump());
}

// The receiver is only noted as present or absent in the record, never called; the annotation is
// nested in the record as given.
bool SocialShare::handleOpenURL(const std::string& url, const std::string& sourceApplication,
                                const nlohmann::json& annotation, WeChatApiDelegate* weChatReceiver) {
  record("handleOpenURL", nlohmann::json{{"url", url},
                                         {"sourceApplication", sourceApplication},
                                         {"annotation", annotation},
                                         {"weChatReceiver", weChatReceiver != nullptr}}
                              .dump());
  return takes(url);
}

bool SocialShare::handleOpenURL(const std::string& url, WeChatApiDelegate* weChatReceiver) {
  record("handleOpenURL", nlohmann::json{{"url", url}, {"weChatReceiver", weChatReceiver != nullptr}}.dump());
  return takes(url);
}

// Only recorded: nothing here holds an authorisation to withdraw.
void SocialShare::cancelAuthWithType(int platformType) { record("cancelAuthWithType", std::to_string(platformType)); }

bool SocialShare::takes(const std::string& url) const {
  if (takesURL_) return takesURL_(url);
  auto parts = parseUrl(url);
  return parts && callbackSchemes_.count(parts->scheme) > 0;
}

}  // namespace plat
