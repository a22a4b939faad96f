/*
 * Builds the client's test context on TestContext, starts the fake server lazily and pointed at by
 * the settings, and logs a user in by storing him in the local database.
 */
#include "support/TestApp.h"

#include "accounts/ITLoginViewController.h"
#include "accounts/ITUser.h"
#include "platform/foundation/Settings.h"
#include "store/ITBaseDBManager.h"

namespace testing_support {

TestApp::TestApp(std::map<std::string, std::string> settings, std::filesystem::path resources, plat::ClockKind clock)
    : TestContext(std::move(settings), std::move(resources), clock) {}

TestApp::~TestApp() {
  // The context first: its workers finish their calls against the server still running.
  close();
  server_.reset();
}

FakeServer& TestApp::startServer() {
  // Only the first call creates the server and rewrites the settings; later calls return the same
  // server, so server() never restarts it.
  if (!server_) {
    server_ = std::make_unique<FakeServer>();
    auto& settings = app().settings();
    std::string port = std::to_string(server_->port());
    settings.set("server.scheme", "http");
    settings.set("server.host", server_->host());
    settings.set("server.port", port);
    // The web and share ports take the same value as the call port, so every kind of request
    // reaches this one server.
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
  // The database is opened first; if that fails, storing is skipped and the result is false.
  return ITBaseDBManager::shareInstance()->open() && ITLoginViewController::storeLoggedInUser(user);
}

}  // namespace testing_support
