#pragma once
// The parts of an address as callback URLs and the stand-ins read them: "scheme://host/path?query#fragment".
// Values only; any thread.

#include <optional>
#include <string>
#include <string_view>

namespace plat {

struct UrlParts {
  std::string scheme;  // lower case
  std::string host;    // as written
  std::string path;    // from the first "/" after the host, "" when none
  std::string query;   // after "?", still escaped
  std::string fragment;
};

// Nothing when the text has no "scheme:" prefix.
std::optional<UrlParts> parseUrl(std::string_view url);

// Every byte but ASCII letters, digits, "-", "_", "." and "~" as "%XX" (upper-case hex): one query value or path
// segment, whatever the text holds.
std::string percentEncode(std::string_view text);
// The same appended to `out`.
void appendPercentEncoded(std::string& out, std::string_view text);

// "%XX" escapes decoded, and "+" as a space when `plusIsSpace`.
std::string percentDecode(std::string_view text, bool plusIsSpace = false);

// The decoded value of the first "name=value" pair of a query; nothing when the name does not occur.
std::optional<std::string> queryValue(std::string_view query, std::string_view name);

}  // namespace plat
