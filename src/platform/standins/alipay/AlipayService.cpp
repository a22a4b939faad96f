/*
 * Stands in for the Alipay library: payOrder stores the order text and completion as the open
 * payment, and processOrderWithPaymentResult later settles it. It first lets tellMerchant notify
 * the merchant's server of a paid order, then hands the result dictionary to exactly one
 * completion. orderFields parses the quoted key=value order text from which tellMerchant takes the
 * notice address, order number and amount.
 */
#include "platform/standins/alipay/AlipayService.h"

#include <nlohmann/json.hpp>

#include "platform/foundation/Application.h"
#include "platform/foundation/Settings.h"
#include "platform/standins/PaymentNotice.h"

namespace plat {

AlipayService& AlipayService::shared() { return *Application::current().single<AlipayService>(); }

AlipayService::~AlipayService() = default;

void AlipayService::payOrder(const std::string& orderString, const std::string& fromScheme,
                             const Completion& completion) {
  record("payOrder", orderString);
  record("payOrderScheme", fromScheme);
  // A second payOrder overwrites both fields, so the earlier completion is never called.
  openPayment_ = completion;
  openOrder_ = orderString;
}

void AlipayService::processOrderWithPaymentResult(const std::string& resultUrl, const Completion& completion) {
  record("processOrderWithPaymentResult", resultUrl);
  // A result set through setPaymentResult takes precedence over the one read from the address.
  nlohmann::json result = result_ ? *result_ : resultOf(resultUrl);
  // tellMerchant reads openOrder_, so it must run before that field is cleared below.
  if (!openOrder_.empty()) tellMerchant(result);
  // The app returned: the open payment hears the outcome, once.
  Completion target = openPayment_ ? std::move(openPayment_) : completion;
  // The open payment is cleared before the completion runs, so a completion that calls payOrder
  // opens a new payment that stays open.
  openPayment_ = nullptr;
  openOrder_.clear();
  if (target) target(result);
}

void AlipayService::tellMerchant(const nlohmann::json& result) const {
  const auto status = result.find("resultStatus");
  if (status == result.end() || !status->is_string() || status->get_ref<const std::string&>() != "9000") return;
  const auto order = orderFields(openOrder_);
  if (!order || !order->count("notify_url") || !order->count("out_trade_no") || !order->count("total_fee")) return;
  sendPaymentNotice(order->at("notify_url"),
                    {{"out_trade_no", order->at("out_trade_no")},
                     {"total_fee", order->at("total_fee")},
                     {"trade_status", "TRADE_SUCCESS"},
                     {"sign_type", "HMAC-SHA256"}},
                    Application::current().settings().string("vendor.alipay.noticeKey"));
}

// Example: a="1"&b="2" gives {a: 1, b: 2}. An empty text gives an empty map rather than nothing, a
// repeated key keeps its last value, and a value can never hold a quote.
std::optional<std::map<std::string, std::string>> AlipayService::orderFields(const std::string& orderString) {
  std::map<std::string, std::string> fields;
  size_t at = 0;
  while (at < orderString.size()) {
    const size_t equals = orderString.find('=', at);
    // Each pair needs a quote right after the equals sign; a="" still passes, because the closing
    // quote is searched from equals + 2 and yields an empty value.
    if (equals == std::string::npos || equals + 1 >= orderString.size() || orderString[equals + 1] != '"') {
      return std::nullopt;
    }
    const size_t close = orderString.find('"', equals + 2);
    if (close == std::string::npos) return std::nullopt;
    fields[orderString.substr(at, equals - at)] = orderString.substr(equals + 2, close - equals - 2);
    at = close + 1;
    if (at < orderString.size()) {
      // Pairs must be joined by a single ampersand; a trailing ampersand leaves at equal to the
      // size, so the loop ends and the fields are returned.
      if (orderString[at] != '&') return std::nullopt;
      ++at;
    }
  }
  return fields;
}

void AlipayService::setPaymentResult(const nlohmann::json& result) {
  if (result.is_null()) {
    result_.reset();
  } else {
    result_ = std::make_unique<nlohmann::json>(result);
  }
}

}  // namespace plat
