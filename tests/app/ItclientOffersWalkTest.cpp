// The offers walk against the demo server: a proposal and a direct invitation whose start passed, and an application
// still waiting when the members of its meeting met, read as lapsed on both sides with no 接受 anywhere; a late 接受
// on a request to cancel that the meeting outlived is refused, and its row redrawn in the server's words.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <tuple>

#include "DemoMessages.h"
#include "DemoServer.h"
#include "DemoWire.h"
#include "WorldStore.h"
#include "support/DemoServerTest.h"
#include "support/ItclientRun.h"

namespace {

using nlohmann::json;
using testing_support::commandOutput;
using testing_support::has;

// The publisher and the applicant of the application met at the place, as both sign-ins leave it: each signed in at
// the place and with the other, the application and the meeting on to their evaluations.
void meet(demo::DemoServer& server, const std::string& inviteId, const std::string& applicationId,
          const std::string& publisher, const std::string& applicant) {
  auto& world = server.world();
  for (const auto& [who, type, partner] :
       {std::tuple{publisher, "SELLER", std::string()}, std::tuple{publisher, "USER", applicant},
        std::tuple{applicant, "SELLER", std::string()}, std::tuple{applicant, "USER", publisher}}) {
    world.put("signs", "id",
              {{"id", world.newId("g")}, {"inviteId", inviteId}, {"userId", who}, {"type", type}, {"toId", partner}});
  }
  json application = world.find("applications", "id", applicationId);
  application["inviteStatus"] = "evaluate";
  world.put("applications", "id", application);
  json invite = world.find("invites", "id", inviteId);
  invite["status"] = "evaluate";
  world.put("invites", "id", invite);
}

// What the screen shows of one row of a list: from the line naming its title to the next row.
std::string rowOf(const std::string& screen, const std::string& title) {
  const size_t at = screen.find("\"" + title + "\"");
  if (at == std::string::npos) return std::string();
  const size_t start = screen.rfind("Cell [", at);
  const size_t next = screen.find("Cell [", at);
  return screen.substr(start == std::string::npos ? at : start,
                       next == std::string::npos ? std::string::npos : next - start);
}

TEST(ItclientOffersWalk, OffersWhoseMomentPassedReadLapsedOnBothSidesAndALateAnswerRedrawsItsRow) {
  demo::DemoServer server;
  ASSERT_TRUE(server.start());
  const auto lapse = [&server] {
    // 周毅's proposal for 找个周末一起徒步 started ten minutes ago; it reached 林晓's 消息 as an application does.
    auto& world = server.world();
    json proposal = world.find("applications", "id", "a-21");
    proposal["startTime"] = demo::nowPlus(-600);
    proposal["endTime"] = demo::nowPlus(3 * 3600);
    world.put("applications", "id", proposal);
    demo::sendMessage(world, {{"type", "RequestAppointment"},
                              {"fromId", "u-1002"},
                              {"toId", "u-1001"},
                              {"content", "周毅申请了你的邀约「找个周末一起徒步」"},
                              {"inviteId", "i-3121"},
                              {"invitePublisher", "u-1001"},
                              {"appointmentId", "a-21"},
                              {"startTime", proposal["startTime"]},
                              {"endTime", proposal["endTime"]},
                              {"sellerId", "m-2001"}});
    // 王嘉's direct invitation to her started ten minutes ago.
    testing_support::holdTimes(server, "i-3103", -600, 3600);
    // 周毅 met her at 创业团队见面会 while 王嘉's application waited on its third seat.
    meet(server, "i-3122", "a-24", "u-1001", "u-1002");
  };
  const auto held = [&server] { meet(server, "i-3104", "a-2", "u-1001", "u-1002"); };
  testing_support::ItclientRun run =
      testing_support::runWalk("offers-walk.txt", server, {{"lapse", lapse}, {"held", held}});
  ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
  const std::string& out = run.output;

  // Her 消息: the proposal reads as its applications page does, the direct invitation as her own page would; the
  // request to cancel still waits.
  const std::string centre = commandOutput(out, "screen");
  const std::string proposal = rowOf(centre, "周毅申请了你的邀约「找个周末一起徒步」");
  EXPECT_TRUE(has(proposal, "#statusBtn \"失效\"")) << centre;
  EXPECT_FALSE(has(proposal, "#acceptBtn")) << proposal;
  for (const char* direct :
       {"王嘉邀请你见面：找一位设计合伙人", "王嘉邀请你见面，时间由你来定", "王嘉邀请你见面，地点由你来定"}) {
    const std::string row = rowOf(centre, direct);
    EXPECT_TRUE(has(row, "#statusBtn \"已失效\"")) << direct << "\n" << centre;
    EXPECT_FALSE(has(row, "#acceptBtn")) << row;
  }
  EXPECT_TRUE(has(rowOf(centre, "周毅申请取消「一起看展」的约会"), "#acceptBtn \"接受\"")) << centre;

  // The two met meanwhile: her 接受 is refused, and the row says the request lapsed, never that she refused it.
  EXPECT_TRUE(has(commandOutput(out, "tap acceptBtn[2]"), "\"当前状态不能取消申请\"")) << out;
  const std::string redrawn = rowOf(commandOutput(out, "screen", 1), "周毅申请取消「一起看展」的约会");
  EXPECT_TRUE(has(redrawn, "#statusBtn \"失效\"")) << redrawn;
  EXPECT_FALSE(has(redrawn, "已拒绝")) << redrawn;
  EXPECT_FALSE(has(redrawn, "#acceptBtn")) << redrawn;

  // Her applications pages: nothing to accept on the lapsed proposal, nor on 王嘉's application once the meeting was
  // held.
  const std::string hiking = commandOutput(out, "screen", 2);
  EXPECT_TRUE(has(hiking, "screen: ITinviteApplyforViewController \"邀约申请\"")) << hiking;
  EXPECT_TRUE(has(rowOf(hiking, "周六上午可以，香山见"), "\"失效\"")) << hiking;
  EXPECT_FALSE(has(hiking, "\"接受\"")) << hiking;
  const std::string team = commandOutput(out, "screen", 3);
  EXPECT_TRUE(has(team, "screen: ITinviteApplyforViewController \"邀约申请\"")) << team;
  EXPECT_TRUE(has(team, "\"已接受\"")) << team;
  EXPECT_TRUE(has(team, "\"失效\"")) << team;
  EXPECT_FALSE(has(team, "\"接受\"")) << team;

  // Her 我的赴约: the direct invitation she was sent lapsed.
  const std::string herAppointments = commandOutput(out, "screen", 4);
  EXPECT_TRUE(has(rowOf(herAppointments, "找一位设计合伙人"), "\"已失效\"")) << herAppointments;

  // 王嘉's side: his direct invitation lapsed in 我的邀约; his application reads lapsed, not withdrawn, in 我的赴约 and
  // on its page, which offers nothing.
  const std::string hisInvitations = commandOutput(out, "screen", 5);
  EXPECT_TRUE(has(rowOf(hisInvitations, "找一位设计合伙人"), "\"已失效\"")) << hisInvitations;
  const std::string hisAppointments = commandOutput(out, "screen", 6);
  EXPECT_TRUE(has(rowOf(hisAppointments, "创业团队见面会"), "\"已失效\"")) << hisAppointments;
  EXPECT_FALSE(has(hisAppointments, "已撤销")) << hisAppointments;
  const std::string hisPage = commandOutput(out, "screen", 7);
  EXPECT_TRUE(has(hisPage, "\"已失效\"")) << hisPage;
  EXPECT_FALSE(has(hisPage, "我已申请")) << hisPage;

  // 周毅's side of his proposal.
  const std::string zhouYi = commandOutput(out, "screen", 8);
  EXPECT_TRUE(has(rowOf(zhouYi, "找个周末一起徒步"), "\"已失效\"")) << zhouYi;
}

}  // namespace
