#include "platform/standins/alipay/AlipayService.h"

#include <nlohmann/json.hpp>

#include "platform/foundation/Application.h"

namespace plat {

AlipayService& AlipayService::shared() { return *Application::current().single<AlipayService>(); }

AlipayService::~AlipayService() = default;

void AlipayService::payOrder(const std::string& orderString, const std::string& fromScheme,
                             const Completion& completion) {
  record("payOrder", orderString);
  record("payOrderScheme", fromScheme);
  openPayment_ = completion;
}

void AlipayService::processOrderWithPaymentResult(const std::string& resultUrl, const Completion& completion) {
  record("processOrderWithPaymentResult", resultUrl);
  nlohmann::json result = result_ ? *result_ : resultOf(resultUrl);
  // The app returned: the open payment hears the outcome, once.
  Completion target = openPayment_ ? std::move(openPayment_) : completion;
  openPayment_ = nullptr;
  if (target) target(result);
}

void AlipayService::setPaymentResult(const nlohmann::json& result) {
  if (result.is_null()) {
    result_.reset();
  } else {
    result_ = std::make_unique<nlohmann::json>(result);
  }
}

}  // namespace plat
