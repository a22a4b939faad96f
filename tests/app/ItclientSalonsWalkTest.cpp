// The salon lists walk against the demo server: the guide before the first list, the city's speaker salons paged to
// their tail beside the picture row, the bid ranking, a password salon unlocked, a salon published with a password
// into a venue's slot, the hub's search down to a profile, my salons with the new salon at its end, and another user
// who joins the new salon and bids for its seat.

#include <gtest/gtest.h>

#include <cctype>
#include <regex>
#include <string>

#include "support/ItclientRun.h"

namespace {

using testing_support::commandOutput;

// The lines of one row of a screen, from its index path to the next row's (or the end of the screen).
std::string row(const std::string& screen, const std::string& path) {
  const size_t at = screen.find(" [" + path + "]");
  if (at == std::string::npos) return "";
  const size_t next = screen.find(" [0.", at + 1);
  return screen.substr(at, next == std::string::npos ? std::string::npos : next - at);
}

TEST(ItclientSalonsWalk, TheCitysSalonsPageToTheTailThenUnlockPublishSearchAndMySalons) {
  testing_support::ItclientRun run = testing_support::runWalk("salons-walk.txt");
  ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
  const std::string& out = run.output;

  // The first tap on 主讲人沙龙 shows the guide; its last picture leads to Beijing's speaker salons, which the user
  // may publish into.
  EXPECT_NE(commandOutput(out, "tap 主讲人沙龙").find("screen: ITGuideViewController"), std::string::npos) << out;
  const std::string first = commandOutput(out, "wait 1");
  EXPECT_NE(first.find("screen: ITsalonViewController \"主讲人\""), std::string::npos) << first;
  EXPECT_NE(first.find("[\"发布活动\"]"), std::string::npos) << first;
  EXPECT_NE(first.find("Button #selectCity \"北京市\""), std::string::npos) << first;
  // Twenty salons and the picture row at the second place.
  EXPECT_NE(first.find("#tableView 21 rows"), std::string::npos) << first;
  EXPECT_NE(row(first, "0.0").find("\"读书分享沙龙\""), std::string::npos) << first;
  EXPECT_NE(first.find("ITAdvertisingTableViewCell [0.1]"), std::string::npos) << first;

  // Each pull adds the next twenty salons; the page's seam neither repeats nor skips one; the third page is the tail.
  EXPECT_NE(commandOutput(out, "wait 1", 1).find("#tableView 41 rows"), std::string::npos) << out;
  const std::string seam = commandOutput(out, "scroll tableView down 300");
  EXPECT_NE(row(seam, "0.21").find("\"职场成长沙龙 第3期\""), std::string::npos) << seam;
  EXPECT_NE(row(seam, "0.22").find("\"科技与生活 第3期\""), std::string::npos) << seam;
  EXPECT_NE(commandOutput(out, "wait 1", 2).find("#tableView 48 rows"), std::string::npos) << out;
  const std::string tail = commandOutput(out, "scroll tableView down 3000");
  EXPECT_NE(row(tail, "0.47").find("\"科技与生活 第8期\""), std::string::npos) << tail;
  EXPECT_EQ(tail.find("[0.48]"), std::string::npos) << tail;
  EXPECT_EQ(tail.find("正在加载更多的数据"), std::string::npos) << tail;

  // The picture row opens the city's bid ranking: medals for the first three places, numbers after them.
  const std::string ranking = commandOutput(out, "wait 1", 3);
  EXPECT_NE(ranking.find("screen: ITsalonRankingsViewController \"竞价排行榜\""), std::string::npos) << ranking;
  EXPECT_NE(row(ranking, "0.0").find("#rankingsBt <ranking_one>"), std::string::npos) << ranking;
  EXPECT_NE(row(ranking, "0.1").find("#rankingsBt <ranking_two>"), std::string::npos) << ranking;
  EXPECT_NE(row(ranking, "0.2").find("#rankingsBt <ranking_three>"), std::string::npos) << ranking;
  EXPECT_NE(row(ranking, "0.3").find("#rankingsBt \"4\""), std::string::npos) << ranking;
  EXPECT_NE(row(ranking, "0.0").find("#amountLb \"420\""), std::string::npos) << ranking;
  EXPECT_NE(commandOutput(out, "back").find("screen: ITsalonViewController"), std::string::npos) << out;

  // The covered password salon asks for its password, takes it and opens.
  const std::string popup = commandOutput(out, "select tableView 7");
  EXPECT_NE(popup.find("ITPasswordPopupView #passWordView"), std::string::npos) << popup;
  EXPECT_NE(popup.find("keyboard: up #passwordTxt"), std::string::npos) << popup;
  EXPECT_NE(commandOutput(out, "tap passwordSubmitBtn").find("toast: <icon_complete> \"口令正确！\""),
            std::string::npos)
      << out;
  const std::string unlocked = commandOutput(out, "wait 3");
  EXPECT_NE(unlocked.find("screen: ITsalonDetailsViewController"), std::string::npos) << unlocked;
  EXPECT_NE(unlocked.find("#themeLabel \"私享投资沙龙\""), std::string::npos) << unlocked;
  const std::string uncovered = row(commandOutput(out, "back", 1), "0.7");
  EXPECT_NE(uncovered.find("\"私享投资沙龙\""), std::string::npos) << out;
  EXPECT_EQ(uncovered.find("passwordCover"), std::string::npos) << uncovered;

  // Publishing: the venues of tomorrow in the list's city, an afternoon slot, the password popup, then the new salon.
  EXPECT_NE(commandOutput(out, "tap 发布活动").find("screen: ITIssuedSalonController \"主讲人\""), std::string::npos)
      << out;
  const std::string venues = commandOutput(out, "wait 1", 4);
  EXPECT_NE(venues.find("[\"北京市\"]"), std::string::npos) << venues;
  EXPECT_NE(venues.find("#placeNameLabel \"静园咖啡\""), std::string::npos) << venues;
  // The day after tomorrow, in normal mode: the salon takes the slot's day and times.
  const std::string later = commandOutput(out, "wait 1", 5);
  std::smatch day;
  ASSERT_TRUE(std::regex_search(later, day, std::regex("#nextDay \"(\\d\\d)-(\\d\\d) 后天\" \\(selected\\)"))) << later;
  const std::string slotDay = day[1].str() + "月" + day[2].str() + "日";
  EXPECT_NE(later.find("#placeNameLabel \"静园咖啡\""), std::string::npos) << later;
  EXPECT_NE(commandOutput(out, "tap timeBtn1").find("#timeBtn1 \"14:00-16:00\" (selected)"), std::string::npos) << out;
  const std::string ask = commandOutput(out, "tap createBtn");
  EXPECT_NE(ask.find("Switch #passwordSwitch on"), std::string::npos) << ask;
  EXPECT_NE(ask.find("keyboard: up #passwordTxt"), std::string::npos) << ask;
  EXPECT_NE(commandOutput(out, "tap popViewOK").find("toast: <icon_complete> \"发布成功\""), std::string::npos) << out;
  const std::string published = commandOutput(out, "wait 3", 1);
  EXPECT_NE(published.find("screen: ITsalonDetailsViewController"), std::string::npos) << published;
  EXPECT_NE(published.find("#menuBtn"), std::string::npos) << published;
  // Five of the city's audience joined at once; the auction opens to the sixth.
  EXPECT_NE(published.find("#attendanceLabel \"5人/10人\""), std::string::npos) << published;
  EXPECT_EQ(published.find("#countdownTimeView"), std::string::npos) << published;
  EXPECT_NE(published.find("#sellerNameLabel \"静园咖啡\""), std::string::npos) << published;
  EXPECT_NE(published.find(slotDay + " 14:00\""), std::string::npos) << slotDay << published;
  EXPECT_NE(published.find(slotDay + " 16:00\""), std::string::npos) << slotDay << published;
  // The new salon's back button returns to the hub.
  EXPECT_NE(commandOutput(out, "back", 2).find("screen: ITHomeController"), std::string::npos) << out;

  // The hub's search: one user and two invitations of the keyword, the full user list, a profile.
  const std::string found = commandOutput(out, "wait 1", 6);
  EXPECT_NE(found.find("screen: ITHomeSearchController \"首页搜索\""), std::string::npos) << found;
  EXPECT_NE(found.find("#contactsinfo 1 row"), std::string::npos) << found;
  EXPECT_NE(found.find("Label #userName \"周毅\""), std::string::npos) << found;
  EXPECT_NE(found.find("#inviteinfo 2 rows"), std::string::npos) << found;
  EXPECT_NE(found.find("#middleLabel \"周末咖啡聊产品\""), std::string::npos) << found;
  EXPECT_NE(found.find("#middleLabel \"周五晚饭\""), std::string::npos) << found;
  const std::string users = commandOutput(out, "wait 1", 7);
  EXPECT_NE(users.find("screen: ITSearchUserController \"联系人\""), std::string::npos) << users;
  EXPECT_NE(users.find("#tableview 1 row"), std::string::npos) << users;
  const std::string profile = commandOutput(out, "wait 1", 8);
  EXPECT_NE(profile.find("screen: ITUserInfoViewController"), std::string::npos) << profile;
  EXPECT_NE(profile.find("#userNameLbl \"周毅\""), std::string::npos) << profile;
  EXPECT_NE(commandOutput(out, "back", 3).find("screen: ITSearchUserController"), std::string::npos) << out;
  EXPECT_NE(commandOutput(out, "back", 4).find("screen: ITHomeSearchController"), std::string::npos) << out;
  EXPECT_NE(commandOutput(out, "back", 5).find("screen: ITHomeController"), std::string::npos) << out;

  // My salons: twenty, then the second page ends with the salon just published at the venue chosen.
  const std::string mine = commandOutput(out, "wait 1", 9);
  EXPECT_NE(mine.find("screen: ITMySalonViewController \"我的沙龙\""), std::string::npos) << mine;
  EXPECT_NE(mine.find("#tableView 20 rows"), std::string::npos) << mine;
  EXPECT_NE(commandOutput(out, "wait 1", 10).find("#tableView 23 rows"), std::string::npos) << out;
  const std::string newest = row(commandOutput(out, "scroll tableView down 20000"), "0.22");
  EXPECT_NE(newest.find("#salonAddressBtn \"  建国路88号\""), std::string::npos) << newest;
  EXPECT_EQ(newest.find("passwordCover"), std::string::npos) << newest;
  // At its slot, its auction running until three hours before; my salons know no distance and show none.
  EXPECT_NE(newest.find(slotDay + " 14:00~16:00\""), std::string::npos) << slotDay << newest;
  EXPECT_NE(newest.find("\"竞拍中\""), std::string::npos) << newest;
  EXPECT_EQ(newest.find("salonDistanceBtn"), std::string::npos) << newest;

  // Another certified user finds the new salon in the city's list at its slot, with its five, behind its password.
  const size_t second = out.find("> login 13800138004");
  ASSERT_NE(second, std::string::npos) << out;
  const std::string walker = out.substr(second);
  EXPECT_NE(walker.find("logged in as 王嘉"), std::string::npos) << walker;
  const std::string asked = commandOutput(walker, "select tableView 8");
  const std::string listed = row(asked, "0.8");
  EXPECT_NE(listed.find(slotDay + " 14:00~16:00\""), std::string::npos) << slotDay << listed;
  EXPECT_NE(listed.find("#inviteCountLbl \"5人/10人\""), std::string::npos) << listed;
  EXPECT_NE(listed.find("Label \"赵一鸣\""), std::string::npos) << listed;
  EXPECT_NE(listed.find("#passwordCover"), std::string::npos) << listed;
  EXPECT_NE(asked.find("ITPasswordPopupView #passWordView"), std::string::npos) << asked;
  const std::string opened = commandOutput(walker, "wait 3");
  EXPECT_NE(opened.find("screen: ITsalonDetailsViewController"), std::string::npos) << opened;
  EXPECT_NE(opened.find(slotDay + " 14:00\""), std::string::npos) << slotDay << opened;
  EXPECT_NE(opened.find("#joinButton \"我要参会\""), std::string::npos) << opened;
  // He is certified: joining asks only whether he will come, and makes him the sixth.
  EXPECT_NE(commandOutput(walker, "tap joinButton").find("确认参会吗？\" [0:取消] [1:确认]"), std::string::npos)
      << walker;
  EXPECT_NE(commandOutput(walker, "alert 确认").find("toast: <icon_complete> \"申请成功\""), std::string::npos)
      << walker;
  // The auction's countdown shows, uncovered, the days left until three hours before the slot.
  const std::string joined = commandOutput(walker, "wait 3", 1);
  EXPECT_NE(joined.find("#attendanceLabel \"6人/10人\""), std::string::npos) << joined;
  EXPECT_NE(joined.find("Label #countdownTitle \"竞拍倒计时\"\n"), std::string::npos) << joined;
  EXPECT_NE(joined.find("ITCountdownTimeView #countdownTimeView\n"), std::string::npos) << joined;
  EXPECT_TRUE(std::regex_search(joined, std::regex("#dayfirstLabel \"0\"\n *Label #daysecondLabel \"[12]\"\n")))
      << joined;
  EXPECT_NE(joined.find("Button #speakerOperate \"我要主讲\"\n"), std::string::npos) << joined;
  // His first bid takes the seat at 50 without a question; the round table shows him and his price.
  const std::string bid = commandOutput(walker, "tap speakerOperate");
  EXPECT_NE(bid.find("toast: <icon_complete> \"出价成功\""), std::string::npos) << bid;
  EXPECT_EQ(bid.find("alert:"), std::string::npos) << bid;
  const std::string seat = "Label #keynotespeakerNameLabel \"王嘉\"\n          View #keynotespeakerPriceView\n";
  const auto price = [](const char* digits) {
    std::string labels = "            Label \"￥\"\n";
    for (const char* d = digits; *d; ++d) labels += std::string("            Label \"") + *d + "\"\n";
    return labels;
  };
  EXPECT_NE(commandOutput(walker, "wait 3", 2).find(seat + price("50")), std::string::npos) << walker;
  // Already the highest bidder, he is asked before raising; answered, his price is 100.
  EXPECT_NE(commandOutput(walker, "tap speakerOperate", 1).find("\"您的出价已经是最高了，继续加价吗？\""),
            std::string::npos)
      << walker;
  EXPECT_NE(commandOutput(walker, "alert 确认", 1).find("toast: <icon_complete> \"出价成功\""), std::string::npos)
      << walker;
  EXPECT_NE(commandOutput(walker, "wait 3", 3).find(seat + price("100")), std::string::npos) << walker;
  // Both bids reached the demo server and were taken.
  const std::string bids = "method=salonBidding&params={\"bidPrice\":\"50\",\"currentPrice\":\"";
  for (const char* known : {"0", "50"}) {
    EXPECT_NE(run.log.find(bids + known + "\",\"inviteId\":\"s-"), std::string::npos) << known << run.log;
  }
  for (const char* taken : {"\"出价成功\",\"result\":\"50\"}", "\"出价成功\",\"result\":\"100\"}"}) {
    EXPECT_NE(run.log.find(taken), std::string::npos) << taken;
  }

  // Neither password, nor the login's, is ever written to the log or echoed in the transcript.
  // A longer run of digits that holds a password (a reply's byte count) is another number.
  auto standsAlone = [&run](const std::string& secret) {
    auto digit = [&run](size_t index) {
      return index < run.log.size() && std::isdigit(static_cast<unsigned char>(run.log[index]));
    };
    for (size_t at = run.log.find(secret); at != std::string::npos; at = run.log.find(secret, at + 1)) {
      if (!(at > 0 && digit(at - 1)) && !digit(at + secret.size())) return true;
    }
    return false;
  };
  for (const char* secret : {"2580", "1357", "demo1234"}) EXPECT_FALSE(standsAlone(secret)) << secret;
  EXPECT_EQ(commandOutput(out, "type passwordTxt ********", 1).empty(), false) << out;
  for (const char* typed : {"type passwordTxt 2580", "type passwordTxt 1357"}) {
    EXPECT_EQ(out.find(typed), std::string::npos) << typed;
  }
}

}  // namespace

