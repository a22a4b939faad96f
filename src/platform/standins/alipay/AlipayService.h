#pragma once
// The Alipay payment library's stand-in, as far as the callback addresses go: the result address the Alipay app
// sends back (host "safepay") is processed and its result dictionary ("resultStatus", "memo", "result") handed to
// the completion before the call returns. The result is what the test or the simulator set, else the address's
// query when it is a JSON object, else an empty dictionary. Every call is recorded. One per application context;
// main thread only.

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/standins/CallRecorder.h"

namespace plat {

class AlipayService : public CallRecorder {
 public:
  using Completion = std::function<void(const nlohmann::json& resultDic)>;

  static AlipayService& shared();
  ~AlipayService();

  void processOrderWithPaymentResult(const std::string& resultUrl, const Completion& completion);

  // For tests and the simulator. A null result restores the default.
  void setPaymentResult(const nlohmann::json& result);

 private:
  std::unique_ptr<nlohmann::json> result_;
};

}  // namespace plat
