#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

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
  // Each code arrives as an SMS to the number it was asked for, and the phone's suggestion types it.
  std::vector<std::string> codes;
  for (const char* phone : {"13900139001", "13900139002"}) {
    const std::string note = std::string("the phone of ") + phone + " received an SMS: 验证码 ";
    const size_t sms = run.output.find(note);
    ASSERT_NE(sms, std::string::npos) << phone << "\n" << run.output;
    codes.push_back(run.output.substr(sms + note.size(), 6));
    EXPECT_EQ(codes.back().find_first_not_of("0123456789"), std::string::npos) << codes.back();
  }
  EXPECT_NE(run.output.find("> smscode verifyTxt\n"), std::string::npos) << run.output;
  // A wrong code typed first gives way to the suggested one, as a tap on the keyboard's suggestion replaces it.
  EXPECT_TRUE(testing_support::has(testing_support::commandOutput(run.output, "smscode verifyTxt", 1),
                                   "#verifyTxt \"" + codes[1] + "\""))
      << run.output;
  for (const std::string& secret : {std::string("walk5678"), std::string("walk9012"), codes[0], codes[1]}) {
    EXPECT_EQ(run.errors.find(secret), std::string::npos) << secret;
    EXPECT_EQ(run.log.find(secret), std::string::npos) << secret;
  }
  for (const char* password : {"walk5678", "walk9012"}) {
    EXPECT_EQ(run.output.find(password), std::string::npos) << password << "\n" << run.output;
  }
  // Beside the SMS itself, a code shows only in its field (a longer run of digits that holds it is another number).
  auto digit = [&run](size_t index) {
    return index < run.output.size() && std::isdigit(static_cast<unsigned char>(run.output[index]));
  };
  for (const std::string& secret : codes) {
    for (size_t code = run.output.find(secret); code != std::string::npos; code = run.output.find(secret, code + 1)) {
      if ((code > 0 && digit(code - 1)) || digit(code + secret.size())) continue;
      const size_t line = run.output.rfind('\n', code) + 1;
      const std::string head = run.output.substr(line, code - line);
      EXPECT_TRUE(head.find("#verifyTxt \"") != std::string::npos || head.find("received an SMS") != std::string::npos)
          << run.output.substr(line, run.output.find('\n', code) - line);
    }
  }
}
