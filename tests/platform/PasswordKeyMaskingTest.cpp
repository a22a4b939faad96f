/*
 * Logs lines in which keys naming a password carry values: plain and nested JSON, a URL-encoded
 * parameter and a form field. It then checks that none of those values shows up in the captured
 * log, and checks isSecretKey directly on keys it must and must not treat as secret.
 */
#include <gtest/gtest.h>

#include "platform/foundation/Log.h"
#include "support/platform/TestContext.h"

namespace {

// A key that names a password is secret whatever else it says, in requests and in replies.
TEST(PasswordKeyMasking, EveryKeyNamingAPasswordIsMasked) {
  struct Case {
    const char* line;
    const char* secret;
  };
  const Case cases[] = {
      {R"({"str":{"invitePassword":"4711"}})", "4711"},
      {R"({"salonPassword":"SP-8812"})", "SP-8812"},
      {R"({"result":{"confirm_password":"PC-3390"}})", "PC-3390"},
      {"params=%7B%22roomPasswd%22%3A%22RP-5521%22%7D", "RP-5521"},
      {"confirmPassword2=CP-6610&x=1", "CP-6610"},
  };
  testing_support::TestContext t;
  // Every line is logged before the log is read once, and each missing value is checked on its
  // own, so a leak names its own line.
  for (const auto& c : cases) plat::log("f", c.line);
  std::string log = t.logText();
  for (const auto& c : cases) EXPECT_EQ(log.find(c.secret), std::string::npos) << c.line;
  EXPECT_TRUE(plat::isSecretKey("salonPassword"));
  EXPECT_FALSE(plat::isSecretKey("inviteTitie"));
  EXPECT_FALSE(plat::isSecretKey("isPassword"));
  EXPECT_FALSE(plat::isSecretKey("passwordHint"));
}

}  // namespace
