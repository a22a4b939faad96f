#pragma once
// The base of the tests that walk the demo server through the client's own services: a fresh app pointed at a
// started demo server with the user database open, and logging in as the login page does (the server's user,
// marked and stored, so that every later call carries its token). Main thread; the server answers on its own.

#include <gtest/gtest.h>

#include <string>

#include "DemoServer.h"
#include "accounts/ITUser.h"
#include "support/TestApp.h"

namespace testing_support {

class DemoServerTest : public ::testing::Test {
 protected:
  // Every demo user's password.
  static constexpr const char* kDemoPassword = "demo1234";

  void SetUp() override;
  // The logged-in user; the test fails when the server refuses the login or the user cannot be stored.
  ITUser logIn(const std::string& phone, const std::string& password = kDemoPassword);

  TestApp app;
  demo::DemoServer server;
};

}  // namespace testing_support
