#include "platform/standins/wechat/WeChatApi.h"

#include <algorithm>
#include <cctype>

#include "platform/foundation/Application.h"
#include "platform/foundation/Ascii.h"
#include "platform/foundation/TextValue.h"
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
  if (receiver && parts && parts->host == "pay") {
    WeChatResp resp;
    resp.kind = WeChatResp::Kind::Pay;
    if (auto ret = queryValue(parts->query, "ret")) resp.errCode = textIntValue(*ret);
    if (auto key = queryValue(parts->query, "returnKey")) resp.returnKey = *key;
    if (auto text = queryValue(parts->query, "errStr")) resp.errStr = *text;
    receiver->onResp(resp);
  }
  return true;
}

}  // namespace plat
