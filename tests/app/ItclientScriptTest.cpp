/*
 * Drives the simulator with short inline scripts and checks each run's exit code and transcript,
 * where every command is echoed after "> ". The scripts cover the login screen shown first, a
 * failing command ending the run, and callback addresses and pushes reaching the app. They also
 * cover a login with its password masked, a second login replacing the first, and another user's
 * text with terminal escapes written out.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/ItclientRun.h"

using testing_support::ItclientRun;

namespace {

ItclientRun runScript(const std::string& script) { return testing_support::runItclientScript(script); }

}  // namespace

TEST(Itclient, AScriptStartsAtTheLoginPageAndQuits) {
  ItclientRun run = runScript("screen\nquit\n");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // An rfind from position 0 can only match at the start, so the login screen must come before any
  // echoed command.
  EXPECT_EQ(run.output.rfind("screen: ITLoginViewController", 0), 0u) << run.output;
  EXPECT_NE(run.output.find("> screen\nscreen: ITLoginViewController"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("> quit"), std::string::npos) << run.output;
}

TEST(Itclient, AScriptStopsWithAFailureAtACommandThatCannotBeDone) {
  ItclientRun run = runScript("tap noSuchButton\nquit\n");
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("error: "), std::string::npos) << run.output;
  // With no echo of quit, the script must have stopped at the failing tap.
  EXPECT_EQ(run.output.find("> quit"), std::string::npos) << run.output;
}

TEST(Itclient, CallbackAddressesAndPushesReachTheRunningApp) {
  ItclientRun run = runScript(
      "open zavuzededuduro://safepay/?x com.alipay.iphoneclient\nopen unknown://x\n"
      "push {\"aps\":{\"badge\":1},\"toId\":\"u-1001\"}\nquit\n");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("> open unknown://x\nthe app did not take the address"), std::string::npos) << run.output;
}

TEST(Itclient, ADemoUserLogsInAndReachesHomeButAWrongPasswordIsRefused) {
  ItclientRun ok = runScript("login 13800138001 demo1234\nquit\n");
  EXPECT_EQ(ok.exitCode, 0) << ok.output;
  // The echo hides the password as asterisks, so this finds the login only if the masking
  // happened.
  const size_t login = ok.output.find("> login 13800138001 ********\nlogged in as ");
  ASSERT_NE(login, std::string::npos) << ok.output;
  // The first screen printed after the login must be the home screen; the +1 skips the newline
  // matched in front of it.
  EXPECT_EQ(ok.output.find("screen: ", login), ok.output.find("\nscreen: ITHomeController", login) + 1) << ok.output;

  ItclientRun refused = runScript("login 13800138001 wrong-password\nquit\n");
  EXPECT_NE(refused.exitCode, 0) << refused.output;
  EXPECT_NE(refused.output.find("login refused"), std::string::npos) << refused.output;

  // Over a logged-in user the login leaves first, as logout does, and says so whether it then succeeds or not.
  ItclientRun over = runScript("login 13800138001 demo1234\nlogin 13800138002 wrong-password\nquit\n");
  // The second login is refused, so the run fails even though the first login succeeded.
  EXPECT_NE(over.exitCode, 0) << over.output;
  EXPECT_NE(over.output.find("> login 13800138002 ********\nlogged out 林晓 (mobile 13800138001, user u-1001)\n"
                             "error: login refused"),
            std::string::npos)
      << over.output;
}

// Another user's text reaches the terminal as text: an introduction holding a window title's and a screen clearing's
// escapes, saved by 林晓, shows written out on her profile as 周毅 reads it, and no control byte reaches the output.
TEST(Itclient, AnotherUsersTextWithControlsReachesTheTerminalWrittenOut) {
  const std::string introduction = "跑步\x1b]0;pwned\x07读书\x1b[2J";
  ItclientRun run = runScript(
      "login 13800138001 demo1234\ntap meBtn\ntap userNameLbl\nwait 1\nscroll scrollView down 650\n"
      "tap introdEditBtn\nclear introdTxtView\ntype introdTxtView \"" +
      introduction +
      "\"\ntap 保存\nwait 3\n"
      "login 13800138002 demo1234\ngoto profile u-1001\nwait 1\nscroll scrollView down 650\nquit\n");
  ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
  const std::string read = testing_support::commandOutput(run.output, "scroll scrollView down 650", 1);
  EXPECT_NE(read.find("screen: ITUserInfoViewController"), std::string::npos) << read;
  // Each control byte is shown inside the label as a backslash-x escape, so the introduction reads
  // as plain text.
  EXPECT_NE(read.find("Label #introduceLbl \"跑步\\x1b]0;pwned\\x07读书\\x1b[2J\"\n"), std::string::npos) << read;
  // Bytes are read as unsigned, so the UTF-8 bytes of the Chinese text (0x80 and above) pass; only
  // control bytes other than newline fail.
  for (unsigned char c : run.output) {
    ASSERT_TRUE(c >= 0x20 || c == '\n') << "the control " << int(c) << " reached the terminal";
  }
}
