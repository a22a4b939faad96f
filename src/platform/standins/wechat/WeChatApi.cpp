#include "platform/standins/wechat/WeChatApi.h"

#include <cctype>

#include "platform/foundation/Application.h"
#include "platform/foundation/Ascii.h"
#include "platform/foundation/Url.h"

namespace plat {

WeChatApi& WeChatApi::shared() { return *Application::current().single<WeChatApi>(); }

bool WeChatApi::registerApp(const std::string& appId) {
  appId_ = appId;
  record("registerApp", appId);
  return true;
}

bool WeChatApi::sendReq(const WeChatPayReq& req) {
  record("sendReq", req.prepayId);
  if (!installed_) return false;
  payRequests_.push_back(req);
  return true;
}

bool WeChatApi::handleOpenURL(const std::string& url, WeChatApiDelegate* receiver) {
  record("handleOpenURL", url);
  auto parts = parseUrl(url);
  bool taken = takesURL_ ? takesURL_(url) : (parts && !appId_.empty() && parts->scheme == asciiLower(appId_));
  if (!taken) return false;
  if (receiver && parts && parts->host == "pay") receiver->onResp(payResp(parts->query));
  return true;
}

}  // namespace plat
