#pragma once
// How the client reads what a payment app answers: only an exact success counts as paid, the user's cancel is told
// apart from every other failure, and the order the answer names (when it names one) is kept for comparison with the
// order that is open. Pure functions of their arguments; any thread.

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "platform/standins/wechat/WeChatApi.h"

namespace wallet {

enum class PayOutcome { Success, Cancel, Failure };

struct PayAnswer {
  PayOutcome outcome = PayOutcome::Failure;
  // The order the answer is about; none when it names none, empty when it names several.
  std::optional<std::string> order;
  // What the app said, for the delegate's failure report.
  std::string message;
};

// The Alipay library's result dictionary: "resultStatus" exactly the text "9000" is a success, exactly "6001" the
// user's cancel; the order is the "out_trade_no" of the signed order text that "result" returns.
PayAnswer readAlipayResult(const nlohmann::json& resultDic);
// The WeChat library's payment reply: error code 0 is a success, -2 the user's cancel.
PayAnswer readWeChatResp(const plat::WeChatResp& resp);

}  // namespace wallet
