// A simulator ended from outside, by SIGTERM (a kill, a shutdown) or SIGHUP (its terminal closed), ends as at the end
// of its input: the notice key it published for the user's other simulators goes with it. And a simulator that
// starts drops the keys of servers that no longer answer, which runs ended otherwise (killed outright) left behind.
// A signal during a wait ends the wait and the run at once, however long the wait was to last.

#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "support/ClosedPort.h"
#include "support/ItclientRun.h"
#include "support/platform/HeldPort.h"
#include "support/platform/TestContext.h"

namespace {

namespace fs = std::filesystem;

std::set<std::string> namesIn(const fs::path& folder) {
  std::set<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) names.insert(entry.path().filename().string());
  return names;
}

TEST(ItclientSignal, EndedBySigtermOrSighupItLeavesNoNoticeKeyAndStaleKeysGoAtStart) {
  const struct {
    const char* what;
    int signal;
  } cases[] = {{"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}};
  const testing_support::HeldPort live(testing_support::HeldPort::Kind::Listening);
  ASSERT_NE(live.port(), 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path runtime = testing_support::makeTempDir("itclient-runtime-");
    ASSERT_FALSE(runtime.empty());
    fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
    const fs::path folder = runtime / "itclient";
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
    // Left by earlier runs: one whose server is gone, one whose server still listens.
    const std::string stale = "payment-127.0.0.1-" + std::to_string(testing_support::closedPort()) + ".json";
    const std::string kept = "payment-127.0.0.1-" + std::to_string(live.port()) + ".json";
    for (const std::string& name : {stale, kept}) {
      std::ofstream(folder / name) << R"({"noticeKey":"left"})";
      fs::permissions(folder / name, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
    }

    std::string own;
    const testing_support::ItclientRun run = testing_support::runItclientEndedBy(
        c.signal, "XDG_RUNTIME_DIR='" + runtime.string() + "'", [&](const std::string& address) {
          const size_t colon = address.rfind(':');
          ASSERT_NE(colon, std::string::npos) << address;
          own = "payment-" + address.substr(0, colon) + "-" + address.substr(colon + 1) + ".json";
          EXPECT_TRUE(fs::is_regular_file(folder / own)) << own;
        });
    EXPECT_EQ(run.exitCode, 128 + c.signal) << run.output << run.errors;
    EXPECT_FALSE(own.empty());
    EXPECT_EQ(namesIn(folder), std::set<std::string>{kept});
    std::error_code ec;
    fs::remove_all(runtime, ec);
  }
}

// Without the signal the wait would run its ninety seconds and print the screen after them: the run ends at the
// wait's echo, nothing printed after it.
TEST(ItclientSignal, ASignalDuringAWaitEndsTheRunAtOnce) {
  const struct {
    const char* what;
    int signal;
  } cases[] = {{"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const testing_support::ItclientRun run = testing_support::runItclientEndedDuring("wait 90", c.signal);
    EXPECT_EQ(run.exitCode, 128 + c.signal) << run.output << run.errors;
    EXPECT_TRUE(run.output.ends_with("> wait 90\n")) << run.output;
  }
}

}  // namespace
