#include "wallet/ITPayUtil.h"

#include <string>

#include "platform/foundation/Application.h"
#include "platform/foundation/Log.h"

std::shared_ptr<ITPayUtil> ITPayUtil::shareInstance() {
  return plat::Application::current().single<ITPayUtil>([] { return std::shared_ptr<ITPayUtil>(new ITPayUtil()); });
}

void ITPayUtil::onReq(const plat::WeChatReq&) {}

void ITPayUtil::onResp(const plat::WeChatResp& resp) { IT_LOG("WeChat reply errCode=" + std::to_string(resp.errCode)); }
