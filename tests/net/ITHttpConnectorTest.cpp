/*
 * Fixes ITHttpConnector's wire format and failure handling, using TestApp's fake server and a raw
 * header capture. API calls are GETs to /api.do carrying service, method and the params JSON
 * URL-escaped. Any reply that is not well-formed JSON becomes the fixed error reply, the token
 * header is always sent, and secrets stay out of the log. The POST form encodes every kind of
 * value. It also checks that ITBaseResponse::isSuccessed posts a token-invalid notification
 * through ITNotificationManager on each call that sees TOKEN_INVALID, and that the POST variant
 * with completions answers on the main loop.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "net/ITBaseResponse.h"
#include "net/ITBaseResultResp.h"
#include "net/ITHttpConnector.h"
#include "net/ITNotificationManager.h"
#include "net/ITUrlManager.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/MainLoop.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Settings.h"
#include "support/RawHttpCapture.h"
#include "support/TestApp.h"

using nlohmann::json;
using testing_support::TestApp;

namespace {

// Compared byte for byte against replies, so its key order and spacing matter.
constexpr const char* kErrorReply = R"({"code":"CUSTOM_SERVER_ERROR","msg":"网络不给力噢！"})";

// Every call goes to searchService.search; only the params and the token vary.
std::string call(const json& params, const std::string& token = "") {
  return ITHttpConnector::getContent(ITUrlManager::serverURL(), "searchService", "search", params, token);
}

TEST(HttpConnector, ParametersTravelAsEscapedJsonAndNamesStayUnescaped) {
  struct Case {
    json params;
    std::string escaped;
  };
  const Case cases[] = {
      {{{"keyword", "a b&c+d"}}, "%7B%22keyword%22%3A%22a%20b%26c%2Bd%22%7D"},
      {{{"userId", "12"}}, "%7B%22userId%22%3A%2212%22%7D"},
      {{{"city", "北京"}}, "%7B%22city%22%3A%22%E5%8C%97%E4%BA%AC%22%7D"},
      {{{"u", "/?;:@=$,!'()*~-_.%#"}}, "%7B%22u%22%3A%22%2F%3F%3B%3A%40%3D%24%2C%21%27%28%29%2A~-_.%25%23%22%7D"},
      {{{"t", "a\tb\x01\"\\"}}, "%7B%22t%22%3A%22a%5Ctb%5Cu0001%5C%22%5C%5C%22%7D"},
      {json::object(), "%7B%7D"},
      {{{"page", {{"pageNo", "1"}, {"pageSize", "20"}}}},
       "%7B%22page%22%3A%7B%22pageNo%22%3A%221%22%2C%22pageSize%22%3A%2220%22%7D%7D"},
  };
  TestApp t;
  auto& server = t.startServer();
  server.reply("searchService", "search", R"({"code":"SUCCESS"})");
  for (const auto& c : cases) {
    EXPECT_EQ(call(c.params), R"({"code":"SUCCESS"})");
    auto request = server.requests().back();
    // Only params is escaped; the service and method names appear as written.
    EXPECT_EQ(request.target, "/api.do?service=searchService&method=search&params=" + c.escaped) << c.params;
    // The server decodes the params back to the JSON that was sent.
    EXPECT_EQ(request.params(), c.params);
    // urlEncoding on the dumped JSON yields exactly the text that went over the wire.
    EXPECT_EQ(ITHttpConnector::urlEncoding(c.params.dump(), ITStringEncoding::UTF8), c.escaped);
  }
}

TEST(HttpConnector, AFailedExchangeBecomesTheErrorReplyAndAnyJsonPassesOn) {
  struct Case {
    const char* what;
    int status;
    const char* contentType;
    std::string body;
    bool passedOn;
  };
  // A body is passed on whenever it is well-formed JSON, whatever the status or Content-Type, as
  // the JSON 404 and the top-level array show. Empty, invalid UTF-8, bare-word, truncated and HTML
  // bodies are all replaced by the error reply.
  const Case cases[] = {
      {"HTML 500", 500, "text/html", "<html><body>Internal Server Error</body></html>", false},
      {"JSON 404", 404, "application/json", R"({"code":"NOT_FOUND","msg":"无此服务"})", true},
      {"JSON array", 200, "application/json", R"([{"code":"SUCCESS"}])", true},
      {"empty body", 200, "application/json", "", false},
      {"invalid UTF-8", 200, "application/json", "{\"code\":\"SUCCESS\",\"msg\":\"\xff\xfe\"}", false},
      {"bare word", 200, "text/plain", "SUCCESS", false},
      {"truncated JSON", 200, "application/json", R"({"code":"SUCC)", false},
  };
  TestApp t;
  auto& server = t.startServer();
  for (const auto& c : cases) {
    // The handler is replaced for each case and reads c while the call below runs.
    server.on("searchService", "search",
              [&c](const demo::ApiRequest&) { return demo::ApiReply::text(c.status, c.contentType, c.body); });
    std::string reply = call({{"keyword", "x"}});
    EXPECT_EQ(reply, c.passedOn ? c.body : kErrorReply) << c.what;
    // Mapping the error reply yields its code and msg and an empty result.
    auto mapped = ITModelMapper::map<ITBaseResultResp>(reply);
    if (!c.passedOn) {
      EXPECT_EQ(mapped.code, "CUSTOM_SERVER_ERROR") << c.what;
      EXPECT_EQ(mapped.msg, "网络不给力噢！") << c.what;
      EXPECT_EQ(mapped.result, "") << c.what;
    }
  }
}

TEST(HttpConnector, ARefusedConnectionBecomesTheErrorReply) {
  TestApp t;
  int closedPort = 0;
  {
    demo::ApiServer gone;
    ASSERT_TRUE(gone.start());
    closedPort = gone.port();
  }
  t.app().settings().set("server.host", "127.0.0.1");
  t.app().settings().set("server.port", std::to_string(closedPort));
  EXPECT_EQ(call({{"keyword", "x"}}), kErrorReply);
  // The URL-only overload returns an empty optional when the connection fails, instead of the
  // error reply.
  EXPECT_EQ(ITHttpConnector::getContent(ITUrlManager::serverURL()), std::nullopt);
}

TEST(HttpConnector, TheTokenHeaderIsAlwaysSentAndEmptyWithoutAToken) {
  TestApp t;
  // Headers as they go over the wire: the fake server's HTTP library drops a header with an empty value.
  testing_support::RawHttpCapture wire(R"({"code":"SUCCESS"})");
  t.app().settings().set("server.host", "127.0.0.1");
  t.app().settings().set("server.port", std::to_string(wire.port()));
  // With a token, the line carries it; without one, the line ends right after the colon. Either
  // way it must appear exactly once.
  const std::pair<std::string, std::string> cases[] = {{"tk-5f2c", "x_access_token: tk-5f2c"}, {"", "x_access_token:"}};
  for (const auto& [token, line] : cases) {
    EXPECT_EQ(call({}, token), R"({"code":"SUCCESS"})");
    auto lines = wire.lastHeaderLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), line), 1) << token;
    // The GET request still declares a form Content-Type with a charset.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Content-Type: application/x-www-form-urlencoded; charset=utf-8"),
              1);
    // rfind with position 0 tests whether the head starts with the given text.
    EXPECT_EQ(wire.heads().back().rfind("GET /api.do?service=", 0), 0u);
  }
  // One request was made per case, and no others.
  EXPECT_EQ(wire.heads().size(), 2u);
}

TEST(HttpConnector, PasswordsAndTokensNeverReachTheLog) {
  TestApp t;
  auto& server = t.startServer();
  server.reply(
      "userService", "login",
      R"({"code":"SUCCESS","msg":"ok","result":{"userId":"u-1","token" : "tk-new-8841","password":"pw-echo"}})");
  // The quote and & in the password change its JSON and URL forms, which is why "&x" is also
  // searched for in the log.
  json params = {
      {"mobile", "13800138000"}, {"password", "pw-9931\"&x"}, {"veriCode", "778899"}, {"idCard", "110101199001011234"}};
  std::string reply =
      ITHttpConnector::getContent(ITUrlManager::serverURL(), "userService", "login", params, "tk-old-7710");
  // The reply comes back intact, new token included; only the log is scrubbed.
  ASSERT_NE(reply.find("tk-new-8841"), std::string::npos);
  ASSERT_EQ(server.requests("userService", "login").at(0).params(), params);
  std::string log = t.logText();
  EXPECT_NE(log.find("url:--->>>"), std::string::npos);
  EXPECT_NE(log.find("url response:--->>>"), std::string::npos);
  // An 11-digit number is logged as its first three digits, four asterisks and its last four
  // digits.
  EXPECT_NE(log.find("138****8000"), std::string::npos);  // phone numbers are logged shortened
  for (const char* secret :
       {"pw-9931", "&x", "778899", "110101199001011234", "tk-old-7710", "tk-new-8841", "pw-echo"}) {
    EXPECT_EQ(log.find(secret), std::string::npos) << secret;
  }
}

TEST(ReplyEnvelope, OnlySuccessSucceedsAndTokenInvalidNotifiesEachTimeItIsAsked) {
  struct Case {
    const char* reply;
    bool success;
    int notifications;
  };
  // Only the exact code "SUCCESS" succeeds. Only the exact uppercase TOKEN_INVALID notifies, and
  // it does so three times because isSuccessed is called three times per case.
  const Case cases[] = {
      {R"({"code":"SUCCESS"})", true, 0},        {R"({"code":"success"})", false, 0},
      {R"({"code":" SUCCESS"})", false, 0},      {R"({"code":""})", false, 0},
      {R"({"msg":"no code"})", false, 0},        {R"({"code":"PARAM_ERROR"})", false, 0},
      {R"({"code":"token_invalid"})", false, 0}, {R"({"code":"TOKEN_INVALID","msg":"请重新登录"})", false, 3},
  };
  TestApp t;
  auto& server = t.startServer();
  int posted = 0;
  ITNotificationManager::shareInstance()->addTokenInvalidNotification(&posted,
                                                                      [&](const plat::Notification&) { ++posted; });
  for (const auto& c : cases) {
    server.reply("searchService", "search", c.reply);
    auto reply = ITModelMapper::map<ITBaseResponse>(call({}));
    // Reset after mapping, so that the count covers only the isSuccessed calls below.
    posted = 0;
    EXPECT_EQ(reply.isSuccessed(), c.success) << c.reply;
    reply.isSuccessed();
    reply.isSuccessed();
    EXPECT_EQ(posted, c.notifications) << c.reply;
  }
  // After removal, the same reply posts nothing to this observer.
  ITNotificationManager::shareInstance()->removeTokenInvalidNotification(&posted);
  posted = 0;
  ITModelMapper::map<ITBaseResponse>(R"({"code":"TOKEN_INVALID"})").isSuccessed();
  EXPECT_EQ(posted, 0);
}

TEST(HttpConnector, ThePostFormSendsEscapedFieldsWithTheTokenHeader) {
  TestApp t;
  auto& server = t.startServer();
  server.onPath("/feedback.do", [](const demo::ApiRequest&) { return demo::ApiReply::success("ok"); });
  std::string reply = ITHttpConnector::getContenWithPOST(server.baseURL() + "/feedback.do",
                                                         {{"content", "好 a&b"}, {"count", 3}}, "tk-1");
  EXPECT_EQ(reply, R"({"code":"SUCCESS","msg":"成功","result":"ok"})");
  auto request = server.requestsTo("/feedback.do").at(0);
  EXPECT_EQ(request.httpMethod, "POST");
  // Object keys come out sorted, so content comes before count. Every field, including the last,
  // is followed by "&", and a space becomes %20.
  EXPECT_EQ(request.body, "content=%E5%A5%BD%20a%26b&count=3&");
  EXPECT_EQ(request.field("content"), "好 a&b");
  EXPECT_EQ(request.header("x_access_token"), "tk-1");
  // Unlike the GET path, this header carries no charset.
  EXPECT_EQ(request.header("Content-Type"), "application/x-www-form-urlencoded");
  // Content-Length equals the body's byte count.
  EXPECT_EQ(request.header("Content-Length"), std::to_string(request.body.size()));
}

TEST(HttpConnector, ThePostFormWritesEveryKindOfValueAndDropsWhatAKeyCannotSendAsAscii) {
  TestApp t;
  auto& server = t.startServer();
  server.onPath("/feedback.do", [](const demo::ApiRequest&) { return demo::ApiReply::success("ok"); });
  // null becomes an empty value, and objects and arrays are sent as escaped JSON dumps. The key 名k
  // loses its non-ASCII byte and is sent as "k", placed last because keys are sorted by their
  // UTF-8 bytes.
  nlohmann::json params = {{"a", nullptr}, {"b", {{"x", 1}}}, {"list", {1, "二"}}, {"名k", "v~_.-"}, {"n", 2.5}};
  ITHttpConnector::getContenWithPOST(server.baseURL() + "/feedback.do", params, "");
  ASSERT_EQ(server.requestsTo("/feedback.do").size(), 1u);
  EXPECT_EQ(server.requestsTo("/feedback.do").at(0).body,
            "a=&b=%7B%22x%22%3A1%7D&list=%5B1%2C%22%E4%BA%8C%22%5D&n=2.5&k=v~_.-&");
}

TEST(HttpConnector, ThePostWithCompletionsAnswersOnTheMainLoop) {
  struct Case {
    int status;
    std::string body;
    std::string outcome;  // "ok:<result>" or "fail:<code>"
    int notifications;
  };
  // A string result is passed as is, an object result as its JSON text, and a missing result as
  // empty. A missing code fails with an empty code, and a 500 or a non-object reply fails with
  // CUSTOM_SERVER_ERROR. For TOKEN_INVALID, the failure completion runs before the notification.
  const Case cases[] = {
      {200, R"({"code":"SUCCESS","result":"order-77"})", "ok:order-77", 0},
      {200, R"({"code":"SUCCESS","result":{"n":1}})", R"(ok:{"n":1})", 0},
      {200, R"({"code":"SUCCESS"})", "ok:", 0},
      {200, R"({"code":"BALANCE_LOW","msg":"余额不足"})", "fail:BALANCE_LOW", 0},
      {200, R"({"msg":"no code"})", "fail:", 0},
      {200, R"({"code":"TOKEN_INVALID"})", "fail:TOKEN_INVALID", 1},
      {500, "<html>oops</html>", "fail:CUSTOM_SERVER_ERROR", 0},
      {200, R"([1,2])", "fail:CUSTOM_SERVER_ERROR", 0},
  };
  TestApp t;
  auto& server = t.startServer();
  std::vector<std::string> events;
  ITNotificationManager::shareInstance()->addTokenInvalidNotification(
      &events, [&](const plat::Notification&) { events.push_back("notified"); });
  for (const auto& c : cases) {
    server.onPath("/pay.do",
                  [&c](const demo::ApiRequest&) { return demo::ApiReply::text(c.status, "text/html", c.body); });
    events.clear();
    // Starts true and is ANDed on each completion, so a single completion off the main thread
    // makes it false for good.
    bool onMain = true;
    std::string url = server.baseURL() + "/pay.do";
    // The call is started from a global dispatch queue, so completions arriving on the main thread
    // show that the connector moved them there.
    plat::dispatch::global([&, url] {
      ITHttpConnector::getContenWithPOST(
          url, {{"orderId", "77"}}, "tk",
          [&](std::string result) {
            onMain = onMain && t.app().mainLoop().isMainThread();
            events.push_back("ok:" + result);
          },
          [&](std::string code) {
            onMain = onMain && t.app().mainLoop().isMainThread();
            events.push_back("fail:" + code);
          });
    });
    t.runUntilIdle();
    std::vector<std::string> expected{c.outcome};
    if (c.notifications) expected.push_back("notified");
    EXPECT_EQ(events, expected) << c.body;
    EXPECT_TRUE(onMain) << c.body;
  }
  ITNotificationManager::shareInstance()->removeTokenInvalidNotification(&events);
}

}  // namespace
