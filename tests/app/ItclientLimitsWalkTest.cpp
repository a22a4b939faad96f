// The limits walk against a demo server of its own: 周毅 keeps ten schools, ten jobs and twenty bank cards when he
// starts. His birthday's latest and earliest days save and read back; the eleventh school and job and the 21st card
// say why at the tap; the salon theme editor keeps 30 of 31 characters; 林晓 publishes with her start on the time
// wheel's last minute.

#include <gtest/gtest.h>

#include <string>

#include "DemoServer.h"
#include "DemoWire.h"
#include "WorldStore.h"
#include "support/ItclientRun.h"

namespace {

using testing_support::commandOutput;
using testing_support::has;

// Ten schools and ten jobs in 周毅's record, and twenty cards of his: as many as the service keeps.
void fillHisLists(demo::DemoServer& server) {
  nlohmann::json him = server.world().find("users", "userId", "u-1002");
  ASSERT_TRUE(him.is_object());
  for (int i = 0; i < 10; ++i) {
    const std::string n = std::to_string(i);
    him["userEducations"].push_back({{"id", "ed-z" + n},
                                     {"grade", "本科"},
                                     {"schoolName", "南京大学"},
                                     {"startTime", "2011"},
                                     {"endTime", "2015"}});
    him["userWordExperiences"].push_back(
        {{"id", "we-z" + n}, {"companyName", "云图资本"}, {"occupationName", "投资经理"}});
  }
  server.world().put("users", "userId", him);
  for (int i = 0; i < 20; ++i) {
    server.world().put("bankCards", "id",
                       {{"id", "bc-z" + std::to_string(i)},
                        {"userId", "u-1002"},
                        {"cardName", "周毅"},
                        {"bankName", "招商银行"},
                        {"bankCardNumber", std::string("62258801123456").append(std::to_string(10 + i))},
                        {"branchName", "北京朝阳支行"},
                        {"bankType", "CMB"},
                        {"isDefault", i == 0}});
  }
}

}  // namespace

TEST(ItclientLimitsWalk, BirthdaysFullListsTheSalonThemeAndTheLastStartMinute) {
  demo::DemoServer server;
  ASSERT_TRUE(server.start());
  fillHisLists(server);
  testing_support::ItclientRun run = testing_support::runWalk("limits-walk.txt", server, {});
  ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
  const std::string& out = run.output;

  // The latest day is today's, the earliest the first of 1900: each saved, and read back from the server.
  const std::string today =
      demo::now().substr(0, 4) + "年" + demo::now().substr(5, 2) + "月" + demo::now().substr(8, 2) + "日";
  EXPECT_TRUE(has(commandOutput(out, "tap 保存", 0), "\"保存成功\"")) << out;
  EXPECT_TRUE(has(commandOutput(out, "screen", 0), "\"" + today + "\"")) << commandOutput(out, "screen", 0);
  EXPECT_TRUE(has(commandOutput(out, "tap 保存", 1), "\"保存成功\"")) << out;
  EXPECT_TRUE(has(commandOutput(out, "screen", 1), "\"1900年01月01日\"")) << commandOutput(out, "screen", 1);
  EXPECT_EQ(server.world().find("users", "userId", "u-1002").value("birthday", ""), "1900-01-01 00:00:00");

  // The full lists say why at the tap, and open nothing.
  EXPECT_TRUE(has(commandOutput(out, "tap eduAddBtn"), "toast: <icon_remind> \"最多添加10个教育背景\"")) << out;
  EXPECT_TRUE(has(commandOutput(out, "tap workAddBtn"), "toast: <icon_remind> \"最多添加10个工作经历\"")) << out;
  const std::string cards = commandOutput(out, "tap bottomView");
  EXPECT_TRUE(has(cards, "screen: ITChooseabankViewController")) << cards;
  EXPECT_TRUE(has(cards, "toast: <icon_remind> \"最多添加20张银行卡\"")) << cards;

  // Thirty of the thirty-one characters typed, saved as they stand.
  const std::string thirty = "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十";
  EXPECT_TRUE(has(commandOutput(out, "type themeText " + thirty + "一"), "\"" + thirty + "\"")) << out;
  EXPECT_TRUE(has(commandOutput(out, "tap submitBtn", 1), "\"修改成功\"")) << commandOutput(out, "tap submitBtn", 1);

  // The start on the wheel's last minute leaves an end to turn to, and the invitation is published.
  EXPECT_TRUE(has(commandOutput(out, "tap sendRequirementBtn"), "\"发布成功\""))
      << commandOutput(out, "tap sendRequirementBtn");
  EXPECT_TRUE(has(commandOutput(out, "screen", 3), "screen: ITInviteDetailsController"))
      << commandOutput(out, "screen", 3);
}
