// The reading of a payment reply's address, apart from the library's state so that it can be fuzzed on its own.
#include <string>
#include <string_view>

#include "platform/foundation/TextValue.h"
#include "platform/foundation/Url.h"
#include "platform/standins/wechat/WeChatApi.h"

namespace plat {

WeChatResp WeChatApi::payResp(std::string_view query) {
  WeChatResp resp;
  resp.kind = WeChatResp::Kind::Pay;
  resp.errCode = kErrCodeCommon;
  if (auto ret = queryValue(query, "ret")) {
    // Only a number written plainly is a code: "", " 0", "0x0", "+0" or "00" would otherwise read as success.
    const int32_t code = textIntValue(*ret);
    if (*ret == std::to_string(code)) resp.errCode = code;
  }
  if (auto key = queryValue(query, "returnKey")) resp.returnKey = *key;
  if (auto text = queryValue(query, "errStr")) resp.errStr = *text;
  return resp;
}

}  // namespace plat
