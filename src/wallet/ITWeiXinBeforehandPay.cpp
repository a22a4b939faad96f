/*
 * Binds each wire key of the WeChat prepay order to the member of the same name, in one table
 * built once on the first call and shared by later calls.
 */
#include "wallet/ITWeiXinBeforehandPay.h"

#include "net/ITModelTable.h"

const ITModelTable& ITWeiXinBeforehandPay::table() {
  using T = ITWeiXinBeforehandPay;
  static const auto table = ITModelTable::of<T>(
      field("sign", &T::sign), field("timestamp", &T::timestamp), field("partnerid", &T::partnerid),
      field("noncestr", &T::noncestr), field("returnCode", &T::returnCode), field("prepayid", &T::prepayid),
      field("returnMsg", &T::returnMsg), field("packages", &T::packages), field("appid", &T::appid));
  return table;
}
