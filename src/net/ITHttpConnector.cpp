#include "net/ITHttpConnector.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "net/ITNotificationManager.h"
#include "net/RequestText.h"
#include "net/TextChecks.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/BoundedJson.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/HttpTransfer.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Url.h"
#include "platform/foundation/Utf.h"

using Json = nlohmann::json;

namespace {

constexpr std::string_view kErrorReply = R"({"code":"CUSTOM_SERVER_ERROR","msg":"网络不给力噢！"})";
constexpr std::string_view kCustomServerError = "CUSTOM_SERVER_ERROR";
// A service reply larger than this is refused before it is kept whole.
constexpr int kDefaultReplyLimit = 4 * 1024 * 1024;

size_t replyLimit() {
  return static_cast<size_t>(
      std::max(1, plat::Application::current().settings().integer("net.replyLimitBytes", kDefaultReplyLimit)));
}

plat::JsonLimits replyLimits() {
  plat::JsonLimits limits;
  limits.maxBytes = replyLimit();
  return limits;
}

plat::HttpOptions callOptions(plat::TransferKind kind = plat::TransferKind::ServiceCall) {
  plat::HttpOptions options;
  options.timeout = plat::transferTimeout(kind);
  options.bodyLimit = replyLimit();
  options.reportsFailure = true;
  return options;
}

// The token is for the application server only: no other host hears it, whatever address the caller passes.
std::string tokenFor(const std::string& url, std::string_view tokenId) {
  if (tokenId.empty()) return "";
  auto parts = plat::parseUrl(url);
  std::string configured = plat::Application::current().settings().string("server.host");
  bool same = parts && parts->host.size() == configured.size() &&
              std::equal(configured.begin(), configured.end(), parts->host.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
              });
  return same ? std::string(tokenId) : "";
}

plat::SentSecrets secretsOf(const Json& params, std::string_view tokenId) {
  plat::SentSecrets sent;
  plat::collectSecrets(params, sent);
  if (!tokenId.empty()) sent.emplace_back(tokenId);
  return sent;
}

const Json& errorJson() {
  static const Json error = Json::parse(kErrorReply);
  return error;
}

// A form value as text: strings as they are, anything else as its JSON text.
std::string formValue(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_null()) return "";
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The form body in one buffer: each value escaped straight into it, since a body can run to megabytes (a long
// feedback text) and every extra copy or pass over it costs as much as sending it on loopback.
std::string postBody(const Json& params) {
  std::string body;
  if (!params.is_object()) return body;
  std::vector<std::string> texts;
  size_t size = 0;
  for (auto it = params.begin(); it != params.end(); ++it) {
    if (!it.value().is_string()) texts.push_back(formValue(it.value()));
    size += it.key().size() + 2 +
            3 * (it.value().is_string() ? it.value().get_ref<const std::string&>().size() : texts.back().size());
  }
  body.reserve(size);
  size_t next = 0;
  for (auto it = params.begin(); it != params.end(); ++it) {
    // The body goes as ASCII; what cannot be written so (only unescaped keys can hold it) is dropped.
    for (char c : it.key()) {
      if (static_cast<unsigned char>(c) < 0x80) body.push_back(c);
    }
    body.push_back('=');
    plat::appendPercentEncoded(
        body, it.value().is_string() ? it.value().get_ref<const std::string&>() : std::string_view(texts[next++]));
    body.push_back('&');
  }
  return body;
}

std::string textOf(const Json& value) { return formValue(value); }

plat::HttpResponse rawGet(const std::string& url, std::string_view tokenId) {
  plat::HttpRequest request;
  request.url = url;
  request.headers = {{"x_access_token", tokenFor(url, tokenId)},
                     {"Content-Type", "application/x-www-form-urlencoded; charset=utf-8"}};
  request.options = callOptions();
  return plat::httpTransfer(request);
}

// One service call, logged with its secrets masked: the reply parsed once into `reply`, or false.
bool serviceCall(std::string_view base, std::string_view serviceName, std::string_view methodName, const Json& params,
                 std::string_view tokenId, std::string* text, Json& reply, ITReplyCleaner cleaner = nullptr) {
  constexpr std::string_view kName = "ITHttpConnector::getContent";
  auto json = net::paramsText(params);
  if (!json) return false;
  plat::SentSecrets sent = secretsOf(params, tokenId);
  plat::log(kName, "url:--->>>" + net::callURL(base, serviceName, methodName, *json), sent);
  std::string url = net::callURL(base, serviceName, methodName, plat::percentEncode(*json));
  plat::HttpResponse response = rawGet(url, tokenId);
  if (!response.completed) {
    plat::log(kName, "url response:--->>>(null) " + response.error, sent);
    return false;
  }
  plat::logReply(kName, "url response:--->>>", response.status, response.body, sent);
  if (cleaner) response.body = cleaner(response.body);
  // The parse refuses text that is no UTF-8 as well: one pass over the bytes checks both.
  Json parsed;
  if (plat::parseBoundedJson(response.body, parsed, replyLimits()) != plat::JsonRefusal::None) return false;
  if (!parsed.is_object() && !parsed.is_array()) return false;
  reply = std::move(parsed);
  if (text) *text = std::move(response.body);
  return true;
}

// The form POST of a service: the reply text ("" when none came or it is no UTF-8). Each caller logs its head once,
// with what it made of it.
std::string postExchange(const std::string& url, const Json& params, std::string_view tokenId, long& status) {
  plat::HttpRequest request;
  request.method = "POST";
  request.url = url;
  request.headers = {{"x_access_token", tokenFor(url, tokenId)}, {"Content-Type", "application/x-www-form-urlencoded"}};
  request.body = postBody(params);
  request.options = callOptions();
  plat::HttpResponse response = plat::httpTransfer(request);
  status = response.status;
  return response.completed && plat::isValidUtf8(response.body) ? std::move(response.body) : "";
}

}  // namespace

