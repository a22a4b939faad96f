// Every text key the client's sources use, and every reply code a page may show, has its text in the bundle's
// strings table. The keys are read from the sources themselves, so a page that starts using a new key fails here
// until the key has its text: a missing entry would otherwise reach the user as the bare key.

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "SourceLiterals.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Strings.h"
#include "support/TestApp.h"

namespace {

using core_test::kSourceDir;
using core_test::literalsUnder;
using core_test::readSource;

// A text key of the client's pages: "tips_...", "view_..." or "TEXT_...".
bool isTextKey(const std::string& s) {
  static const std::regex kKey("(tips|view|TEXT)_[A-Za-z0-9_]+");
  return std::regex_match(s, kKey);
}

// A reply code: an upper-case word with underscores. The names of settings read from the environment and of push
// types carry the client's "IT_" prefix (or are the desktop's "XDG_" names) and are never codes.
bool isReplyCode(const std::string& s) {
  static const std::regex kCode("[A-Z][A-Z0-9]*(_[A-Z0-9]+)+");
  return std::regex_match(s, kCode) && s.rfind("IT_", 0) != 0 && s.rfind("XDG_", 0) != 0;
}

// The keys and codes, each with a file that uses it.
std::map<std::string, std::string> usedTexts() {
  std::map<std::string, std::string> used;
  for (const auto& [literal, file] : literalsUnder(kSourceDir / "src", {kSourceDir / "src" / "platform"})) {
    if (isTextKey(literal) || isReplyCode(literal)) used.emplace(literal, file);
  }
  // The codes the demo application server refuses with: the same codes the operator's server answers, which the
  // pages show through the same lookup.
  // The payment providers' words the demo reads from their notices are none of its replies.
  const std::set<std::string> providerWords = {"TRADE_SUCCESS"};
  for (const auto& [literal, file] : literalsUnder(kSourceDir / "tools" / "demo-server")) {
    if (isReplyCode(literal) && !providerWords.count(literal)) used.emplace(literal, file);
  }
  return used;
}

TEST(StringsTable, EveryKeyAndReplyCodeTheSourcesUseHasItsText) {
  testing_support::TestApp t;
  const auto used = usedTexts();
  // The scan itself works: keys of several areas and a server code are among what it found.
  ASSERT_TRUE(used.count("tips_login_ok"));
  ASSERT_TRUE(used.count("view_photo_album"));
  ASSERT_TRUE(used.count("USER_NOT_EXIST"));
  ASSERT_TRUE(used.count("CUSTOM_SERVER_ERROR"));
  for (const auto& [key, file] : used) {
    const std::string text = plat::localized(key);
    EXPECT_NE(text, key) << key << " (used in " << file << ") has no text in resources/zh-Hans.lproj";
    EXPECT_FALSE(text.empty()) << key;
  }
}

// A mistake in one line of a strings file (a missing quote or semicolon) silently drops every entry after it; each
// entry written in a file must be read.
TEST(StringsTable, EveryEntryOfEveryFileIsRead) {
  testing_support::TestApp t;
  static const std::regex kEntryLine(R"re(^\s*"([^"]+)"\s*=)re");
  size_t entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kSourceDir / "resources" / "zh-Hans.lproj")) {
    if (entry.path().extension() != ".strings") continue;
    const auto parsed = plat::StringsTable::parse(readSource(entry.path()));
    std::istringstream lines(readSource(entry.path()));
    for (std::string line; std::getline(lines, line);) {
      std::smatch m;
      if (!std::regex_search(line, m, kEntryLine)) continue;
      ++entries;
      EXPECT_TRUE(parsed.count(m[1].str())) << entry.path().filename().string() << ": " << line;
    }
  }
  EXPECT_GT(entries, 100u);
}

}  // namespace
