#include "platform/standins/PaymentNotice.h"

#include <chrono>
#include <optional>
#include <utility>

#include "platform/foundation/Crypto.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/HttpTransfer.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Url.h"

namespace plat {

namespace {

// The merchant's server is a loopback call away in the demo; one that does not answer soon never holds the return.
constexpr std::chrono::seconds kConnectTimeout{2};
constexpr std::chrono::seconds kNoticeTimeout{5};

}  // namespace

void sendPaymentNotice(const std::string& url, const std::map<std::string, std::string>& fields, const std::string& key,
                       std::function<void()> then) {
  const auto sign = url.empty() || key.empty() ? std::nullopt : [&] {
    std::string signedText;
    for (const auto& [name, value] : fields) {
      if (name == "sign" || name == "sign_type") continue;
      if (!signedText.empty()) signedText += "&";
      signedText += name + "=" + value;
    }
    return hmacSha256Hex(key, signedText);
  }();
  if (!sign) {
    if (then) then();
    return;
  }
  std::string body;
  auto withSign = fields;
  withSign["sign"] = *sign;
  for (const auto& [name, value] : withSign) {
    if (!body.empty()) body += "&";
    appendPercentEncoded(body, name);
    body += "=";
    appendPercentEncoded(body, value);
  }
  HttpRequest request;
  request.method = "POST";
  request.url = url;
  request.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
  request.body = std::move(body);
  request.options.connectTimeout = kConnectTimeout;
  request.options.timeout = kNoticeTimeout;
  request.options.bodyLimit = 4096;
  // The provider's server is another machine: its exchange runs off the main thread, and the return waits for it.
  dispatch::global([request = std::move(request), then = std::move(then)] {
    const HttpResponse reply = httpTransfer(request);
    const bool taken = reply.completed && reply.status == 200 && reply.body == "success";
    const std::string cause = failureCause(reply);
    IT_LOG("payment notice to " + request.url +
           (taken ? " taken" : " not taken: " + (cause.empty() ? "refused" : cause)));
    dispatch::main(then ? then : [] {});
  });
}

}  // namespace plat
