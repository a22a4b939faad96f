#include "platform/foundation/BoundedJson.h"

#include <cstring>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

namespace plat {

namespace {

// The deepest nesting of arrays and objects, stopping as soon as it passes the limit. Brackets inside strings do not
// count; a malformed text is left for the parser to refuse.
bool deeperThan(std::string_view text, size_t limit) {
  size_t depth = 0;
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end) {
    char c = *p++;
    if (c == '"') {
      while (p < end) {
        const void* stop = std::memchr(p, '"', static_cast<size_t>(end - p));
        if (!stop) return false;
        const char* quote = static_cast<const char*>(stop);
        size_t backslashes = 0;
        for (const char* b = quote; b > p && b[-1] == '\\'; --b) ++backslashes;
        p = quote + 1;
        if (backslashes % 2 == 0) break;
      }
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return true;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return false;
}

}  // namespace

bool withinJsonLimits(const nlohmann::json& value, const JsonLimits& limits) {
  std::vector<std::pair<const nlohmann::json*, size_t>> pending{{&value, 0}};
  while (!pending.empty()) {
    auto [node, depth] = pending.back();
    pending.pop_back();
    if (!node->is_structured()) continue;
    if (depth + 1 > limits.maxDepth) return false;
    for (const auto& child : *node) {
      if (child.is_structured()) pending.emplace_back(&child, depth + 1);
    }
  }
  return true;
}

JsonRefusal parseBoundedJson(std::string_view text, nlohmann::json& out, const JsonLimits& limits) {
  if (text.size() > limits.maxBytes) return JsonRefusal::TooLarge;
  if (deeperThan(text, limits.maxDepth)) return JsonRefusal::TooDeep;
  // The parser takes a NUL byte for the end of the input and would never look past it; no JSON text holds one (a
  // string writes it as an escape), so it refuses the text here. Anything else after the value the parser refuses.
  if (!text.empty() && std::memchr(text.data(), '\0', text.size()) != nullptr) return JsonRefusal::NotJson;
  nlohmann::json parsed = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (parsed.is_discarded()) return JsonRefusal::NotJson;
  out = std::move(parsed);
  return JsonRefusal::None;
}

}  // namespace plat
