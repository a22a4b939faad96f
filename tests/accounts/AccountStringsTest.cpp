#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

#include "platform/foundation/Strings.h"
#include "support/BuildPaths.h"
#include "support/TestApp.h"

// Every text key the account pages show (toasts, captions, titles) has a text in the strings table: a key without
// one would reach the user as the bare key.
TEST(AccountStrings, EveryKeyOfTheAccountPagesHasAText) {
  testing_support::TestApp app;
  const char* pages[] = {"ITLoginViewController",        "ITstatementViewController",       "ITRegisterViewController",
                         "ITForgotPasswordController",   "ITChangePasswordViewController",  "ITTelephoneViewController",
                         "ITSetTelephoneViewController", "ITUpdateTelephoneViewController", "ITSetViewController",
                         "ITAboutViewsController",       "ITAdviceFeedbackViewController",  "ITAccountFormView"};
  const std::regex key("\"((tips|view|TEXT)_[A-Za-z0-9_]+)\"");
  std::set<std::string> keys;
  for (const char* page : pages) {
    std::ifstream file(std::string(IT_SOURCE_DIR) + "/src/accounts/" + page + ".cpp");
    ASSERT_TRUE(file) << page;
    const std::string source((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    for (std::sregex_iterator it(source.begin(), source.end(), key), end; it != end; ++it) keys.insert((*it)[1]);
  }
  EXPECT_GE(keys.size(), 30u);  // the scan found the pages' keys
  for (const auto& k : keys) EXPECT_NE(plat::localized(k), k) << k << " has no text";
}
