#pragma once
// A fresh application context for one test: its own app home in a temporary folder, the virtual clock, the log
// captured in memory, on request the fake application server with the client's settings pointing at it, and a
// logged-in user when the test needs one.

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/foundation/Application.h"
#include "support/FakeServer.h"

struct ITUser;

namespace testing_support {

class TestApp {
 public:
  // `resources`: a bundle folder of the test's own (a fixture database, say); empty for the built bundle.
  // `clock`: the virtual one unless a test checks a contract that both clocks keep.
  explicit TestApp(std::map<std::string, std::string> settings = {}, std::filesystem::path resources = {},
                   plat::ClockKind clock = plat::ClockKind::Virtual);
  ~TestApp();

  plat::Application& app() { return *app_; }
  const std::filesystem::path& homePath() const { return home_; }
  void runUntilIdle();
  void advance(plat::Duration d);

  // Starts the fake server (once) and points the server settings (host, call, web and share ports) at it.
  FakeServer& startServer();
  FakeServer& server();  // startServer() when not started yet

  // Opens the local database and stores the user `userId` marked as logged in, as every login leaves it; from
  // then on every server call carries `token`. False when the user could not be stored.
  bool logIn(const std::string& userId, const std::string& token);
  // The same with a user of the test's own making.
  bool logIn(const ITUser& user);

  // Everything logged so far, joined.
  std::string logText() const;

 private:
  std::filesystem::path home_;
  mutable std::mutex logMutex_;
  std::vector<std::string> log_;
  std::unique_ptr<plat::Application> app_;
  std::unique_ptr<FakeServer> server_;
};

// The user that logIn stores (named 林晓).
ITUser testUser(const std::string& userId, const std::string& token);

// A new empty folder under the system's temporary folder, removed by the caller.
std::filesystem::path makeTempDir(const std::string& prefix);

}  // namespace testing_support
