#include "platform/standins/alipay/AlipayService.h"

#include <nlohmann/json.hpp>

#include "platform/foundation/Application.h"
#include "platform/foundation/Url.h"

namespace plat {

AlipayService& AlipayService::shared() { return *Application::current().single<AlipayService>(); }

AlipayService::~AlipayService() = default;

void AlipayService::processOrderWithPaymentResult(const std::string& resultUrl, const Completion& completion) {
  record("processOrderWithPaymentResult", resultUrl);
  nlohmann::json result = nlohmann::json::object();
  if (result_) {
    result = *result_;
  } else if (auto parts = parseUrl(resultUrl)) {
    auto fromQuery = nlohmann::json::parse(percentDecode(parts->query), nullptr, false);
    if (fromQuery.is_object()) result = std::move(fromQuery);
  }
  if (completion) completion(result);
}

void AlipayService::setPaymentResult(const nlohmann::json& result) {
  if (result.is_null()) {
    result_.reset();
  } else {
    result_ = std::make_unique<nlohmann::json>(result);
  }
}

}  // namespace plat
