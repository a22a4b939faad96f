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

  static constexpr auto fields() {
    using T = ITWeiXinBeforehandPay;
    return std::tuple{
        field("sign", &T::sign),           field("timestamp", &T::timestamp),   field("partnerid", &T::partnerid),
        field("noncestr", &T::noncestr),   field("returnCode", &T::returnCode), field("prepayid", &T::prepayid),
        field("returnMsg", &T::returnMsg), field("packages", &T::packages),     field("appid", &T::appid)};
  }
};
