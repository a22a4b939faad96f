#pragma once
// A table test of a service class against the fake server: for each operation, the service and method it calls,
// the exact parameters the server receives (decoded), the token header, and the mapped reply of a success, of a
// refusal and of a broken exchange; and the fixture base of a service class's tests.

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "net/ITBaseModel.h"
#include "support/TestApp.h"

namespace testing_support {

struct ServiceCase {
  std::string name;
  std::string service;
  std::string method;
  nlohmann::json params;                 // exactly what the server must receive
  nlohmann::json result;                 // the "result" of the successful answer; null for none
  nlohmann::json mapped;                 // members the mapped success reply must hold (as the mapper writes it back)
  std::function<nlohmann::json()> call;  // runs the operation and writes its reply back as JSON
  nlohmann::json emptyReply;             // the reply class written back with nothing set
};

// A row for an operation returning the reply class Reply.
template <class Reply>
ServiceCase serviceCase(std::string name, std::string service, std::string method, nlohmann::json params,
                        nlohmann::json result, nlohmann::json mapped, std::function<Reply()> call) {
  return ServiceCase{std::move(name),
                     std::move(service),
                     std::move(method),
                     std::move(params),
                     std::move(result),
                     std::move(mapped),
                     [call = std::move(call)] { return ITModelMapper::toJson(call()); },
                     ITModelMapper::toJson(Reply{})};
}

// Runs every row three times (success, refusal, broken exchange) against the test's fake server, expecting the
// header "x_access_token" to carry `token` on every call.
void runServiceTable(TestApp& app, const std::vector<ServiceCase>& cases, const std::string& token);

// The base of a service class's tests: a fresh context with the local database open and the fake server started.
// A test that needs a logged-in user calls logIn (a fixture that always needs one, in its SetUp).
class ServiceTest : public ::testing::Test {
 protected:
  static constexpr const char* kUserId = "u-1";
  static constexpr const char* kToken = "tok-1";

  void SetUp() override;
  void logIn() { ASSERT_TRUE(app.logIn(kUserId, kToken)); }
  // The parameters of the last call the server received.
  nlohmann::json sent();
  // runServiceTable with the logged-in user's token.
  void runTable(const std::vector<ServiceCase>& cases) { runServiceTable(app, cases, kToken); }

  TestApp app;
};

// True when every member of `expected` is in `actual` with an equal value, recursively for objects and for the
// elements of arrays of the same length.
bool jsonContains(const nlohmann::json& actual, const nlohmann::json& expected);

}  // namespace testing_support
