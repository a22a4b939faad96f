#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/foundation/Log.h"
#include "support/platform/TestContext.h"

using testing_support::TestContext;

namespace {

// Secrets the client receives or is handed, in every form a line can hold them, masked by their keys alone.
TEST(LogMasking, NoSecretOfAnyKindReachesTheLogInAnyForm) {
  struct Case {
    const char* line;
    const char* secret;
  };
  const Case cases[] = {
      {R"({"result":{"bankCardNumber":"6222021234567890123"}})", "6222021234567890123"},
      {R"({"educationNumber":"EDU-20240611"})", "EDU-20240611"},
      {R"({"invitePassword":"IP-7731"})", "IP-7731"},
      {R"({"result":{"token":"TK-new-1"}})", "TK-new-1"},
      {R"({"refresh_token":"RT-json-2"})", "RT-json-2"},
      {R"({"idCard":"110101199001011234"})", "110101199001011234"},
      {R"({"answer1":"my first pet"})", "my first pet"},
      {R"({"sign":"c2lnbmF0dXJl"})", "c2lnbmF0dXJl"},
      {R"({"privateKey":"PK-abc"})", "PK-abc"},
      {"itclient://oauth?access_token=AT-cb-1&expires=7200", "AT-cb-1"},
      {"itclient://oauth?refresh_token=RT-cb-2", "RT-cb-2"},
      {"wx0000://oauth?code=AUTH-CODE-3&state=s", "AUTH-CODE-3"},
      {R"({"code":"ERR","msg":"refused {\"bankCardNumber\":\"6222029999\"}"})", "6222029999"},
      {"<p>&quot;educationNumber&quot;:&quot;EDU-html-4&quot;</p>", "EDU-html-4"},
      {"<li>x_access_token: TK-header-5</li>", "TK-header-5"},
      {"<li>X-Access-Token: TK-header-6</li>", "TK-header-6"},
      {"params=%7B%22BANK_CARD_NUMBER%22%3A%22622203%22%7D", "622203"},
      {"newPassword=NP-form-7&b=1", "NP-form-7"},
      {R"({"veriCode": 918273})", "918273"},
  };
  TestContext t;
  for (const auto& c : cases) plat::log("f", c.line);
  std::string log = t.logText();
  for (const auto& c : cases) EXPECT_EQ(log.find(c.secret), std::string::npos) << c.line;
  EXPECT_NE(log.find(R"("code":"ERR")"), std::string::npos);  // a reply's outcome is no secret
}

// Values the client itself sent are masked wherever the exchange's lines repeat them, whatever the key or escaping.
TEST(LogMasking, SentValuesAreMaskedInEveryEscaping) {
  const std::string value = "p@ss w\"rd<&>/中";
  nlohmann::json params = {{"password", value}, {"mobile", "13800138000"}};
  plat::SentSecrets sent;
  plat::collectSecrets(params, sent);
  ASSERT_EQ(sent, (plat::SentSecrets{value}));
  std::string asJson = nlohmann::json(value).dump();
  const std::string forms[] = {
      "echo: " + value,
      R"({"msg":"you sent )" + asJson.substr(1, asJson.size() - 2) + R"("})",
      R"({"msg":"{\"x\":)" + nlohmann::json(asJson).dump().substr(1) + "}",
      "q=p%40ss%20w%22rd%3C%26%3E%2F%E4%B8%AD",
      "q=p%40ss+w%22rd%3C%26%3E%2F%E4%B8%AD",
      "q=p%40ss%20w%22rd%3c%26%3e%2f%e4%b8%ad",
      "<td>p@ss w&quot;rd&lt;&amp;&gt;/中</td>",
  };
  for (const auto& line : forms) {
    std::string masked = plat::maskSecrets(line, sent);
    EXPECT_EQ(masked.find("p@ss"), std::string::npos) << line << " -> " << masked;
    EXPECT_EQ(masked.find("p%40ss"), std::string::npos) << line << " -> " << masked;
  }
}

TEST(LogMasking, PhonesAreShortenedAndRepliesLoggedAsTheirHead) {
  TestContext t;
  plat::log("f", R"({"mobile":"13800138000","n":"123456789012"})");
  std::string log = t.logText();
  EXPECT_NE(log.find(R"("mobile":"138****8000")"), std::string::npos);
  EXPECT_NE(log.find("123456789012"), std::string::npos);

  std::string body = R"({"code":"SUCCESS","token":"TK-in-head","pad":")" + std::string(5000, 'y') + R"("})";
  std::string line = plat::replyForLog(200, body);
  EXPECT_EQ(line.rfind("code:200 bytes:" + std::to_string(body.size()) + " ", 0), 0u);
  EXPECT_LE(line.size(), 600u);
  EXPECT_EQ(line.find("TK-in-head"), std::string::npos);
}

// A reply is logged as its head, masked once: the same line as masking the whole message again would give, for
// secrets and phones on either side of the cut and for sent values in any escaping.
TEST(LogMasking, AReplyLoggedOnceReadsAsTheWholeLineMasked) {
  const std::string token = "TK-sent-0123456789abcdef";
  const std::string pad(490, 'p');
  const std::string longPad(1600, 'q');
  struct Case {
    std::string body;
    plat::SentSecrets sent;
  };
  const Case cases[] = {
      {R"({"code":"SUCCESS","result":{"token":"TK-new-1","mobile":"13800138000"}})", {token}},
      // A secret, a sent value and a phone running over the 512 bytes kept.
      {R"({"pad":")" + pad + R"(","refresh_token":"RT-over-the-cut-0000000000"})", {}},
      {R"({"pad":")" + pad + R"(","echo":")" + token + R"("})", {token}},
      {R"({"pad":")" + pad.substr(0, 480) + R"(","mobile":"13800138000","n":"13912345678"})", {}},
      // Past the masked window, and a cut that falls inside a character of three bytes.
      {R"({"pad":")" + longPad + R"(","token":"TK-far"})", {token}},
      {R"({"pad":")" + pad.substr(0, 479) + std::string(20, 'x') + "中文字符串" + R"("})", {}},
      {"", {token}},
      {"<html>" + token + " x_access_token: " + token + "</html>", {token, "p@ss w\"rd"}},
  };
  std::vector<std::string> lines;
  plat::setLogSink([&](std::string_view line) { lines.emplace_back(line); });
  for (const auto& c : cases) {
    lines.clear();
    plat::logReply("f", "url response:--->>>", 200, c.body, c.sent, "\n");
    plat::log("f", "url response:--->>>" + plat::replyForLog(200, c.body, c.sent) + "\n", c.sent);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], lines[1]) << c.body.substr(0, 80);
    EXPECT_EQ(lines[0].find(token), std::string::npos) << lines[0];
    EXPECT_EQ(lines[0].find("RT-over"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[0].find("13800138000"), std::string::npos) << lines[0];
  }
  plat::setLogSink(nullptr);

  // The head is the masked window cut, never a masked cut: a key whose value runs over the cut is still known.
  std::string body = R"({"pad":")" + pad + R"(","token":"TK-straddling-the-cut-000000"})";
  std::string head = plat::replyForLog(200, body);
  EXPECT_EQ(head.find("TK-straddling"), std::string::npos) << head;
  std::string whole = plat::maskSecrets(body);
  EXPECT_EQ(head, "code:200 bytes:" + std::to_string(body.size()) + " " + whole.substr(0, 512) + "…");
}

TEST(LogMasking, TheLogFileRollsOverAndKeepsAFewOldFiles) {
  auto dir = testing_support::makeTempDir("itlogroll-");
  auto sink = plat::rollingFileSink(dir / "client.log", 1000, 2);
  for (int i = 0; i < 100; ++i) sink(std::string(99, static_cast<char>('a' + i % 26)));
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    ++files;
    EXPECT_LE(std::filesystem::file_size(entry.path()), 1000u) << entry.path();
  }
  EXPECT_EQ(files, 3u);
  std::ifstream newest(dir / "client.log");
  std::string last, line;
  while (std::getline(newest, line)) last = line;
  EXPECT_EQ(last, std::string(99, static_cast<char>('a' + 99 % 26)));
  std::filesystem::remove_all(dir);
}

}  // namespace
