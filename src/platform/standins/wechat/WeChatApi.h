#pragma once
// The WeChat library's stand-in: the application's registration, whether the WeChat app is installed, the pay
// requests sent to it and the callback addresses it sends back. An address whose scheme is the registered app id is
// taken; one with the host "pay" is handed to the receiver as a payment reply whose error code is the address's
// "ret" value when that is a decimal number written plainly (the common error -1 when it is missing or anything else)
// and whose error text is its "errStr" value. A payment reply that says the last pay request sent was paid (error code
// 0) is first told to the merchant's server as WeChat's server does, at the setting "vendor.wechat.notifyUrl" and
// signed with "vendor.wechat.noticeKey" (PaymentNotice.h; nothing is sent without either), naming the request's
// "prepay_id"; each request is told of once. What it takes and whether the app is installed can be set by the test
// or the simulator. Every call is recorded. One per application context; main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/standins/CallRecorder.h"

namespace plat {

struct WeChatReq {
  int type = 0;
  std::string openId;
};

struct WeChatResp {
  enum class Kind { Base, Pay };
  Kind kind = Kind::Base;
  int errCode = 0;  // 0 success, -1 failure, -2 cancelled by the user
  std::string errStr;
  std::string returnKey;
};

// A payment the WeChat app is asked to make, as the server's prepay order gives it.
struct WeChatPayReq {
  std::string openID;  // the app id
  std::string partnerId;
  std::string prepayId;
  std::string nonceStr;
  uint32_t timeStamp = 0;
  std::string package;
  std::string sign;
};

// The receiver of what the WeChat app sends back; both operations may be left unanswered.
class WeChatApiDelegate {
 public:
  virtual ~WeChatApiDelegate() = default;
  virtual void onReq(const WeChatReq& /*req*/) {}
  virtual void onResp(const WeChatResp& /*resp*/) {}
};

class WeChatApi : public CallRecorder {
 public:
  static WeChatApi& shared();

  bool registerApp(const std::string& appId);
  bool isWXAppInstalled() const { return installed_; }
  // Opens the WeChat app with the pay request; false when it is not installed.
  bool sendReq(const WeChatPayReq& req);
  // True when the library takes the address; a payment reply goes to the receiver before it returns.
  bool handleOpenURL(const std::string& url, WeChatApiDelegate* receiver);
  // The payment reply that a callback address's query stands for.
  static WeChatResp payResp(std::string_view query);

  static constexpr int kErrCodeCommon = -1;
  static constexpr int kErrCodeUserCancel = -2;

  // For tests and the simulator.
  const std::string& registeredAppId() const { return appId_; }
  void setInstalled(bool installed) { installed_ = installed; }
  const std::vector<WeChatPayReq>& payRequests() const { return payRequests_; }
  // Replaces the rule of which addresses are taken; null restores it.
  void setTakesURL(std::function<bool(const std::string& url)> rule) { takesURL_ = std::move(rule); }

 private:
  std::string appId_;
  std::function<bool(const std::string&)> takesURL_;
  std::vector<WeChatPayReq> payRequests_;
  // The prepay order of the request the app holds, until a payment reply comes back.
  std::string openPrepayId_;
  bool installed_ = true;
};

}  // namespace plat
