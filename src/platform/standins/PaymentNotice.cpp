#include "platform/standins/PaymentNotice.h"

#include <chrono>
#include <future>

#include "platform/foundation/Crypto.h"
#include "platform/foundation/HttpTransfer.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Url.h"

namespace plat {

namespace {

// The merchant's server is a loopback call away in the demo; one that does not answer soon never holds the return.
constexpr std::chrono::seconds kConnectTimeout{2};
constexpr std::chrono::seconds kNoticeTimeout{5};

}  // namespace

bool sendPaymentNotice(const std::string& url, const std::map<std::string, std::string>& fields,
                       const std::string& key) {
  if (url.empty() || key.empty()) return false;
  std::string signedText, body;
  for (const auto& [name, value] : fields) {
    if (name == "sign" || name == "sign_type") continue;
    if (!signedText.empty()) signedText += "&";
    signedText += name + "=" + value;
  }
  const auto sign = hmacSha256Hex(key, signedText);
  if (!sign) return false;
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
  // The provider's server is another machine: its exchange runs off the main thread, which waits for its end.
  const HttpResponse reply = std::async(std::launch::async, [&request] { return httpTransfer(request); }).get();
  const bool taken = reply.completed && reply.status == 200 && reply.body == "success";
  const std::string cause = failureCause(reply);
  IT_LOG("payment notice to " + url + (taken ? " taken" : " not taken: " + (cause.empty() ? "refused" : cause)));
  return taken;
}

}  // namespace plat
