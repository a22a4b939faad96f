#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/ClosedPort.h"
#include "support/ItclientRun.h"
#include "support/TestApp.h"

using testing_support::ItclientRun;
using testing_support::runItclient;
using testing_support::runItclientScript;

namespace {

TEST(ItclientStart, BadStartArgumentsAreRefusedAndNamed) {
  auto dir = testing_support::makeTempDir("itclient-args-");
  std::ofstream(dir / "plain-file") << "x";
  struct Case {
    std::string arguments;
    std::string named;
  };
  const Case cases[] = {
      {"--frobnicate", "itclient: unknown option --frobnicate\n"},
      {"--server localhost", "itclient: --server localhost is not HOST:PORT\n"},
      {"--server 127.0.0.1:http", "itclient: --server 127.0.0.1:http is not HOST:PORT\n"},
      {"--script '" + dir.string() + "'", "itclient: cannot read the script " + dir.string() + ": it is a folder\n"},
      {"--script '" + (dir / "missing").string() + "'",
       "itclient: cannot read the script " + (dir / "missing").string() + "\n"},
      {"--home '" + (dir / "plain-file" / "home").string() + "'",
       "itclient: the app home " + (dir / "plain-file" / "home").string() + " cannot be written: "},
  };
  for (const auto& c : cases) {
    ItclientRun run = runItclient(c.arguments, "quit\n");
    EXPECT_EQ(run.exitCode, 2) << c.arguments << "\n" << run.errors;
    EXPECT_EQ(run.errors.rfind(c.named, 0), 0u) << c.arguments << "\n" << run.errors;
    EXPECT_EQ(run.output, "") << c.arguments;
  }
  std::filesystem::remove_all(dir);
}

TEST(ItclientStart, ItSaysWhichServerAndHomeItUsesAndWhyALoginFailed) {
  const std::string server = "127.0.0.1:" + std::to_string(testing_support::closedPort());
  ItclientRun run = runItclient("--server " + server + " --script -", "login 13800138001 demo1234\nquit\n");
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.errors.find("itclient: server http://" + server), std::string::npos) << run.errors;
  EXPECT_NE(run.errors.find(", app home "), std::string::npos) << run.errors;
  EXPECT_NE(run.output.find("> login 13800138001 ********\n"
                            "the exchange with the server failed: connection refused\n"
                            "error: login failed: CUSTOM_SERVER_ERROR \"网络不给力噢！\"\n"),
            std::string::npos)
      << run.output;
}

TEST(ItclientStart, PipedInputIsAnInteractiveSessionUnlessTheScriptIsTheInput) {
  const std::string input = "tap noSuchButton\nwhoami\nquit\n";
  ItclientRun session = runItclient("", input);
  EXPECT_EQ(session.exitCode, 0) << session.output;
  EXPECT_NE(session.output.find("error: no view \"noSuchButton\" on screen\n"), std::string::npos) << session.output;
  EXPECT_NE(session.output.find("nobody is logged in\n"), std::string::npos) << session.output;

  ItclientRun script = runItclient("--script -", input);
  EXPECT_EQ(script.exitCode, 1) << script.output;
  EXPECT_EQ(script.output.find("nobody is logged in"), std::string::npos) << script.output;
}

TEST(ItclientStart, LoginWhoamiAndLogoutSayWhoIsLoggedIn) {
  ItclientRun run = runItclientScript("whoami\nlogin 13800138001 demo1234\nwhoami\nlogout\nwhoami\nlogout\n");
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_EQ(run.output.find("demo1234"), std::string::npos) << run.output;
  const size_t first = run.output.find("> whoami\nnobody is logged in\n");
  const size_t in = run.output.find("> whoami\nlogged in as ");
  const size_t out = run.output.find("> logout\nnobody is logged in\nscreen: ITLoginViewController");
  const size_t again = run.output.find("> whoami\nnobody is logged in\n", out);
  EXPECT_NE(first, std::string::npos) << run.output;
  EXPECT_NE(in, std::string::npos) << run.output;
  EXPECT_NE(out, std::string::npos) << run.output;
  EXPECT_NE(again, std::string::npos) << run.output;
  EXPECT_NE(run.output.find("(mobile 13800138001, user "), std::string::npos) << run.output;
  EXPECT_TRUE(run.output.ends_with("> logout\nerror: nobody is logged in\n")) << run.output;
}

}  // namespace
