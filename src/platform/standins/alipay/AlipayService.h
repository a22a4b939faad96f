#pragma once
// The Alipay payment library's stand-in. Paying an order text records it and keeps the payment open until the
// Alipay app "returns": the result address the app sends back (host "safepay") is processed and its result
// dictionary ("resultStatus", "memo", "result") handed to the open payment's completion, else to the completion of
// the processing call, before the call returns. The result is what the test or the simulator set, else the
// address's query when it is a JSON object, else an empty dictionary. A result that says the open payment was paid
// ("resultStatus" "9000") is first told to the merchant's server as Alipay's server does, at the order text's
// "notify_url" and signed with the setting "vendor.alipay.noticeKey" (PaymentNotice.h; nothing is sent without
// either), naming its "out_trade_no" and "total_fee". Every call is recorded. One per application context; main
// thread only.

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/standins/CallRecorder.h"

namespace plat {

class AlipayService : public CallRecorder {
 public:
  using Completion = std::function<void(const nlohmann::json& resultDic)>;

  static AlipayService& shared();
  ~AlipayService();

  // Opens the Alipay app with the signed order text; `completion` hears the outcome when the app returns. A new
  // payment replaces one still open.
  void payOrder(const std::string& orderString, const std::string& fromScheme, const Completion& completion);
  void processOrderWithPaymentResult(const std::string& resultUrl, const Completion& completion);
  // The result dictionary a result address stands for: its query when that is a JSON object, else an empty one.
  static nlohmann::json resultOf(const std::string& resultUrl);

  // The "key"="value" pairs of a signed order text, by key; nothing when it is not such a text.
  static std::optional<std::map<std::string, std::string>> orderFields(const std::string& orderString);

  // For tests and the simulator. A null result restores the default.
  void setPaymentResult(const nlohmann::json& result);
  bool hasOpenPayment() const { return static_cast<bool>(openPayment_); }

 private:
  void tellMerchant(const nlohmann::json& result) const;

  std::unique_ptr<nlohmann::json> result_;
  Completion openPayment_;
  // The order text of the open payment.
  std::string openOrder_;
};

}  // namespace plat
