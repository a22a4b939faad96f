#pragma once
// A fresh application context for one test of the client (the platform's part: TestContext), on request the fake
// application server with the client's settings pointing at it, and a logged-in user when the test needs one.

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "support/FakeServer.h"
#include "support/platform/TestContext.h"

struct ITUser;

namespace testing_support {

class TestApp : public TestContext {
 public:
  // `resources`: a bundle folder of the test's own (a fixture database, say); empty for the built bundle.
  // `clock`: the virtual one unless a test checks a contract that both clocks keep.
  explicit TestApp(std::map<std::string, std::string> settings = {}, std::filesystem::path resources = {},
                   plat::ClockKind clock = plat::ClockKind::Virtual);
  ~TestApp() override;

  // Starts the fake server (once) and points the server settings (host, call, web and share ports) at it.
  FakeServer& startServer();
  FakeServer& server();  // startServer() when not started yet

  // Opens the local database and stores the user `userId` marked as logged in, as every login leaves it; from
  // then on every server call carries `token`. False when the user could not be stored.
  bool logIn(const std::string& userId, const std::string& token);
  // The same with a user of the test's own making.
  bool logIn(const ITUser& user);

 private:
  std::unique_ptr<FakeServer> server_;
};

// The user that logIn stores (named 林晓).
ITUser testUser(const std::string& userId, const std::string& token);

}  // namespace testing_support
