/*
 * Turns an operation's parameter list into a JSON object and sends it to the server URL with the
 * logged-in user's token through the HTTP connector. The other functions are the normalisers that
 * operations apply to their values before the call.
 */
#include "core/ITServiceCall.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "core/ITCommonUtil.h"
#include "core/ITStringUtil.h"
#include "core/ITTimeUtil.h"
#include "net/ITHttpConnector.h"
#include "net/ITUrlManager.h"

namespace ITServiceCall {

namespace {

// Recursive. A member that is an object becomes a nested JSON object, and a text becomes a JSON
// string. A value holding nothing adds no key, so {{"a", "1"}, {"b", std::nullopt}} yields
// {"a":"1"}.
template <class List>
nlohmann::json object(const List& params) {
  nlohmann::json out = nlohmann::json::object();
  for (const Param& p : params) {
    if (p.value.isObject()) {
      out[std::string(p.key)] = object(p.value.members());
    } else if (p.value.text()) {
      out[std::string(p.key)] = std::string(*p.value.text());
    }
  }
  return out;
}

}  // namespace

ITJsonDocument exchange(std::string_view service, std::string_view method, const nlohmann::json& params,
                        ITReplyCleaner cleaner) {
  return ITHttpConnector::getDocument(ITUrlManager::serverURL(), service, method, params, ITCommonUtil::getTokenId(),
                                      cleaner);
}

ITJsonDocument exchange(std::string_view service, std::string_view method, Params params, ITReplyCleaner cleaner) {
  return exchange(service, method, object(params), cleaner);
}

std::string replyWithoutBlanks(std::string_view text) { return ITStringUtil::stringCleanBlank(text); }

std::string replyTrimmed(std::string_view text) { return ITStringUtil::stringToIsEmpty3(text); }

std::string stripped(const Text& value) { return ITStringUtil::stringToIsEmpty(value); }

std::string trimmed(const Text& value) { return ITStringUtil::stringToIsEmpty3(value); }

std::string decimal(int32_t n) { return std::to_string(n); }

std::string yuan(double money) {
  char text[64];
  // Always two decimals, rounded by printf: 12.5 gives "12.50".
  std::snprintf(text, sizeof text, "%.2f", money);
  return text;
}

Text currentUserId() {
  std::string id = ITCommonUtil::getUserId();
  if (id.empty()) return std::nullopt;
  return id;
}

std::string phoneTime() { return ITTimeUtil::strToDate_v9(ITTimeUtil::getCurrentTimeDate()); }

Text userText(const Text& value) {
  if (!value) return std::nullopt;
  constexpr std::string_view kEnds = " \t\r\n";
  // The blank ends are space, tab, CR and LF. "  hi \n" gives "hi", and a value made only of these
  // gives nothing.
  size_t first = value->find_first_not_of(kEnds);
  if (first == std::string::npos) return std::nullopt;
  size_t last = value->find_last_not_of(kEnds);
  return value->substr(first, last - first + 1);
}

}  // namespace ITServiceCall
