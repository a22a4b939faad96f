#include "net/ITHttpConnector.h"

#include <nlohmann/json.hpp>

#include "net/HttpTransfer.h"
#include "net/ITNotificationManager.h"
#include "net/RequestText.h"
#include "net/TextChecks.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Utf.h"

using Json = nlohmann::json;

namespace {

constexpr std::string_view kErrorReply = R"({"code":"CUSTOM_SERVER_ERROR","msg":"网络不给力噢！"})";
constexpr std::string_view kCustomServerError = "CUSTOM_SERVER_ERROR";

bool isUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         c == '.' || c == '~';
}

bool isObjectOrArray(std::string_view text) {
  Json parsed = Json::parse(text.begin(), text.end(), nullptr, false);
  return !parsed.is_discarded() && (parsed.is_object() || parsed.is_array());
}

// A form value as text: strings as they are, anything else as its JSON text.
std::string formValue(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_null()) return "";
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string postBody(const Json& params) {
  std::string body;
  if (!params.is_object()) return body;
  for (auto it = params.begin(); it != params.end(); ++it) {
    body.append(it.key()).append("=");
    body.append(ITHttpConnector::urlEncoding(formValue(it.value()), ITStringEncoding::UTF8)).append("&");
  }
  // The body goes as ASCII; what cannot be written so (only unescaped keys can hold it) is dropped.
  std::erase_if(body, [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  return body;
}

std::string textOf(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_null()) return "";
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

std::string ITHttpConnector::urlEncoding(std::string_view text, ITStringEncoding) {
  // The platform's escaping of characters not allowed in a URL, followed by the replacement of ";/?:@&=+$,!'()*",
  // leaves exactly the unreserved characters as they are; one pass gives the same text.
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  for (char ch : text) {
    auto c = static_cast<unsigned char>(ch);
    if (isUnreserved(c)) {
      out.push_back(ch);
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0xF]);
    }
  }
  return out;
}

std::string ITHttpConnector::getErrorContent() { return std::string(kErrorReply); }
std::string ITHttpConnector::getErrorDomain() { return std::string(kErrorReply); }

std::optional<std::string> ITHttpConnector::getContent(const std::string& url, std::string_view tokenId) {
  auto outcome = it_net::httpGet(url, {{"x_access_token", std::string(tokenId)},
                                       {"Content-Type", "application/x-www-form-urlencoded; charset=utf-8"}});
  if (!outcome.completed || !plat::isValidUtf8(outcome.body)) return std::nullopt;
  return std::move(outcome.body);
}

std::optional<std::string> ITHttpConnector::getContent(const std::string& url) { return getContent(url, ""); }

std::string ITHttpConnector::getContent(std::string_view base, std::string_view serviceName,
                                        std::string_view methodName, const Json& params, std::string_view tokenId) {
  constexpr std::string_view kName = "ITHttpConnector::getContent";
  try {
    auto json = it_net::paramsText(params);
    if (!json) return getErrorContent();
    plat::log(kName, "url:--->>>" + it_net::callURL(base, serviceName, methodName, *json));
    std::string url = it_net::callURL(base, serviceName, methodName, urlEncoding(*json, ITStringEncoding::UTF8));
    auto reply = getContent(url, tokenId);
    plat::log(kName, "url response:--->>>" + (reply ? *reply : std::string("(null)")));
    if (!reply || reply->empty()) return getErrorDomain();
    if (!isObjectOrArray(*reply)) return getErrorContent();
    return std::move(*reply);
  } catch (const std::exception&) {
    return getErrorContent();
  }
}

std::string ITHttpConnector::getContenWithPOST(const std::string& url, const Json& params, std::string_view tokenId) {
  std::string body = postBody(params);
  auto outcome = it_net::httpPost(
      url, {{"x_access_token", std::string(tokenId)}, {"Content-Type", "application/x-www-form-urlencoded"}}, body);
  std::string reply = outcome.completed && plat::isValidUtf8(outcome.body) ? std::move(outcome.body) : "";
  plat::log("ITHttpConnector::getContenWithPOST", reply);
  return reply;
}

void ITHttpConnector::getContenWithPOST(const std::string& url, const Json& params, std::string_view tokenId,
                                        std::function<void(std::string)> success,
                                        std::function<void(std::string)> fail) {
  constexpr std::string_view kName = "ITHttpConnector::getContenWithPOST";
  std::function<void()> finish;
  try {
    std::string reply = getContenWithPOST(url, params, tokenId);
    Json json = Json::parse(reply, nullptr, false);
    if (json.is_discarded() || !(json.is_object() || json.is_array())) {
      plat::log(kName, "URL Load success but is html content:" + reply + "\n");
      finish = [fail] { fail(std::string(kCustomServerError)); };
    } else if (!json.is_object()) {
      plat::log(kName, "URL Load Exception:the reply is a list, not an envelope\n");
      finish = [fail] { fail(std::string(kCustomServerError)); };
    } else {
      std::string code = json.contains("code") ? textOf(json["code"]) : "";
      if (code != "SUCCESS") {
        plat::log(kName, "URL Load success but error:" + reply + "\n");
        finish = [fail, code] {
          fail(code);
          if (it_net::isTokenInvalid(code)) ITNotificationManager::shareInstance()->postTokenInvalidNotification();
        };
      } else {
        plat::log(kName, "URL Load success:" + reply + "\n");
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
