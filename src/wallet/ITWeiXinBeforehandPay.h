#pragma once
// The WeChat Pay prepay order the server made for a charge order; usable when `returnCode` is "SUCCESS".
// `timestamp` is a whole number as decimal text.

#include <string>

#include "net/ITBaseModel.h"

struct ITWeiXinBeforehandPay : ITBaseModel {
  std::string sign;
  std::string timestamp;
  std::string partnerid;
  std::string noncestr;
  std::string returnCode;
  std::string prepayid;
  std::string returnMsg;
  std::string packages;
  std::string appid;

  static const ITModelTable& table();
};
