/*
 * Drives each table row through three canned answers from the fake server and checks both the
 * request the row's call caused and the reply the service class maps back. answer builds the
 * server's reply for each kind, runServiceTable registers it as the handler, runs the call and
 * compares, and jsonContains gives the partial match used for success replies. ServiceTest::SetUp
 * opens the local database before starting the server.
 */
#include "support/ServiceTable.h"

#include <gtest/gtest.h>

#include "store/ITBaseDBManager.h"

namespace testing_support {

using Json = nlohmann::json;

bool jsonContains(const Json& actual, const Json& expected) {
  // Arrays must match in length and element by element, so [1,2] does not contain [1]; objects
  // need only expected's keys, so {"a":1,"b":2} contains {"a":1}.
  if (expected.is_array()) {
    if (!actual.is_array() || actual.size() != expected.size()) return false;
    for (size_t i = 0; i < expected.size(); ++i) {
      if (!jsonContains(actual[i], expected[i])) return false;
    }
    return true;
  }
  // Scalars and null compare by plain equality.
  if (!expected.is_object()) return actual == expected;
  if (!actual.is_object()) return false;
  for (const auto& [key, value] : expected.items()) {
    auto it = actual.find(key);
    if (it == actual.end() || !jsonContains(*it, value)) return false;
  }
  return true;
}

namespace {

enum class Answer { Success, Refusal, Broken };

demo::ApiReply answer(Answer kind, const Json& result) {
  switch (kind) {
    case Answer::Success:
      return demo::ApiReply::envelope("SUCCESS", "成功", result);
    case Answer::Refusal:
      return demo::ApiReply::envelope("PARAM_ERROR", "参数错误", nullptr);
    case Answer::Broken:
      break;
  }
  // Broken falls out of the switch to an HTML 500, which is no JSON envelope at all.
  return demo::ApiReply::text(500, "text/html", "<html><body>Internal Server Error</body></html>");
}

}  // namespace

void runServiceTable(TestApp& app, const std::vector<ServiceCase>& cases, const std::string& token) {
  FakeServer& server = app.server();
  for (const auto& c : cases) {
    for (Answer kind : {Answer::Success, Answer::Refusal, Answer::Broken}) {
      SCOPED_TRACE(c.name + (kind == Answer::Success   ? " (success)"
                             : kind == Answer::Refusal ? " (refusal)"
                                                       : " (broken)"));
      server.on(c.service, c.method,
                [kind, result = c.result](const demo::ApiRequest&) { return answer(kind, result); });
      // Counting before the call lets the check below insist on exactly one new request per run.
      size_t before = server.requests().size();

      Json reply = c.call();

      auto requests = server.requests();
      ASSERT_EQ(requests.size(), before + 1) << "one call per operation";
      const auto& request = requests.back();
      EXPECT_EQ(request.httpMethod, "GET");
      EXPECT_EQ(request.service, c.service);
      EXPECT_EQ(request.method, c.method);
      EXPECT_EQ(request.params(), c.params);
      EXPECT_TRUE(request.hasHeader("x_access_token"));
      EXPECT_EQ(request.header("x_access_token"), token);

      // Each failing kind must come back as the empty reply class with only code and msg set.
      Json expected = c.emptyReply;
      switch (kind) {
        case Answer::Success:
          expected["code"] = "SUCCESS";
          expected["msg"] = "成功";
          EXPECT_TRUE(jsonContains(reply, c.mapped)) << "mapped: " << reply.dump() << "\nexpected: " << c.mapped.dump();
          EXPECT_EQ(reply["code"], "SUCCESS");
          // Success skips the full equality, because a mapped reply holds more than emptyReply;
          // only the row's mapped members are checked.
          continue;
        case Answer::Refusal:
          expected["code"] = "PARAM_ERROR";
          expected["msg"] = "参数错误";
          break;
        case Answer::Broken:
          expected["code"] = "CUSTOM_SERVER_ERROR";
          expected["msg"] = "网络不给力噢！";
          break;
      }
      EXPECT_EQ(reply, expected);
    }
  }
}

void ServiceTest::SetUp() {
  ASSERT_TRUE(ITBaseDBManager::shareInstance()->open());
  app.startServer();
}

Json ServiceTest::sent() { return app.server().requests().back().params(); }

}  // namespace testing_support
