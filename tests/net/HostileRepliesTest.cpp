/*
 * Exercises how the client copes with replies that are too large, nested too deeply, not exactly
 * one JSON value, never sent, or sent too slowly. ScriptedServer produces each raw reply, while
 * TestApp settings shrink the call time-out and the reply limit so that each case ends quickly.
 * Outcomes are observed through an ITAsynTaskExcutor completion, the synchronous connector and
 * ITServiceCall. A direct test of plat::parseBoundedJson and withinJsonLimits fixes which texts
 * are refused and with which refusal, and shows that a refused parse leaves its output untouched.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/ITServiceCall.h"
#include "net/ITAsynTaskExcutor.h"
#include "net/ITBaseResponse.h"
#include "net/ITFileUpLoader.h"
#include "net/ITHttpConnector.h"
#include "net/ITUrlManager.h"
#include "platform/foundation/BoundedJson.h"
#include "platform/foundation/Settings.h"
#include "support/TestApp.h"
#include "support/platform/ScriptedServer.h"

using testing_support::ScriptedServer;
using testing_support::TestApp;

namespace {

// Returns `levels` opening brackets followed by as many closing ones; for example, nested(3) is
// "[[[]]]", three arrays deep.
std::string nested(size_t levels) { return std::string(levels, '[') + std::string(levels, ']'); }

// Each hostile server ends the call with the error reply, within the call's time-out (small here, from the settings)
// and without keeping more than the reply limit, and the page's completion hears of it on the main loop.
TEST(HostileReplies, EachEndsInTheErrorReplyAndThePageHearsOfIt) {
  struct Case {
    const char* what;
    ScriptedServer::Mode mode;
    std::string reply;
  };
  // Over 200000 bytes, far beyond the 65536-byte limit each case sets below.
  const std::string big = R"({"code":"SUCCESS","msg":")" + std::string(200000, 'x') + R"("})";
  const Case cases[] = {
      {"larger than the limit", ScriptedServer::Mode::Answer, ScriptedServer::jsonReply(big)},
      {"nested 100000 levels", ScriptedServer::Mode::Answer,
       ScriptedServer::jsonReply(R"({"code":"SUCCESS","result":)" + nested(100000) + "}")},
      {"bytes after a NUL", ScriptedServer::Mode::Answer,
       ScriptedServer::jsonReply(std::string(R"({"code":"SUCCESS"})") + '\0' + "garbage")},
      {"two values", ScriptedServer::Mode::Answer, ScriptedServer::jsonReply(R"({"code":"SUCCESS"}{"code":"X"})")},
      {"never answering", ScriptedServer::Mode::Silent, ""},
      {"trickling", ScriptedServer::Mode::Trickle, ""},
  };
  for (const auto& c : cases) {
    // The settings are passed at construction: a 300 ms call time-out and a 65536-byte reply
    // limit.
    TestApp t(std::map<std::string, std::string>{{"net.callTimeoutMs", "300"}, {"net.replyLimitBytes", "65536"}});
    ScriptedServer server(c.mode, c.reply);
    // The host and port make ITUrlManager::serverURL point at this case's scripted server.
    t.app().settings().set("server.host", "127.0.0.1");
    t.app().settings().set("server.port", std::to_string(server.port()));
    // An optional separates "the completion never ran" from a default-constructed reply.
    std::optional<ITBaseResponse> heard;
    ITAsynTaskExcutor::executeAsynTask([] { return ITServiceCall::call<ITBaseResponse>("s", "m", {}); },
                                       [&](ITBaseResponse reply) { heard = std::move(reply); });
    // The completion is queued on the main loop, so it is only heard once the loop has been run.
    t.runUntilIdle();
    ASSERT_TRUE(heard.has_value()) << c.what;
    EXPECT_EQ(heard->code, "CUSTOM_SERVER_ERROR") << c.what;
    EXPECT_EQ(heard->msg, "网络不给力噢！") << c.what;
    // The synchronous path must produce the same error text, for every hostile mode.
    EXPECT_EQ(ITHttpConnector::getContent(ITUrlManager::serverURL(), "s", "m", nlohmann::json::object(), ""),
              ITHttpConnector::getErrorContent())
        << c.what;
  }
}

// A result 200 levels deep stays within the default limits, so the reply is parsed and mapped
// rather than replaced by the error reply.
TEST(HostileReplies, AReplyWithinTheLimitsIsMappedFromItsOneParse) {
  TestApp t;
  auto& server = t.startServer();
  server.reply("s", "m", R"({"code":"SUCCESS","msg":"ok","result":)" + nested(200) + "}");
  auto reply = ITServiceCall::call<ITBaseResponse>("s", "m", {});
  EXPECT_EQ(reply.code, "SUCCESS");
  EXPECT_EQ(reply.msg, "ok");
}

TEST(BoundedJson, RefusesWhatIsTooLargeTooDeepOrNotWhollyOneValue) {
  struct Case {
    std::string text;
    plat::JsonRefusal refusal;
  };
  // Small limits put the depth boundary in view: 8 levels are accepted and 9 are refused.
  plat::JsonLimits limits;
  limits.maxBytes = 1000;
  limits.maxDepth = 8;
  // The first two cases hide brackets inside strings, where they must not count toward depth. In
  // the second, the escaped quote keeps the string open, so the "[" characters after it are still
  // text.
  const Case cases[] = {
      {R"({"a":[1,{"b":"]]]]]]]]]]]]"}]})", plat::JsonRefusal::None},
      {R"({"a":"\"[[[[[[[[[[[[[[["})", plat::JsonRefusal::None},
      {nested(8), plat::JsonRefusal::None},
      {nested(9), plat::JsonRefusal::TooDeep},
      {std::string(2000, ' ') + "1", plat::JsonRefusal::TooLarge},
      {std::string("{}") + '\0' + "x", plat::JsonRefusal::NotJson},
      {"{} {}", plat::JsonRefusal::NotJson},
      {"", plat::JsonRefusal::NotJson},
      {R"({"a":)", plat::JsonRefusal::NotJson},
  };
  for (const auto& c : cases) {
    // A sentinel value, so a refusal can be shown to leave out unchanged.
    nlohmann::json out = "untouched";
    EXPECT_EQ(plat::parseBoundedJson(c.text, out, limits), c.refusal) << c.text.substr(0, 40);
    if (c.refusal != plat::JsonRefusal::None) {
      EXPECT_EQ(out, "untouched") << c.text.substr(0, 40);
    }
  }
  // Builds nine nested arrays, the empty one plus eight wrappings. That depth exceeds maxDepth 8
  // but is within the default limits.
  nlohmann::json deep = nlohmann::json::array();
  for (int i = 0; i < 8; ++i) deep = nlohmann::json::array({std::move(deep)});
  EXPECT_FALSE(plat::withinJsonLimits(deep, limits));
  EXPECT_TRUE(plat::withinJsonLimits(deep));
}

}  // namespace

namespace {

// Records only which outcome the uploader reports. The using-declaration keeps the base's progress
// overload visible alongside this override.
struct FailureRecorder : ITFileUpLoaderDelegate {
  std::vector<std::string> calls;
  void imageDidUploader(const std::any&) override { calls.push_back("done"); }
  using ITFileUpLoaderDelegate::imageDidUploader;
  void imageDidUploaderFail(const std::any&) override { calls.push_back("fail"); }
};

// The streaming uploader gives up at its time-out on a server that never answers or never ends its reply.
TEST(HostileReplies, TheStreamingUploaderGivesUpOnAReplyThatNeverEnds) {
  // Both modes run under a 300 ms upload time-out, and each must end in exactly one "fail" with no
  // "done".
  for (auto mode : {ScriptedServer::Mode::Silent, ScriptedServer::Mode::Trickle}) {
    TestApp t(std::map<std::string, std::string>{{"net.uploadTimeoutMs", "300"}});
    ScriptedServer server(mode);
    auto delegate = std::make_shared<FailureRecorder>();
    auto up = std::make_shared<ITFileUpLoader>();
    up->delegate = delegate;
    up->startReceiveWithStream("http://127.0.0.1:" + std::to_string(server.port()) + "/upload.do",
                               {{"userId", std::string("u7")}});
    t.runUntilIdle();
    EXPECT_EQ(delegate->calls, std::vector<std::string>{"fail"});
  }
}

}  // namespace
