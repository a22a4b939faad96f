#include "platform/ui/Object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <mutex>
#include <typeindex>

#include "platform/foundation/TerminalText.h"

namespace plat {

std::string quoteText(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size());
  for (char c : text) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  // A control inside the text reads as its escape, never as what a terminal would do with it.
  return "\"" + terminalText(quoted) + "\"";
}

std::string readableClassName(const std::type_info& type) {
  // Bounded by the number of classes in the program.
  static std::mutex mutex;
  static std::map<std::type_index, std::string> cache;
  std::lock_guard lock(mutex);
  if (auto it = cache.find(type); it != cache.end()) return it->second;
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  std::free(demangled);
  // Strip namespaces but keep template arguments whole.
  size_t depth = 0, cut = 0;
  for (size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '<') ++depth;
    if (name[i] == '>' && depth > 0) --depth;
    if (depth == 0 && name.compare(i, 2, "::") == 0) cut = i + 2;
  }
  name = name.substr(cut);
  cache.emplace(type, name);
  return name;
}

}  // namespace plat
