#include "support/TestApp.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "accounts/ITLoginViewController.h"
#include "accounts/ITUser.h"
#include "platform/foundation/MainLoop.h"
#include "platform/foundation/Settings.h"
#include "store/ITBaseDBManager.h"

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

[[maybe_unused]] const bool kContextCheckInstalled = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new NoContextLeftBehind);
  return true;
}();

}  // namespace

std::filesystem::path makeTempDir(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
  char* made = ::mkdtemp(pattern.data());
  return made ? std::filesystem::path(made) : std::filesystem::path();
}

TestApp::TestApp(std::map<std::string, std::string> settings, std::filesystem::path resources, plat::ClockKind clock)
    : home_(makeTempDir("ithome-")) {
  plat::Application::Options options;
  options.home = home_ / "app";
  options.clock = clock;
  options.settings = std::move(settings);
  options.resources = std::move(resources);
  options.workerThreads = 4;
  options.logSink = [this](std::string_view line) {
    std::lock_guard lock(logMutex_);
    log_.emplace_back(line);
  };
  app_ = std::make_unique<plat::Application>(std::move(options));
}

TestApp::~TestApp() {
  // The context first: its workers finish their calls against the server still running.
  app_.reset();
  server_.reset();
  std::error_code ec;
  std::filesystem::remove_all(home_, ec);
}

void TestApp::runUntilIdle() { app_->mainLoop().runUntilIdle(); }
void TestApp::advance(plat::Duration d) { app_->mainLoop().advance(d); }

FakeServer& TestApp::startServer() {
  if (!server_) {
    server_ = std::make_unique<FakeServer>();
    auto& settings = app_->settings();
    std::string port = std::to_string(server_->port());
    settings.set("server.scheme", "http");
    settings.set("server.host", server_->host());
    settings.set("server.port", port);
    settings.set("server.webPort", port);
    settings.set("server.sharePort", port);
  }
  return *server_;
}

FakeServer& TestApp::server() { return startServer(); }

ITUser testUser(const std::string& userId, const std::string& token) {
  ITUser user;
  user.userId = userId;
  user.token = token;
  user.userName = "林晓";
  return user;
}

bool TestApp::logIn(const std::string& userId, const std::string& token) { return logIn(testUser(userId, token)); }

bool TestApp::logIn(const ITUser& user) {
  return ITBaseDBManager::shareInstance()->open() && ITLoginViewController::storeLoggedInUser(user);
}

std::string TestApp::logText() const {
  std::lock_guard lock(logMutex_);
  std::string all;
  for (const auto& l : log_) all += l + "\n";
  return all;
}

}  // namespace testing_support
