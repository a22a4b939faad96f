#pragma once
// The client started as a user starts it, for page tests: a fresh context (app home, virtual clock, captured log),
// the fake server with the settings pointing at it, the application delegate, and the driver to work the screens.

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/ui/Driver.h"
#include "support/TestApp.h"

class AppDelegate;

namespace testing_support {

class AppHarness {
 public:
  explicit AppHarness(std::map<std::string, std::string> settings = {});
  ~AppHarness();

  // The application delegate's launch sequence, then everything it started settles.
  bool launch(const nlohmann::json& launchOptions = nlohmann::json::object());
  // A user stored and marked as logged in, as a login leaves it.
  void storeLoggedInUser(const std::string& userId, const std::string& token);

  std::string screen() const { return driver.screenText(); }

  TestApp test;
  FakeServer& server;
  plat::Driver driver;
  std::shared_ptr<AppDelegate> delegate;
};

}  // namespace testing_support
