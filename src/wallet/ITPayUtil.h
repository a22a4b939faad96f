#pragma once
// The payment facade's single instance, as far as start-up needs it: the receiver of what the WeChat app sends
// back. The payments themselves come with the wallet pages. One per application context; main thread.

#include <memory>

#include "platform/standins/wechat/WeChatApi.h"

class ITPayUtil : public plat::WeChatApiDelegate {
 public:
  static std::shared_ptr<ITPayUtil> shareInstance();

  void onReq(const plat::WeChatReq& req) override;
  void onResp(const plat::WeChatResp& resp) override;

 private:
  ITPayUtil() = default;
};
