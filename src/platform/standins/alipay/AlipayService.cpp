#include "platform/standins/alipay/AlipayService.h"

#include <nlohmann/json.hpp>
#include <utility>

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
  openPayment_ = completion;
  openOrder_ = orderString;
}

void AlipayService::processOrderWithPaymentResult(const std::string& resultUrl, const Completion& completion) {
  record("processOrderWithPaymentResult", resultUrl);
  nlohmann::json result = result_ ? *result_ : resultOf(resultUrl);
  // The app returned: the open payment hears the outcome, once, after the merchant was told of a payment.
  Completion target = openPayment_ ? std::move(openPayment_) : completion;
  const std::string order = std::exchange(openOrder_, std::string());
  openPayment_ = nullptr;
  tellMerchant(order, result, [target, result] {
    if (target) target(result);
  });
}

void AlipayService::tellMerchant(const std::string& orderString, const nlohmann::json& result,
                                 std::function<void()> then) const {
  const auto status = result.find("resultStatus");
  const bool paid = status != result.end() && status->is_string() && status->get_ref<const std::string&>() == "9000";
  const auto order = paid && !orderString.empty() ? orderFields(orderString) : std::nullopt;
  if (!order || !order->count("notify_url") || !order->count("out_trade_no") || !order->count("total_fee")) {
    then();
    return;
  }
  sendPaymentNotice(order->at("notify_url"),
                    {{"out_trade_no", order->at("out_trade_no")},
                     {"total_fee", order->at("total_fee")},
                     {"trade_status", "TRADE_SUCCESS"},
                     {"sign_type", "HMAC-SHA256"}},
                    Application::current().settings().string("vendor.alipay.noticeKey"), std::move(then));
}

std::optional<std::map<std::string, std::string>> AlipayService::orderFields(const std::string& orderString) {
  std::map<std::string, std::string> fields;
  size_t at = 0;
  while (at < orderString.size()) {
    const size_t equals = orderString.find('=', at);
    if (equals == std::string::npos || equals + 1 >= orderString.size() || orderString[equals + 1] != '"') {
      return std::nullopt;
    }
    const size_t close = orderString.find('"', equals + 2);
    if (close == std::string::npos) return std::nullopt;
    fields[orderString.substr(at, equals - at)] = orderString.substr(equals + 2, close - equals - 2);
    at = close + 1;
    if (at < orderString.size()) {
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
