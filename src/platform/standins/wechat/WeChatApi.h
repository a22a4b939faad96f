#pragma once
// The WeChat library's stand-in: the application's registration and the callback addresses the WeChat app sends
// back. An address whose scheme is the registered app id is taken; one with the host "pay" is handed to the
// receiver as a payment reply whose error code is the address's "ret" value (0 when missing). What it takes can be
// set by the test or the simulator. Every call is recorded. One per application context; main thread only.

#include <functional>
#include <string>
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
  // True when the library takes the address; a payment reply goes to the receiver before it returns.
  bool handleOpenURL(const std::string& url, WeChatApiDelegate* receiver);

  // For tests and the simulator.
  const std::string& registeredAppId() const { return appId_; }
  // Replaces the rule of which addresses are taken; null restores it.
  void setTakesURL(std::function<bool(const std::string& url)> rule) { takesURL_ = std::move(rule); }

 private:
  std::string appId_;
  std::function<bool(const std::string&)> takesURL_;
};

}  // namespace plat
