/*
 * Checks two guarantees of ITHttpConnector against fake servers. The first is that values the
 * client sends, as parameters or as the token, never show up in the captured log, whatever form a
 * server echoes them back in. The second is that the access-token header goes only to the
 * configured API host, even when calls to other hosts are mixed in. Each test makes real calls
 * through getContent and then inspects either the log text or the requests each fake server
 * recorded.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "net/ITHttpConnector.h"
#include "net/ITUrlManager.h"
#include "platform/foundation/Settings.h"
#include "support/TestApp.h"

using nlohmann::json;
using testing_support::TestApp;

namespace {

// Only double quotes and ampersands are rewritten, which is enough to turn the password's quote
// into an entity. Every other character passes through unchanged.
std::string htmlEscaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '"') {
      out += "&quot;";
    } else if (c == '&') {
      out += "&amp;";
    } else {
      out += c;
    }
  }
  return out;
}

// Every secret the client sends, echoed back by a hostile or careless server in every form (quoted inside an error
// message, HTML-escaped in an error page, in a listing of the request headers), never reaches the log.
TEST(ConnectorSafety, NoSentSecretReachesTheLogWhateverTheServerEchoes) {
  // Every value must be a string, because the loop below reads each one with get<std::string> and
  // would throw on a number. The quote in the password makes the HTML echo differ from the raw
  // text.
  const json params = {{"mobile", "13800138000"},
                       {"password", "pw-one\"x"},
                       {"oldPassword", "pw-old-2"},
                       {"newPassword", "pw-new-3"},
                       {"invitePassword", "inv-4"},
                       {"veriCode", "556677"},
                       {"bankCardNumber", "6222021234567890"},
                       {"educationNumber", "EDU-77123"},
                       {"idCard", "110101199001011234"},
                       {"answer", "blue whale"},
                       {"sign", "c2lnLTk="}};
  const std::string token = "tk-live-8841";
  // Each case pairs a label, shown in failure messages, with a handler that builds the server's
  // reply from the request it received.
  struct Case {
    const char* what;
    std::function<demo::ApiReply(const demo::ApiRequest&)> reply;
  };
  const Case cases[] = {
      {"error message quoting the request",
       [](const demo::ApiRequest& r) {
         // The reply embeds the raw params text, so every secret comes back verbatim inside a JSON
         // body.
         return demo::ApiReply::json({{"code", "BAD"}, {"msg", "refused " + r.paramsText}});
       }},
      {"HTML error page",
       [](const demo::ApiRequest& r) {
         return demo::ApiReply::text(500, "text/html", "<pre>" + htmlEscaped(r.paramsText) + "</pre>");
       }},
      {"page listing the request headers",
       [](const demo::ApiRequest& r) {
         std::string page = "<ul>";
         // The header list includes x_access_token, so this page echoes the token, and the target
         // echoes the whole query with its params.
         for (const auto& [name, value] : r.headers) page += "<li>" + name + ": " + value + "</li>";
         return demo::ApiReply::text(400, "text/html", page + "</ul> target " + r.target);
       }},
  };
  // Each case gets a fresh TestApp, so the log inspected holds only that case's exchange.
  for (const auto& c : cases) {
    TestApp t;
    auto& server = t.startServer();
    server.on("userService", "bind", c.reply);
    ITHttpConnector::getContent(ITUrlManager::serverURL(), "userService", "bind", params, token);
    std::string log = t.logText();
    // This keeps the absence checks below from passing vacuously: without this line in the log,
    // the reply may never have been logged at all.
    ASSERT_NE(log.find("url response:--->>>"), std::string::npos) << c.what;
    for (auto it = params.begin(); it != params.end(); ++it) {
      // The mobile number is checked separately below, in full, because a shortened form of it may
      // appear in the log.
      if (it.key() == "mobile") continue;
      std::string secret = it.value().get<std::string>();
      // Only the first six characters are searched for, which also catches partial and escaped
      // echoes. For example, `pw-one"x` echoed as `pw-one&quot;x` still contains "pw-one".
      EXPECT_EQ(log.find(secret.substr(0, 6)), std::string::npos) << c.what << ": " << it.key();
    }
    EXPECT_EQ(log.find(token), std::string::npos) << c.what;
    EXPECT_EQ(log.find("13800138000"), std::string::npos) << c.what;
  }
}

// The token travels on a kept connection to the configured host only: a call to any other host carries none.
TEST(ConnectorSafety, AKeptConnectionNeverCarriesTheTokenToAnotherHost) {
  TestApp t;
  auto& server = t.startServer();
  // Gives the API route s.m a fixed success reply.
  server.reply("s", "m", R"({"code":"SUCCESS"})");
  // A second server on its own port, serving a plain page at /page.
  testing_support::FakeServer other;
  other.onPath("/page", [](const demo::ApiRequest&) { return demo::ApiReply::text(200, "text/plain", "hi"); });
  // Each round follows an API call that carried the token with calls to other hosts, so a
  // connection kept open from the API call is what the later checks probe.
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(ITHttpConnector::getContent(ITUrlManager::serverURL(), "s", "m", json::object(), "tk-9"),
              R"({"code":"SUCCESS"})");
    // Other hosts: the same server under another name ("127.1" is 127.0.0.1 written short), and another server.
    ITHttpConnector::getContent("http://127.1:" + std::to_string(server.port()) + "/page", "tk-9");
    ITHttpConnector::getContent("http://127.1:" + std::to_string(other.port()) + "/page", "tk-9");
  }
  for (const auto& r : server.requests("s", "m")) EXPECT_EQ(r.header("x_access_token"), "tk-9");
  // The count proves that the empty-header checks below ran over all three calls.
  ASSERT_EQ(server.requestsTo("/page").size(), 3u);
  for (const auto& r : server.requestsTo("/page")) EXPECT_EQ(r.header("x_access_token"), "");
  ASSERT_EQ(other.requestsTo("/page").size(), 3u);
  for (const auto& r : other.requestsTo("/page")) EXPECT_EQ(r.header("x_access_token"), "");
}

}  // namespace
