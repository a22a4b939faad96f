/*
 * Turns the raw answers of the Alipay and WeChat libraries into one PayAnswer. The outcome stays
 * Failure unless a known code matches, the message is kept for reporting, and for Alipay the order
 * is read from the returned order text.
 */
#include "wallet/PayAnswer.h"

#include <nlohmann/json.hpp>
#include <string_view>

namespace wallet {

namespace {

constexpr std::string_view kOrderKey = "out_trade_no";

// The order that an order text of `key="value"` pairs joined by "&" names.
std::optional<std::string> orderNamedIn(std::string_view text) {
  // Stays empty when no pair carries the key.
  std::optional<std::string> order;
  while (!text.empty()) {
    const size_t end = text.find('&');
    std::string_view pair = text.substr(0, end);
    // After the last '&' the rest becomes empty and the loop ends; a pair without '=' is skipped.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    const size_t equals = pair.find('=');
    if (equals == std::string_view::npos || pair.substr(0, equals) != kOrderKey) continue;
    std::string_view value = pair.substr(equals + 1);
    // Surrounding double quotes are dropped, so out_trade_no="A1" gives A1; a lone quote
    // character, of size 1, is kept.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    // Two pairs that name different orders give an empty string, which matches no open order. A
    // repeat of the same value is harmless.
    if (order && *order != value) return std::string();
    order = std::string(value);
  }
  return order;
}

}  // namespace

PayAnswer readAlipayResult(const nlohmann::json& resultDic) {
  PayAnswer answer;
  // Anything but a JSON object gives Failure with no order and no message.
  if (!resultDic.is_object()) return answer;
  const auto status = resultDic.find("resultStatus");
  if (status != resultDic.end() && status->is_string()) {
    const auto& text = status->get_ref<const std::string&>();
    if (text == "9000") answer.outcome = PayOutcome::Success;
    if (text == "6001") answer.outcome = PayOutcome::Cancel;
  }
  const auto memo = resultDic.find("memo");
  if (memo != resultDic.end() && memo->is_string()) answer.message = memo->get<std::string>();
  const auto result = resultDic.find("result");
  if (result != resultDic.end() && result->is_string()) {
    answer.order = orderNamedIn(result->get_ref<const std::string&>());
  }
  return answer;
}

PayAnswer readWeChatResp(const plat::WeChatResp& resp) {
  PayAnswer answer;
  // A success carries no order and no message.
  if (resp.errCode == 0) {
    answer.outcome = PayOutcome::Success;
    return answer;
  }
  if (resp.errCode == plat::WeChatApi::kErrCodeUserCancel) answer.outcome = PayOutcome::Cancel;
  answer.message = "支付结果：失败！retcode = " + std::to_string(resp.errCode) + ", retstr = " + resp.errStr;
  return answer;
}

}  // namespace wallet
