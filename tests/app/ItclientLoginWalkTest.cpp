#include <gtest/gtest.h>

#include <string>

#include "support/ItclientRun.h"

TEST(ItclientLoginWalk, ANewUserRegistersLogsOutAndInChangesThePasswordWithoutLoggingSecrets) {
  auto run = testing_support::runWalk("login-walk.txt");
  ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
  // Each whoami names the new user; the walk ends at home after the last login.
  size_t at = 0;
  for (int i = 0; i < 4; ++i) {
    at = run.output.find("> whoami\n", at);
    ASSERT_NE(at, std::string::npos) << run.output;
    const size_t line = at + 9;
    EXPECT_NE(run.output.substr(line, run.output.find('\n', line) - line).find("139"), std::string::npos)
        << run.output.substr(at, 200);
    at = line;
  }
  EXPECT_NE(run.output.find("ITHomeController", run.output.rfind("> tap loginBtn")), std::string::npos);
  // The last whoami, after the phone binding, names the new number; the feedback is taken.
  EXPECT_NE(run.output.find("mobile 13900139002", run.output.rfind("> whoami")), std::string::npos)
      << run.output.substr(run.output.rfind("> whoami"), 200);
  EXPECT_NE(run.output.find("提交成功", run.output.rfind("> tap submitBtn")), std::string::npos);
  for (const char* secret : {"walk5678", "walk9012", "123456"}) {
    EXPECT_EQ(run.errors.find(secret), std::string::npos) << secret;
    EXPECT_EQ(run.log.find(secret), std::string::npos) << secret;
  }
  for (const char* password : {"walk5678", "walk9012"}) {
    EXPECT_EQ(run.output.find(password), std::string::npos) << password << "\n" << run.output;
  }
  // The SMS code shows in its field as the user types it, and nowhere else: the echo of the typing masks it.
  EXPECT_NE(run.output.find("> type verifyTxt ********\n"), std::string::npos) << run.output;
  for (size_t code = run.output.find("123456"); code != std::string::npos; code = run.output.find("123456", code + 1)) {
    const size_t line = run.output.rfind('\n', code) + 1;
    EXPECT_NE(run.output.substr(line, code - line).find("#verifyTxt \""), std::string::npos)
        << run.output.substr(line, run.output.find('\n', code) - line);
  }
}