// My salons' search against the demo server: the screen after Return shows the search's rows, not the list before
// it, and the next row tap opens the salon that row shows.
TEST(ItclientSalonsWalk, MySalonsSearchShowsItsRowsAfterReturnAndARowOpensTheSalonShown) {
  using testing_support::commandOutput;
  using testing_support::has;
  auto run = testing_support::runItclientScript(
      "login 13800138001 demo1234\n"
      "tap meBtn\n"
      "tap mysalonView\n"
      "type searchBar 路演快闪\n"
      "return searchBar\n"
      "select tableView 0\n");
  ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
  EXPECT_TRUE(has(commandOutput(run.output, "tap mysalonView"), "摄影爱好者沙龙")) << run.output;
  const std::string searched = commandOutput(run.output, "return searchBar");
  EXPECT_TRUE(has(searched, "#tableView 1 row\n")) << searched;
  EXPECT_TRUE(has(searched, "\"路演快闪沙龙\"")) << searched;
  EXPECT_FALSE(has(searched, "摄影爱好者沙龙")) << searched;
  const std::string opened = commandOutput(run.output, "select tableView 0");
  EXPECT_TRUE(has(opened, "screen: ITsalon")) << opened;
  EXPECT_TRUE(has(opened, "\"路演快闪沙龙\"")) << opened;
}
