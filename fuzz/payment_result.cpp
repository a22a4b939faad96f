// libFuzzer target: the reading of what a payment app sends back, from the callback address (or the result
// dictionary) to the outcome the payment facade acts on. Whatever the bytes, reading never crashes, and a success is
// only ever read from the exact answers: an Alipay "resultStatus" of exactly "9000", a WeChat "ret" of exactly "0".

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/foundation/BoundedJson.h"
#include "platform/foundation/Url.h"
#include "platform/standins/alipay/AlipayService.h"
#include "platform/standins/wechat/WeChatApi.h"
#include "wallet/PayAnswer.h"

namespace {

void alipaySuccessMustBeExact(const nlohmann::json& result) {
  if (wallet::readAlipayResult(result).outcome != wallet::PayOutcome::Success) return;
  const auto status = result.find("resultStatus");
  if (status == result.end() || !status->is_string() || status->get<std::string>() != "9000") __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  // As the query of the Alipay app's result address, and as a result dictionary of its own.
  alipaySuccessMustBeExact(plat::AlipayService::resultOf("zavuzededuduro://safepay/?" + text));
  nlohmann::json dictionary;
  if (plat::parseBoundedJson(text, dictionary) == plat::JsonRefusal::None) alipaySuccessMustBeExact(dictionary);

  // As the query of the WeChat app's payment reply.
  const auto answer = wallet::readWeChatResp(plat::WeChatApi::payResp(text));
  if (answer.outcome == wallet::PayOutcome::Success && plat::queryValue(text, "ret") != "0") __builtin_trap();
  return 0;
}
