#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/TestApp.h"

namespace {

struct ScriptRun {
  int exitCode = -1;
  std::string output;
};

// Runs the built simulator on a script in a fresh home, against its own demo server.
ScriptRun runScript(const std::string& script) {
  auto dir = testing_support::makeTempDir("itclient-");
  std::filesystem::path scriptFile = dir / "script.txt";
  std::ofstream(scriptFile) << script;
  std::string binary = std::string(IT_BINARY_DIR) + "/src/itclient";
  std::string command = "env -u IT_SERVER_HOST '" + binary + "' --home '" + (dir / "home").string() + "' --script '" +
                        scriptFile.string() + "' 2>/dev/null </dev/null";
  ScriptRun run;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
    int status = ::pclose(pipe);
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return run;
}

}  // namespace

TEST(Itclient, AScriptStartsAtTheLoginPageAndQuits) {
  ScriptRun run = runScript("screen\nquit\n");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output.rfind("screen: ITLoginViewController", 0), 0u) << run.output;
  EXPECT_NE(run.output.find("> screen\nscreen: ITLoginViewController"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("> quit"), std::string::npos) << run.output;
}

TEST(Itclient, AScriptStopsWithAFailureAtACommandThatCannotBeDone) {
  ScriptRun run = runScript("tap noSuchButton\nquit\n");
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("error: "), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("> quit"), std::string::npos) << run.output;
}

TEST(Itclient, CallbackAddressesAndPushesReachTheRunningApp) {
  ScriptRun run = runScript(
      "open zavuzededuduro://safepay/?x com.alipay.iphoneclient\nopen unknown://x\n"
      "push {\"aps\":{\"badge\":1},\"toId\":\"u-1001\"}\nquit\n");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("> open unknown://x\nthe app did not take the address"), std::string::npos) << run.output;
}

TEST(Itclient, ADemoUserLogsInAndReachesHomeButAWrongPasswordIsRefused) {
  ScriptRun ok = runScript("login 13800138001 demo1234\nquit\n");
  EXPECT_EQ(ok.exitCode, 0) << ok.output;
  EXPECT_NE(ok.output.find("> login 13800138001 demo1234\nscreen: ITHomeController"), std::string::npos) << ok.output;

  ScriptRun refused = runScript("login 13800138001 wrong-password\nquit\n");
  EXPECT_NE(refused.exitCode, 0) << refused.output;
  EXPECT_NE(refused.output.find("login refused"), std::string::npos) << refused.output;
}
