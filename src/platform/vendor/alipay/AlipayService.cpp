/*
 * Stands in for the payment service. Each call is recorded in calls_.
 * processOrderWithPaymentResult answers its completion at once with the result set by
 * setPaymentResult, or else with a JSON object read from the percent-decoded query of the result
 * URL, or else an empty object.
 */
#include "platform/vendor/alipay/AlipayService.h"

#include <nlohmann/json.hpp>

#include "platform/foundation/Application.h"
#include "platform/foundation/BoundedJson.h"
#include "platform/foundation/Url.h"

namespace plat {

AlipayService& AlipayService::shared() { return *Application::current().single<AlipayService>(); }

AlipayService::~AlipayService() = default;

void AlipayService::processOrderWithPaymentResult(const std::string& resultUrl, const Completion& completion) {
  calls_.push_back({"processOrderWithPaymentResult", resultUrl});
  nlohmann::json result = nlohmann::json::object();
  if (result_) {
    result = *result_;
  } else if (auto parts = parseUrl(resultUrl)) {
    nlohmann::json fromQuery;
    // A query that is refused or isn't a JSON object leaves the result an empty object.
    if (parseBoundedJson(percentDecode(parts->query), fromQuery) == JsonRefusal::None && fromQuery.is_object()) {
      result = std::move(fromQuery);
    }
  }
  if (completion) completion(result);
}

void AlipayService::setPaymentResult(const nlohmann::json& result) {
  // A null value clears the preset, so later calls fall back to the URL's query.
  if (result.is_null()) {
    result_.reset();
  } else {
    result_ = std::make_unique<nlohmann::json>(result);
  }
}

// Returns the calls with exactly this operation name, in the order they were made.
std::vector<VendorCall> AlipayService::calls(const std::string& operation) const {
  std::vector<VendorCall> matching;
  for (const auto& call : calls_) {
    if (call.operation == operation) matching.push_back(call);
  }
  return matching;
}

}  // namespace plat
