#pragma once
// The one way JSON from outside the program is read: service replies, form and upload replies, push payloads and
// callback addresses. The text must be wholly one JSON value within a size and a nesting limit; anything else is
// refused in bounded time and memory, so no later step (writing the value back as text, destroying it) can run out of
// stack on hostile input. Any thread.

#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string_view>

namespace plat {

struct JsonLimits {
  size_t maxBytes = 4 * 1024 * 1024;
  size_t maxDepth = 256;
};

enum class JsonRefusal { None, TooLarge, TooDeep, NotJson };

// Parses `text` into `out`; on refusal `out` is left untouched and the reason is returned.
JsonRefusal parseBoundedJson(std::string_view text, nlohmann::json& out, const JsonLimits& limits = {});

// Whether a value already parsed (handed over by a stand-in or a test) is nested no deeper than the limit. Checked
// without recursion, so any value can be asked.
bool withinJsonLimits(const nlohmann::json& value, const JsonLimits& limits = {});

}  // namespace plat
