/*
 * Builds one plat::Application per test in a fresh temporary home with its log lines kept in
 * memory. It also registers, once per process, a check that fails any test that still leaves an
 * application current when it ends.
 */
#include "support/platform/TestContext.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include "platform/foundation/MainLoop.h"

namespace testing_support {

namespace {

// The tests of one program share a few processes: each test must leave no context behind for the next one, so that
// every test starts from a fresh one as if it ran alone.
class NoContextLeftBehind : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo& test) override {
    if (plat::Application::currentOrNull()) {
      ADD_FAILURE() << test.test_suite_name() << "." << test.name() << " left its application context behind";
    }
  }
};

// The initializer runs during static setup and appends the listener to gtest's list before any
// test runs; gtest then owns the listener.
[[maybe_unused]] const bool kContextCheckInstalled = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new NoContextLeftBehind);
  return true;
}();

}  // namespace

std::filesystem::path makeTempDir(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
  // mkdtemp replaces the trailing XXXXXX in place, which is why the pattern's writable buffer is
  // passed; on failure the path is empty.
  char* made = ::mkdtemp(pattern.data());
  return made ? std::filesystem::path(made) : std::filesystem::path();
}

int fileMode(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return 0;
  // Only the permission bits are kept: a folder of mode 0700 gives 448.
  return static_cast<int>(st.st_mode & 0777);
}

TestContext::TestContext(std::map<std::string, std::string> settings, std::filesystem::path resources,
                         plat::ClockKind clock)
    : home_(makeTempDir("ithome-")) {
  plat::Application::Options options;
  options.home = home_ / "app";
  options.clock = clock;
  options.settings = std::move(settings);
  options.resources = std::move(resources);
  options.workerThreads = 4;
  // Appends are guarded because logText may read the log from another thread.
  options.logSink = [this](std::string_view line) {
    std::lock_guard lock(logMutex_);
    log_.emplace_back(line);
  };
  app_ = std::make_unique<plat::Application>(std::move(options));
}

TestContext::~TestContext() {
  // The application goes before its home folder is removed; errors while removing are ignored.
  close();
  std::error_code ec;
  std::filesystem::remove_all(home_, ec);
}

void TestContext::close() { app_.reset(); }

void TestContext::runUntilIdle() { app_->mainLoop().runUntilIdle(); }
void TestContext::advance(plat::Duration d) { app_->mainLoop().advance(d); }

std::string TestContext::logText() const {
  std::lock_guard lock(logMutex_);
  std::string all;
  for (const auto& l : log_) all += l + "\n";
  return all;
}

}  // namespace testing_support
