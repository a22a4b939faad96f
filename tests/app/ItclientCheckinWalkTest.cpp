// The check-in walk against the demo server: an attendee of the meeting-mode salon under way checks in late by
// showing the venue's code to the camera, checks in for full attendance after the end and rates the speaker for the
// audience red packet; the speaker then rates him on "评价TA".

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ApiServer.h"
#include "DemoSalons.h"
#include "DemoServer.h"
#include "support/DemoServerTest.h"
#include "support/ItclientRun.h"

namespace {

using testing_support::commandOutput;

constexpr const char* kVenueCode = "camera code m-2004_4102444800_0";

using testing_support::has;

// Puts the salon's times afresh as a check-in call reaches the server, right before it is answered: the call reads
// the phase the test holds, however long the walk took to get there.
void holdAsCalled(demo::DemoServer& server, const char* method, const std::function<void()>& hold) {
  const demo::ApiHandler handler = server.api().handlerOf("inviteService", method);
  ASSERT_TRUE(handler) << method;
  server.api().on("inviteService", method, demo::actsAs("userId"), [handler, hold](const demo::ApiRequest& request) {
    hold();
    return handler(request);
  });
}

TEST(ItclientCheckinWalk, CheckInLateFullAttendanceRatingsOfTheSpeakerAndOfTheAudience) {
  // The salon under way is held so by the test, not by the time since the seed: started three and a half minutes ago
  // and an hour from its end until the walk checks in (the check-in call itself finds it so), then ended a minute ago
  // when the walk waits past its end and checks in for full attendance.
  demo::DemoServer server;
  ASSERT_TRUE(server.start());
  const auto underway = [&server](long long startIn, long long length) {
    testing_support::holdTimes(server, demo::kSalonMeetingUnderway, startIn, length);
  };
  underway(-210, 210 + 3600);
  holdAsCalled(server, "salonInviteSellerSign", [underway] { underway(-210, 210 + 3600); });
  holdAsCalled(server, "salonInviteEndSign", [underway] { underway(-240, 180); });
  testing_support::ItclientRun run = testing_support::runWalk(
      "checkin-walk.txt", server,
      {{"late", [&] { underway(-210, 210 + 3600); }}, {"ended", [&] { underway(-240, 180); }}});
  ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
  const std::string& out = run.output;

  // Found in his own salons: joined, not checked in yet.
  const std::string details = commandOutput(out, "select tableView 0");
  EXPECT_TRUE(has(details, "screen: ITsalonDetailsViewController \"活动详情\"")) << details;
  EXPECT_TRUE(has(details, "Label #themeLabel \"路演快闪沙龙\"")) << details;
  EXPECT_TRUE(has(details, "Button #joinButton \"会前签到\"")) << details;
  EXPECT_TRUE(has(commandOutput(out, "tap joinButton"), "screen: ITScanCodeViewController \"扫描二维码\"")) << out;

  // Three and a half minutes after the start, to the second: four minutes late.
  const std::string checkedIn = commandOutput(out, kVenueCode);
  EXPECT_TRUE(has(checkedIn, "screen: ITsalonDetailsViewController")) << checkedIn;
  EXPECT_TRUE(has(checkedIn, "toast: <icon_complete> \"签到成功,您已迟到4分钟\"")) << checkedIn;

  // Past the end the server's next reading of the salon offers full attendance.
  const std::string ended = commandOutput(out, "wait 34");
  EXPECT_TRUE(has(ended, "Button #joinButton \"全程参与签到\"")) << ended;
  EXPECT_TRUE(has(commandOutput(out, kVenueCode, 1), "toast: <icon_complete> \"签到成功\"")) << out;
  EXPECT_TRUE(has(commandOutput(out, "wait 3"), "Button #joinButton \"评价\"")) << out;

  // The rating panel at five stars, saved once for the red packet: the seat's 60 shared by two listeners.
  const std::string panel = commandOutput(out, "tap joinButton", 2);
  EXPECT_TRUE(has(panel, "View #commentTaView")) << panel;
  EXPECT_TRUE(has(panel, "ITRateView #rateView")) << panel;
  EXPECT_TRUE(has(panel, "Label #commentScoresLabel \"100\"")) << panel;
  EXPECT_TRUE(
      has(commandOutput(out, "tap confirmTheRating"), "toast: <icon_complete> \"评价成功,您已获得听众红包30.00元\""))
      << out;
  EXPECT_TRUE(has(commandOutput(out, "wait 3", 1), "Button #joinButton \"已完成\"")) << out;

  // The speaker: the salon after its end opens his evaluation of the audience, those who checked in, where the attendee
  // can be rated.
  EXPECT_TRUE(has(out, "logged in as 周毅")) << out;
  EXPECT_TRUE(has(commandOutput(out, "tap joinButton", 3), "screen: ITsalonEvaluateMultiController \"评价TA\"")) << out;
  const std::string audience = commandOutput(out, "wait 1", 4);
  EXPECT_TRUE(has(audience, "Label #userName \"林晓\"")) << audience;
  // 陈冉 checked in before the end too, and is offered as the save takes her.
  EXPECT_TRUE(has(audience, "Label #userName \"陈冉\"")) << audience;
  EXPECT_TRUE(has(audience, "ITBaseButton #evaluateOperateBtn \"评价\"")) << audience;
  EXPECT_TRUE(has(commandOutput(out, "tap evaluateOperateBtn[0]"), "Label #commentScoresLabel \"100\"")) << out;
  EXPECT_TRUE(has(commandOutput(out, "tap confirmTheRating", 1), "toast: <icon_complete> \"评价成功！\"")) << out;
  EXPECT_TRUE(has(commandOutput(out, "wait 3", 2), "ITBaseButton #evaluateOperateBtn \"已完成\"")) << out;
  EXPECT_FALSE(has(run.log, "demo1234"));
}

}  // namespace
