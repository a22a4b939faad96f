#pragma once
// The localized strings table (zh-Hans): every "*.strings" file of the bundle's zh-Hans.lproj folder, so that each
// area of the client keeps its texts in a file of its own. A key without an entry is shown as the key itself.

#include <filesystem>
#include <map>
#include <string>

namespace plat {

class StringsTable {
 public:
  StringsTable() = default;
  explicit StringsTable(const std::filesystem::path& folder);
  // Parses the platform's ".strings" text: "key" = "value"; with comments and backslash escapes.
  static std::map<std::string, std::string> parse(const std::string& text);
  std::string lookup(const std::string& key) const;

 private:
  std::map<std::string, std::string> entries_;
};

// The current application's text for `key`.
std::string localized(const std::string& key);

}  // namespace plat
