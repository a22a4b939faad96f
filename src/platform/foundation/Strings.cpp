/*
 * Builds one key-to-text table from every ".strings" file in a folder. Each file is read whole and
 * parsed by a small scanner that skips blanks and comments around quoted keys, "=" and quoted
 * values; a lookup falls back to the key itself.
 */
#include "platform/foundation/Strings.h"

#include <fstream>
#include <sstream>

#include "platform/foundation/Application.h"

namespace plat {

namespace {

void skipSpaceAndComments(const std::string& t, size_t& i) {
  for (;;) {
    while (i < t.size() && std::isspace(static_cast<unsigned char>(t[i]))) ++i;
    if (t.compare(i, 2, "/*") == 0) {
      size_t end = t.find("*/", i + 2);
      i = end == std::string::npos ? t.size() : end + 2;
    } else if (t.compare(i, 2, "//") == 0) {
      size_t end = t.find('\n', i);
      i = end == std::string::npos ? t.size() : end + 1;
    } else {
      return;
    }
  }
}

bool readQuoted(const std::string& t, size_t& i, std::string& out) {
  if (i >= t.size() || t[i] != '"') return false;
  ++i;
  out.clear();
  while (i < t.size() && t[i] != '"') {
    if (t[i] == '\\' && i + 1 < t.size()) {
      char c = t[++i];
      out.push_back(c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c);
    } else {
      out.push_back(t[i]);
    }
    ++i;
  }
  if (i >= t.size()) return false;
  ++i;
  return true;
}

}  // namespace

StringsTable::StringsTable(const std::filesystem::path& folder) {
  std::error_code ec;
  // With the error code, a missing or unreadable folder leaves the table empty instead of
  // throwing.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (entry.path().extension() != ".strings") continue;
    std::ifstream in(entry.path());
    std::stringstream buffer;
    buffer << in.rdbuf();
    // merge leaves a key already in the table in place, so for a key in two files the file
    // iterated first wins.
    entries_.merge(parse(buffer.str()));
  }
}

std::map<std::string, std::string> StringsTable::parse(const std::string& t) {
  std::map<std::string, std::string> out;
  size_t i = 0;
  for (;;) {
    std::string key, value;
    skipSpaceAndComments(t, i);
    // Parsing stops at the first malformed entry and keeps the pairs read before it; the ";" is
    // optional, and a key repeated within a file takes its last value.
    if (!readQuoted(t, i, key)) break;
    skipSpaceAndComments(t, i);
    if (i >= t.size() || t[i] != '=') break;
    ++i;
    skipSpaceAndComments(t, i);
    if (!readQuoted(t, i, value)) break;
    skipSpaceAndComments(t, i);
    if (i < t.size() && t[i] == ';') ++i;
    out[key] = value;
  }
  return out;
}

std::string StringsTable::lookup(const std::string& key) const {
  auto it = entries_.find(key);
  return it == entries_.end() ? key : it->second;
}

std::string localized(const std::string& key) { return Application::current().strings().lookup(key); }

}  // namespace plat