std::string ITHttpConnector::urlEncoding(std::string_view text, ITStringEncoding) {
  // The platform's escaping of characters not allowed in a URL, followed by the replacement of ";/?:@&=+$,!'()*",
  // leaves exactly the unreserved characters as they are; one pass gives the same text.
  return plat::percentEncode(text);
}

std::string ITHttpConnector::getErrorContent() { return std::string(kErrorReply); }
std::string ITHttpConnector::getErrorDomain() { return std::string(kErrorReply); }

std::optional<std::string> ITHttpConnector::getContent(const std::string& url, std::string_view tokenId) {
  auto response = rawGet(url, tokenId);
  if (!response.completed || !plat::isValidUtf8(response.body)) return std::nullopt;
  return std::move(response.body);
}

std::optional<std::string> ITHttpConnector::getContent(const std::string& url) { return getContent(url, ""); }

std::string ITHttpConnector::getContent(std::string_view base, std::string_view serviceName,
                                        std::string_view methodName, const Json& params, std::string_view tokenId) {
  try {
    std::string text;
    Json reply;
    if (!serviceCall(base, serviceName, methodName, params, tokenId, &text, reply)) return getErrorContent();
    return text;
  } catch (const std::exception&) {
    return getErrorContent();
  }
}

ITJsonDocument ITHttpConnector::getDocument(std::string_view base, std::string_view serviceName,
                                            std::string_view methodName, const Json& params, std::string_view tokenId,
                                            ITReplyCleaner cleaner) {
  try {
    Json reply;
    if (serviceCall(base, serviceName, methodName, params, tokenId, nullptr, reply, cleaner)) {
      return ITJsonDocument(std::move(reply));
    }
  } catch (const std::exception&) {
  }
  return ITJsonDocument(Json(errorJson()));
}

std::string ITHttpConnector::getContenWithPOST(const std::string& url, const Json& params, std::string_view tokenId) {
  long status = 0;
  std::string reply = postExchange(url, params, tokenId, status);
  plat::logReply("ITHttpConnector::getContenWithPOST", "", status, reply, secretsOf(params, tokenId));
  return reply;
}

void ITHttpConnector::getContenWithPOST(const std::string& url, const Json& params, std::string_view tokenId,
                                        std::function<void(std::string)> success,
                                        std::function<void(std::string)> fail) {
  constexpr std::string_view kName = "ITHttpConnector::getContenWithPOST";
  std::function<void()> finish;
  try {
    long status = 0;
    plat::SentSecrets sent = secretsOf(params, tokenId);
    std::string reply = postExchange(url, params, tokenId, status);
    auto logHead = [&](std::string_view before) { plat::logReply(kName, before, status, reply, sent, "\n"); };
    Json json;
    bool parsed = plat::parseBoundedJson(reply, json, replyLimits()) == plat::JsonRefusal::None;
    if (!parsed || !(json.is_object() || json.is_array())) {
      logHead("URL Load success but is html content:");
      finish = [fail] { fail(std::string(kCustomServerError)); };
    } else if (!json.is_object()) {
      logHead("URL Load Exception:the reply is a list, not an envelope:");
      finish = [fail] { fail(std::string(kCustomServerError)); };
    } else {
      std::string code = json.contains("code") ? textOf(json["code"]) : "";
      if (code != "SUCCESS") {
        logHead("URL Load success but error:");
        finish = [fail, code] {
          fail(code);
          if (net::isTokenInvalid(code)) ITNotificationManager::shareInstance()->postTokenInvalidNotification();
        };
      } else {
        logHead("URL Load success:");
        std::string result = json.contains("result") ? textOf(json["result"]) : "";
        finish = [success, result] { success(result); };
      }
    }
  } catch (const std::exception& e) {
    plat::log(kName, std::string("URL Load Exception:") + e.what() + "\n");
    finish = [fail] { fail(std::string(kCustomServerError)); };
  }
  plat::dispatch::main(std::move(finish));
}
