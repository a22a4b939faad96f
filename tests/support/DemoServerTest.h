#pragma once
// The base of the tests that walk the demo server through the client's own services: a fresh app pointed at a
// started demo server with the user database open, and logging in as the login page does (the server's user,
// marked and stored, so that every later call carries its token). Main thread; the server answers on its own.

#include <gtest/gtest.h>

#include <string>

#include "DemoServer.h"
#include "accounts/ITUser.h"
#include "net/ITImageResp.h"
#include "support/TestApp.h"

namespace testing_support {

// Starts the demo server and points the current context's client at it, with the user database open: the start of
// every test against the demo, page tests that drive an app harness included.
::testing::AssertionResult useDemoServer(demo::DemoServer& server);
// Logs in as the login page does and answers the logged-in user; the test fails when the server refuses the login or
// the user cannot be stored.
ITUser logInToDemo(const std::string& phone, const std::string& password);
// Pays the logged-in user's charge order in its payment app as he would, through the payment stand-in of its type
// ("alipay" or "WXPay"), whose provider tells the demo server; `yuan` is the price the order text says for Alipay (the
// order's own unless a test pays another). The payment app then returns to nobody: the test confirms it itself.
void payDemoOrder(const std::string& orderId, const std::string& type, double yuan);
// Puts the invitation's start `startIn` seconds from now (back when negative) and its end `length` seconds after it.
// The seed places the salons of a phase relative to its own start, so a test that reads such a phase after other
// calls holds it afresh right before, however long those calls took on the machine.
void holdTimes(demo::DemoServer& server, const std::string& inviteId, long long startIn, long long length);

class DemoServerTest : public ::testing::Test {
 protected:
  // Every demo user's password.
  static constexpr const char* kDemoPassword = "demo1234";

  void SetUp() override;
  ITUser logIn(const std::string& phone, const std::string& password = kDemoPassword) {
    return logInToDemo(phone, password);
  }
  // Uploads the bytes as a picture file the way the pages do (no token), to the upload path given, and answers the
  // server's reply; blank when the upload failed.
  ITImageResp uploadPicture(const std::string& bytes, const std::string& path = "/uploadImage.do?type=1");

  TestApp app;
  demo::DemoServer server;
};

}  // namespace testing_support
