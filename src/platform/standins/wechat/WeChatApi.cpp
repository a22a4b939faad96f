/*
 * Stands in for the WeChat library: registerApp and sendReq store what the app hands over, and
 * handleOpenURL decides whether a callback address is its own, turns a "pay" address into a reply
 * through payResp, and reports a paid request to the merchant's server before the receiver hears
 * of it.
 */
#include "platform/standins/wechat/WeChatApi.h"

#include <cctype>
#include <utility>

#include "platform/foundation/Application.h"
#include "platform/foundation/Ascii.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Url.h"
#include "platform/standins/PaymentNotice.h"

namespace plat {

WeChatApi& WeChatApi::shared() { return *Application::current().single<WeChatApi>(); }

bool WeChatApi::registerApp(const std::string& appId) {
  appId_ = appId;
  record("registerApp", appId);
  return true;
}

bool WeChatApi::sendReq(const WeChatPayReq& req) {
  record("sendReq", req.prepayId);
  // The request is recorded even when WeChat is not installed, but only an installed app keeps it
  // and makes it the open one, replacing any earlier open request.
  if (!installed_) return false;
  payRequests_.push_back(req);
  openPrepayId_ = req.prepayId;
  return true;
}

bool WeChatApi::handleOpenURL(const std::string& url, WeChatApiDelegate* receiver) {
  record("handleOpenURL", url);
  auto parts = parseUrl(url);
  bool taken = takesURL_ ? takesURL_(url) : (parts && !appId_.empty() && parts->scheme == asciiLower(appId_));
  if (!taken) return false;
  // Other taken addresses, including an unreadable one accepted by a custom rule, return true with
  // no reply.
  if (!parts || parts->host != "pay") return true;
  const WeChatResp resp = payResp(parts->query);
  // The open request is cleared on any pay reply, failed or cancelled too, so a later success
  // cannot report it again.
  const std::string paid = std::exchange(openPrepayId_, std::string());
  if (resp.errCode == 0 && !paid.empty()) {
    const Settings& settings = Application::current().settings();
    sendPaymentNotice(settings.string("vendor.wechat.notifyUrl"), {{"prepay_id", paid}, {"result_code", "SUCCESS"}},
                      settings.string("vendor.wechat.noticeKey"));
  }
  if (receiver) receiver->onResp(resp);
  return true;
}

}  // namespace plat
