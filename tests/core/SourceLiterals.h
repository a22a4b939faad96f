#pragma once

// The string literals of the client's sources, for the tests that check every name the sources use against the
// bundle (text keys, reply codes, picture names).

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/BuildPaths.h"

namespace core_test {

inline const std::filesystem::path kSourceDir = IT_SOURCE_DIR;

inline std::string readSource(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The ordinary string literals of the C++ files under a folder (comments and character literals skipped, so a quote
// in either starts nothing), each with the file it comes from; raw strings are not used for names, and a literal cut
// short by an escape would only be skipped.
inline std::map<std::string, std::string> literalsUnder(const std::filesystem::path& folder,
                                                        const std::vector<std::filesystem::path>& skipped = {}) {
  namespace fs = std::filesystem;
  static const std::regex kToken(R"re("((?:[^"\\\n]|\\.)*)"|'(?:[^'\\\n]|\\.)*'|//[^\n]*)re");
  std::map<std::string, std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const auto& path = entry.path();
    if (!entry.is_regular_file() || (path.extension() != ".cpp" && path.extension() != ".h")) continue;
    bool skip = false;
    for (const auto& s : skipped) skip = skip || path.string().rfind(s.string(), 0) == 0;
    if (skip) continue;
    const std::string text = readSource(path);
    for (std::sregex_iterator it(text.begin(), text.end(), kToken), end; it != end; ++it) {
      if ((*it)[0].str().front() != '"') continue;
      found.emplace((*it)[1].str(), fs::relative(path, kSourceDir).string());
    }
  }
  return found;
}

}  // namespace core_test
