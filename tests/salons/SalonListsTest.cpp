// The salon lists as a user meets them against the fake server: the speaker-salon list paging with its picture row,
// the publish check, unlocking a covered row; what both lists say when empty and when a search found nothing; the
// salon row's own height and faces; the bid ranking's medals; my salons' keyword; the venue rows' grid and
// selection; and publishing a salon into a slot, with the mode codes.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "appointments/AttendeePagesFixture.h"
#include "core/ITBaseMJTableView.h"
#include "core/ITBaseTableView.h"
#include "platform/graphics/Image.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Refresh.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Switch.h"
#include "profiles/ITUserInfoViewController.h"
#include "salons/ITIssuedSalonController.h"
#include "salons/ITMySalonViewController.h"
#include "salons/ITPlaceTimeSelectCell.h"
#include "salons/ITSalonModeCodeUtils.h"
#include "salons/ITSalonRefreshTools.h"
#include "salons/ITSelectAppTypeUtils.h"
#include "salons/ITSelectSalonManager.h"
#include "salons/ITsalonDetailsViewController.h"
#include "salons/ITsalonNospeakerDetailsViewController.h"
#include "salons/ITsalonRankingsViewController.h"
#include "salons/ITsalonTableViewCell.h"
#include "salons/ITsalonViewController.h"
#include "store/ITBaseDBManager.h"
#include "store/ITLocationDBManager.h"

namespace attendee_test {
namespace {

namespace Mode = ITSelectAppTypeUtils;

// Salon record that defaults to bidding on and no password. The bid user carries a name for the
// row to show.
json salon(const std::string& id, bool bidding = true, bool password = false) {
  return {{"id", id},
          {"inviteTitie", "沙龙" + id},
          {"inviteType", "salon"},
          {"userId", "u-9"},
          {"user", {{"userId", "u-9"}}},
          {"bidUser", {{"userId", "u-9"}, {"userName", "周毅"}}},
          {"bidPrice", "0"},
          {"allowBidding", bidding},
          {"isPassword", password},
          {"KAACount", "0"},
          {"inviteCount", "10"},
          {"startTime", "2030-06-01 15:00:00"},
          {"endTime", "2030-06-01 17:00:00"}};
}

class SalonLists : public AttendeePages {
 protected:
  void SetUp() override {
    AttendeePages::SetUp();
    // The speaker list sends this location's code, 110100, as the "code" of its requests, and the
    // ranking opened from the picture row takes the same code.
    ITBaseDBManager::shareInstance()->getLocationDBMnager()->saveLocation(
        ITLocation(1, "110100", "北京", "116.4600", "39.9087", "北京", "建国路"));
  }
  // Returns a raw pointer. The local shared_ptr ends with this call, so the pointer is valid only
  // while the navigation stack holds the page.
  template <class Page>
  Page* openPage() {
    auto page = std::make_shared<Page>();
    h.openPage(page);
    h.settle();
    return page.get();
  }
  // Null when "tableView" is not an ITBaseTableView.
  ITBaseTableView* list() { return dynamic_cast<ITBaseTableView*>(h.driver.findAny("tableView")); }
  std::vector<ITMyInviteInfo> rows() {
    // The rows are copied out. The result is empty when there is no list or no rows of that type.
    auto* held = list() ? list()->rows<ITMyInviteInfo>() : nullptr;
    return held ? *held : std::vector<ITMyInviteInfo>();
  }
  // Pages of the newest salons: `total` salons s-1..s-total, in pages of the size asked.
  void serveSalons(int total) {
    h.server.on(kInviteService, "getSalonNewestPublish", [total](const demo::ApiRequest& r) {
      // Missing paging parameters default to page 1 and a size of 20.
      const int pageNo = std::stoi(r.params().value("pageNo", "1"));
      const int pageSize = std::stoi(r.params().value("pageSize", "20"));
      std::vector<json> page;
      // Example: pageNo 3, pageSize 20, total 45 gives k from 41 to min(45, 60) = 45, that is
      // s-41..s-45. A page past the end gives no salons.
      for (int k = (pageNo - 1) * pageSize + 1; k <= std::min(total, pageNo * pageSize); ++k) {
        page.push_back(salon("s-" + std::to_string(k)));
      }
      return demo::ApiReply::success(testing_support::listPage(page, pageNo, total));
    });
  }
};

// --- the speaker-salon list

TEST_F(SalonLists, ThreePagesWithThePictureRowRepeatNothingAndReachTheTail) {
  reply("validatePublishSalonInvite", "false");
  serveSalons(45);
  openPage<ITsalonViewController>();
  EXPECT_EQ(top(), "主讲人");
  auto salons = rows();
  // 20 salons plus the picture row, which sits at index 1.
  ASSERT_EQ(salons.size(), 21u);
  EXPECT_EQ(salons[1].type, ITsalonViewController::kRankingType);
  // Two pull-ups ask for pages 2 and 3.
  ASSERT_TRUE(h.driver.pullUp("tableView")) << h.driver.lastError();
  h.settle();
  ASSERT_TRUE(h.driver.pullUp("tableView")) << h.driver.lastError();
  h.settle();
  salons = rows();
  ASSERT_EQ(salons.size(), 46u) << "45 salons and the picture row";
  std::set<std::string> ids;
  for (const auto& r : salons) {
    // The picture row is left out, so a repeated salon would leave fewer than 45 ids.
    if (r.type != ITsalonViewController::kRankingType) ids.insert(r.inviteID);
  }
  EXPECT_EQ(ids.size(), 45u);
  EXPECT_EQ(salons.back().inviteID, "s-45");
  const auto asked = sent("getSalonNewestPublish");
  ASSERT_EQ(asked.size(), 3u);
  for (size_t k = 0; k < asked.size(); ++k) {
    EXPECT_EQ(asked[k]["pageNo"], std::to_string(k + 1));
    EXPECT_EQ(asked[k]["pageSize"], "20");
    // The list asks for bidding salons even though the publish check said false.
    EXPECT_EQ(asked[k]["allowBidding"], "true");
    EXPECT_EQ(asked[k]["code"], "110100");
  }

  // The picture row leads to the city's bid ranking.
  reply("getBidPriceTop", page({}));
  // Row 1 is the picture row.
  ASSERT_TRUE(h.driver.selectRow("tableView", 1));
  h.settle();
  auto* ranking = visible<ITsalonRankingsViewController>();
  ASSERT_NE(ranking, nullptr) << top();
  EXPECT_EQ(ranking->code, "110100");
  // The ranking asks for 10 places.
  EXPECT_EQ(sent("getBidPriceTop").front()["pageSize"], "10");
}

TEST_F(SalonLists, ASearchReloadsWithItsKeywordAndLoadMoreKeepsTheLastRefreshs) {
  reply("validatePublishSalonInvite", "false");
  serveSalons(30);
  openPage<ITsalonViewController>();
  // Pressing return submits the keyword and restarts at page 1.
  ASSERT_TRUE(h.driver.type("searchBar", "读书"));
  ASSERT_TRUE(h.driver.pressReturn("searchBar"));
  h.settle();
  EXPECT_EQ(sent("getSalonNewestPublish").back()["keyword"], "读书");
  EXPECT_EQ(sent("getSalonNewestPublish").back()["pageNo"], "1");
  ASSERT_TRUE(h.driver.clear("searchBar"));
  ASSERT_TRUE(h.driver.type("searchBar", "别的"));
  // The new text is typed but never submitted. Loading more must therefore keep the keyword of the
  // last refresh.
  h.driver.dismissKeyboard();
  ASSERT_TRUE(h.driver.pullUp("tableView"));
  h.settle();
  EXPECT_EQ(sent("getSalonNewestPublish").back()["pageNo"], "2");
  EXPECT_EQ(sent("getSalonNewestPublish").back()["keyword"], "读书");
}

// The harness delivers replies in order, so the race itself is driven on the list: a refresh asked while a page is
// on its way starts only after that reply, once.
TEST_F(SalonLists, ARefreshAskedWhileAPageIsOnItsWayStartsAfterItsReplyOnce) {
  h.openPage();
  auto list = std::make_shared<ITBaseMJTableView>(plat::Rect(0, 0, 320, 480));
  h.show(list);
  ITSalonRefreshTools refresher;
  // The first refresh starts the header at once.
  refresher.refresh(*list);
  ASSERT_TRUE(list->refreshHeader()->isRefreshing());
  // Asked while the header still refreshes, so it waits.
  refresher.refresh(*list);  // a newer search while the first is on its way
  // A reply alone does not start the waiting refresh while the header is still busy.
  refresher.replied(*list);  // a reply, but the list is still loading
  EXPECT_TRUE(list->refreshHeader()->isRefreshing());
  list->endRefreshingHeader();  // the first search's rows are shown
  // With the header done, the next reply starts the waiting refresh.
  refresher.replied(*list);
  EXPECT_TRUE(list->refreshHeader()->isRefreshing()) << "the newer search starts now";
  list->endRefreshingHeader();
  // Nothing is waiting now, so a reply starts nothing.
  refresher.replied(*list);
  EXPECT_FALSE(list->refreshHeader()->isRefreshing()) << "once only";
  // A load-more in flight blocks a refresh in the same way until its reply is handled.
  list->beginRefreshingFooter();
  refresher.refresh(*list);
  EXPECT_FALSE(list->refreshHeader()->isRefreshing()) << "a page of the old list is on its way";
  list->endRefreshingFooter();
  refresher.replied(*list);
  EXPECT_TRUE(list->refreshHeader()->isRefreshing());
}

TEST_F(SalonLists, OnlyAUserTheServerAllowsSeesPublishAndARefusalOnTapShowsTheAlert) {
  reply("getSalonNewestPublish", page({}));
  reply("validatePublishSalonInvite", "false");
  openPage<ITsalonViewController>();
  // The button is hidden when the check made on opening says false.
  EXPECT_FALSE(shows("发布活动"));
  EXPECT_TRUE(shows(plat::localized("tips_contentList_salon_emtpy")));

  reply("validatePublishSalonInvite", "true");
  // A fresh page, so the new check result is read on opening.
  h.openPage(std::make_shared<ITsalonViewController>());
  h.settle();
  ASSERT_TRUE(shows("发布活动")) << h.screen();
  reply("validatePublishSalonInvite", "false");  // withdrawn since
  // The tap asks the server again, so the withdrawn permission is what decides.
  h.tap("发布活动");
  EXPECT_TRUE(shows("网商认证"));
  EXPECT_TRUE(shows(plat::localized("tips_my_varudaz_autonym_networkbusinessman_warning")));
  ASSERT_TRUE(h.driver.answerAlert("确定"));
  h.settle();
  EXPECT_NE(visible<ITsalonViewController>(), nullptr) << "nothing opens";
}

TEST_F(SalonLists, ACoveredRowUnlocksWithTheServersYesAndOpensItsSalon) {
  reply("validatePublishSalonInvite", "false");
  reply("getSalonNewestPublish", page({salon("s-7", false, true)}));
  openPage<ITsalonViewController>();
  // One salon plus the picture row.
  ASSERT_EQ(rows().size(), 2u);
  reply("validateSalonPassword", "true");
  h.tap("passwordCover");
  ASSERT_TRUE(h.driver.type("passwordTxt", "2580")) << h.driver.lastError();
  h.tap("passwordSubmitBtn");
  EXPECT_TRUE(shows("口令正确！"));
  // The salon opens only after the confirmation's three seconds.
  h.driver.advance(3s);
  h.settle();
  // A salon without bidding opens in the no-speaker details.
  auto* details = visible<ITsalonNospeakerDetailsViewController>();
  ASSERT_NE(details, nullptr) << top();
  EXPECT_EQ(details->inviteId, "s-7");
  // The unlock is recorded for this user.
  EXPECT_TRUE(ITSelectSalonManager::isUnlocked("s-7", kMe));
}

// The server's pause after wrong tries shows as its message, or as its code's text when it sends none; the salon
// stays covered.
TEST_F(SalonLists, APasswordRefusalShowsItsTextAndUnlocksNothing) {
  const std::string pausedText = plat::localized("PASSWORD_TRIES_EXCEEDED");
  // Guards the second case: an untranslated code would be shown as the key itself.
  ASSERT_NE(pausedText, "PASSWORD_TRIES_EXCEEDED") << "the code has its text";
  const struct {
    const char* msg;
    std::string shown;
  } cases[] = {{"口令错误次数太多，请15分钟后再试", "口令错误次数太多，请15分钟后再试"}, {"", pausedText}};
  reply("validatePublishSalonInvite", "false");
  reply("getSalonNewestPublish", page({salon("s-7", false, true)}));
  openPage<ITsalonViewController>();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.msg);
    // A refusal with no data, carrying the given code and message.
    testing_support::answer(h.server, kInviteService, "validateSalonPassword", nullptr, "PASSWORD_TRIES_EXCEEDED",
                            c.msg);
    h.tap("passwordCover");
    ASSERT_TRUE(h.driver.type("passwordTxt", "2580")) << h.driver.lastError();
    h.tap("passwordSubmitBtn");
    EXPECT_TRUE(shows(c.shown)) << h.screen();
    h.driver.advance(3s);
    h.settle();
    // The cover is tapped again on the next round, so the row must still be covered.
    EXPECT_NE(visible<ITsalonViewController>(), nullptr) << top();
    EXPECT_FALSE(ITSelectSalonManager::isUnlocked("s-7", kMe));
  }
}

// A refresh while the pop-up is open puts another password salon where the tapped one was: the unlock opens the
// salon whose password was typed, wherever it is now, and uncovers no other.
TEST_F(SalonLists, AnUnlockAfterARefreshOpensTheSalonItWasForNotTheRowItHad) {
  reply("validatePublishSalonInvite", "false");
  reply("getSalonNewestPublish", page({salon("s-7", true, true), salon("s-8")}));
  auto* list = openPage<ITsalonViewController>();
  // The first cover on the screen, which belongs to s-7.
  h.tap("passwordCover[0]");
  ASSERT_TRUE(h.driver.type("passwordTxt", "2580")) << h.driver.lastError();
  // The refresh puts s-3, also a password salon, at the row where s-7 was, and moves s-7 to the
  // end.
  reply("getSalonNewestPublish", page({salon("s-3", true, true), salon("s-8"), salon("s-7", true, true)}));
  // Refreshes while the password pop-up stays open with its typed digits.
  list->tableView->beginRefreshingHeader();
  h.settle();
  // Three salons plus the picture row.
  ASSERT_EQ(rows().size(), 4u);
  ASSERT_EQ(rows()[0].inviteID, "s-3");
  reply("validateSalonPassword", "true");
  h.tap("passwordSubmitBtn");
  // The check carries the id of the salon that was tapped, not the id of the salon now at that
  // row.
  EXPECT_EQ(sent("validateSalonPassword").back(), json({{"inviteId", "s-7"}, {"invitePassword", "2580"}}));
  h.driver.advance(3s);
  h.settle();
  // s-7 allows bidding, so it opens in the speaker details.
  auto* details = visible<ITsalonDetailsViewController>();
  ASSERT_NE(details, nullptr) << top();
  EXPECT_EQ(details->inviteId, "s-7");
  EXPECT_TRUE(ITSelectSalonManager::isUnlocked("s-7", kMe));
  EXPECT_FALSE(ITSelectSalonManager::isUnlocked("s-3", kMe));
  ASSERT_TRUE(h.driver.back());
  h.settle();
  auto* first =
      dynamic_cast<ITsalonTableViewCell*>(static_cast<plat::TableView*>(list->tableView.get())->cellForRow({0, 0}));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->models.inviteID, "s-3");
  EXPECT_FALSE(first->passWordcoverView->isHidden()) << "the salon now at the tapped row stays covered";
}

// --- both lists

// A search that found nothing says so under the list's own picture; a list empty without a keyword keeps its own
// text, also right after such a search.
TEST_F(SalonLists, BothListsTellAnEmptySearchFromAnEmptyList) {
  reply("validatePublishSalonInvite", "false");
  const struct {
    const char* what;
    const char* operation;
    // A factory, so each list gets a fresh page.
    std::function<std::shared_ptr<plat::ViewController>()> page;
  } lists[] = {
      {"the speaker salons", "getSalonNewestPublish", [] { return std::make_shared<ITsalonViewController>(); }},
      {"my salons", "getMySalonInvite", [] { return std::make_shared<ITMySalonViewController>(); }}};
  const std::string listEmpty = plat::localized("tips_contentList_salon_emtpy");
  const std::string nothingFound = plat::localized("tips_search_emtpy");
  h.openPage();
  for (const auto& l : lists) {
    SCOPED_TRACE(l.what);
    // An empty first page for this list.
    reply(l.operation, page({}));
    h.nav->pushViewController(l.page(), false);
    h.settle();
    EXPECT_TRUE(shows(listEmpty)) << h.screen();
    EXPECT_FALSE(shows(nothingFound)) << h.screen();
    ASSERT_TRUE(h.driver.type("searchBar", "读书")) << h.driver.lastError();
    ASSERT_TRUE(h.driver.pressReturn("searchBar")) << h.driver.lastError();
    h.settle();
    EXPECT_EQ(sent(l.operation).back()["keyword"], "读书");
    EXPECT_TRUE(shows(nothingFound)) << h.screen();
    EXPECT_FALSE(shows(listEmpty)) << h.screen();
    // The empty view shows the salon picture in both lists.
    EXPECT_TRUE(shows("#emptyImageView <pro_icon_salon>")) << h.screen();
    ASSERT_TRUE(h.driver.clear("searchBar")) << h.driver.lastError();
    h.driver.dismissKeyboard();
    h.settle();
    // Clearing the bar submits nothing. The pull-down refresh is what sends the empty keyword.
    ASSERT_TRUE(h.driver.pullDown("tableView")) << h.driver.lastError();
    h.settle();
    EXPECT_EQ(sent(l.operation).back()["keyword"], "");
    EXPECT_TRUE(shows(listEmpty)) << h.screen();
    EXPECT_FALSE(shows(nothingFound)) << h.screen();
    // Back to the root, so the next list is pushed over it.
    ASSERT_TRUE(h.driver.back()) << h.driver.lastError();
    h.settle();
  }
}

// --- the row

TEST_F(SalonLists, TheRowsHeightFollowsTheSpeakerAreaAndTheFaces) {
  h.openPage();
  auto table = std::make_shared<ITBaseTableView>(plat::Rect(0, 0, 320, 480));
  ITMyInviteInfo record;
  record.inviteID = "s-1";
  record.allowBidding = true;
  record.bidPrice = "0";
  record.bidUser.userId = "u-9";
  record.user.userId = "u-9";
  record.inviteCount = "10";
  const double W = plat::Screen::current().bounds().width();
  // Height of one face strip: the screen width less kFaceMargin, divided by six, plus 10.
  const double strip = (W - ITsalonTableViewCell::kFaceMargin) / 6 + 10;

  auto cell = ITsalonTableViewCell::cellWithsetmodel(*table, {});
  cell->setModels(record);
  // With no attendees the invite area's height is left out.
  const double bare = ITsalonTableViewCell::kHeight - ITsalonTableViewCell::kInviteHeight;
  EXPECT_DOUBLE_EQ(cell->height(), bare) << "no attendees: no attendee area";
  // With bidding on and a price of 0, the empty speaker seat is shown.
  EXPECT_FALSE(cell->emptyThespeakerView->isHidden()) << "the publisher holds the seat at 0";
  EXPECT_TRUE(cell->ThespeakerView->isHidden());

  for (int k = 0; k < 7; ++k) record.appointmentUserList.emplace_back().userId = "u-" + std::to_string(10 + k);
  record.KAACount = "7";
  // Without bidding the speaker area goes, and the face strip and count line come in.
  record.allowBidding = false;
  record.bidPrice = "120";
  auto other = ITsalonTableViewCell::cellWithsetmodel(*table, {});
  other->setModels(record);
  EXPECT_NEAR(other->height(),
              bare - ITsalonTableViewCell::kSpeakerHeight + strip + ITsalonTableViewCell::kCountLineHeight, 0.01);
  EXPECT_NEAR(other->frame().height(), other->height(), 0.01);
  // The count reads KAACount over inviteCount.
  EXPECT_EQ(other->inviteCountLabel->text(), "7人/10人");
  EXPECT_TRUE(other->keynoteSpeakerView->isHidden());

  ITAdvertisingTableViewCell picture;
  picture.setModels(record);
  // The picture row is half the screen width plus 8.
  EXPECT_DOUBLE_EQ(picture.height(), W / 2 + 8);
}

TEST_F(SalonLists, TheRowShowsDistanceTimeAndTheAuctionState) {
  h.openPage();
  auto table = std::make_shared<ITBaseTableView>(plat::Rect(0, 0, 320, 480));
  ITMyInviteInfo record;
  record.startTime = "2030-06-01 15:00:00";
  record.endTime = "2030-06-01 17:30:00";
  record.auctionStatus = "Auction";
  struct Case {
    const char* metres;
    const char* shown;
  } cases[] = {{"", ""}, {" ", ""}, {"0", "  0"}, {"999", "  999米"}, {"1000", "  1千米"}, {"1500", "  1.5千米"}};
  for (const auto& c : cases) {
    record.distance = c.metres;
    auto cell = ITsalonTableViewCell::cellWithTable(*table);
    cell->setModels(record);
    // A salon listed without the user's position (my salons) has no distance to show.
    EXPECT_EQ(cell->distanceButtonLabel->isHidden(), *c.shown == '\0') << c.metres;
    EXPECT_EQ(cell->distanceButtonLabel->currentTitle(), c.shown) << c.metres;
    // The date is shown once, with the start and end times joined by "~".
    EXPECT_EQ(cell->timeButtonLabel->currentTitle(), "  2030年06月01日 15:00~17:30");
    EXPECT_FALSE(cell->statusAucationView->isHidden());
    EXPECT_EQ(cell->statusLabel->text(), "竞拍中");
  }
  // An empty auction status counts as ended.
  record.auctionStatus.clear();
  auto ended = ITsalonTableViewCell::cellWithTable(*table);
  ended->setModels(record);
  EXPECT_TRUE(ended->statusAucationView->isHidden());
  EXPECT_EQ(ended->statusEndLabel->text(), "竞拍结束");
}

TEST_F(SalonLists, AReusedRowGetsTheFullHeightBackAndLosesTheOldFaces) {
  json crowded = salon("s-1", false);
  // Two attendees, so the first filling adds faces to inviteCountView.
  crowded["appointmentUserList"] = json::array({{{"userId", "u-2"}}, {{"userId", "u-3"}}});
  reply("getMySalonInvite", page({crowded}));
  openPage<ITMySalonViewController>();
  auto* first = dynamic_cast<ITsalonTableViewCell*>(static_cast<plat::TableView*>(list())->cellForRow({0, 0}));
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(first->inviteCountView->subviews().empty());
  // The refresh brings a bidding salon without attendees.
  reply("getMySalonInvite", page({salon("s-2", true)}));
  ASSERT_TRUE(h.driver.pullDown("tableView"));
  h.settle();
  auto* again = dynamic_cast<ITsalonTableViewCell*>(static_cast<plat::TableView*>(list())->cellForRow({0, 0}));
  // The same cell object, so what the first filling left is still on it unless setModels clears
  // it.
  ASSERT_EQ(again, first) << "the row came back from the reuse queue";
  EXPECT_EQ(again->models.inviteID, "s-2");
  EXPECT_DOUBLE_EQ(again->height(), ITsalonTableViewCell::kHeight - ITsalonTableViewCell::kInviteHeight);
  EXPECT_TRUE(again->inviteCountView->subviews().empty());
  EXPECT_FALSE(again->keynoteSpeakerView->isHidden());
  // The table's row height agrees with the height the cell reports.
  EXPECT_NEAR(list()->rectForRow({0, 0}).height(), again->height(), 0.01);
}

// Filling a row removes what its last filling added; a stray second view must not survive the walk over the live list.
TEST_F(SalonLists, FillingARowRemovesEveryViewItsLastFillingLeft) {
  h.openPage();
  ITMyInviteInfo record;
  record.allowBidding = true;
  record.bidPrice = "120";
  record.appointmentUserList.emplace_back().userId = "u-2";
  ITsalonTableViewCell row;
  // Three stray views in each container before the filling.
  for (int k = 0; k < 3; ++k) {
    row.priceView->addSubview(std::make_shared<plat::View>());
    row.inviteCountView->addSubview(std::make_shared<plat::View>());
  }
  row.setModels(record);
  // One attendee and one price, so exactly one new view must remain in each container.
  EXPECT_EQ(row.priceView->subviews().size(), 1u) << "the new price boxes only";
  EXPECT_EQ(row.inviteCountView->subviews().size(), 1u) << "the new faces only";
}

// --- the ranking

TEST_F(SalonLists, TheFirstThreePlacesWearMedalsAndARowOpensTheBidder) {
  std::vector<json> bids;
  for (int k = 1; k <= 4; ++k) {
    // Prices run 400, 300, 200, 100 for places 1 to 4.
    bids.push_back({{"id", "s-" + std::to_string(k)},
                    {"userId", "u-" + std::to_string(k)},
                    {"bidPrice", std::to_string(500 - k * 100)},
                    {"user", {{"userId", "u-" + std::to_string(k)}, {"userName", "用户" + std::to_string(k)}}}});
  }
  reply("getBidPriceTop", page(bids));
  auto ranking = std::make_shared<ITsalonRankingsViewController>();
  // The ranking sends the code it was given, not the stored location's code.
  ranking->setCode("440300");
  h.openPage(ranking);
  h.settle();
  EXPECT_EQ(sent("getBidPriceTop").front(), json({{"code", "440300"}, {"pageNo", "1"}, {"pageSize", "10"}}));
  const char* medals[] = {"ranking_one", "ranking_two", "ranking_three", "ranking_default"};
  for (int k = 0; k < 4; ++k) {
    auto cell = ITsalonRankingsTableViewCell::cellWithTableView(*ranking->tableView, {0, k});
    EXPECT_EQ(cell->rankingsBt->backgroundImageForState(plat::kControlStateNormal)->name(), medals[k]);
    // The medal images carry no number. From place 4 on, the place is written as text on the
    // default image.
    EXPECT_EQ(cell->rankingsBt->currentTitle(), k < 3 ? "" : "4");
    EXPECT_EQ(cell->amountLb->text(), std::to_string(400 - k * 100));
  }
  // Row 3 is the fourth bidder.
  ASSERT_TRUE(h.driver.selectRow("tableView", 3));
  h.settle();
  EXPECT_NE(visible<ITUserInfoViewController>(), nullptr) << top();
}

// --- my salons

TEST_F(SalonLists, MySalonsOpensThePublishersOwnPasswordSalonOnceAnotherHoldsTheSeat) {
  // The user's own password salon, with another user holding the seat at a price of 200.
  json own = salon("s-1", true, true);
  own["userId"] = kMe;
  own["user"] = {{"userId", kMe}};
  own["bidUser"] = {{"userId", "u-9"}, {"userName", "周毅"}};
  own["bidPrice"] = "200";
  reply("getMySalonInvite", page({own}));
  openPage<ITMySalonViewController>();
  auto* row = dynamic_cast<ITsalonTableViewCell*>(static_cast<plat::TableView*>(list())->cellForRow({0, 0}));
  ASSERT_NE(row, nullptr);
  // The publisher sees their own salon uncovered.
  EXPECT_TRUE(row->passWordcoverView->isHidden());
  ASSERT_TRUE(h.driver.selectRow("tableView", 0));
  h.settle();
  EXPECT_NE(visible<ITsalonDetailsViewController>(), nullptr) << top();
}

// A later page refused without a message tells the refusal's own text, never a toast with an icon alone.
TEST_F(SalonLists, MySalonsLoadMoreRefusedWithoutMessageShowsItsCodesText) {
  h.server.on(kInviteService, "getMySalonInvite", [](const demo::ApiRequest& r) {
    // Any page after the first is refused with an empty message.
    if (r.params().value("pageNo", "1") != "1") return demo::ApiReply::envelope("PARAM_ERROR", "", nullptr);
    std::vector<json> first;
    for (int k = 1; k <= 20; ++k) first.push_back(salon("s-" + std::to_string(k)));
    // A total of 30, so a second page is asked for.
    return demo::ApiReply::success(testing_support::listPage(first, 1, 30));
  });
  openPage<ITMySalonViewController>();
  ASSERT_EQ(rows().size(), 20u);
  ASSERT_TRUE(h.driver.pullUp("tableView")) << h.driver.lastError();
  h.settle();
  EXPECT_EQ(sent("getMySalonInvite").back()["pageNo"], "2");
  EXPECT_NE(testing_support::toastLine(h.screen()).find(plat::localized("PARAM_ERROR")), std::string::npos)
      << h.screen();
  // The refused page adds no rows and drops none.
  EXPECT_EQ(rows().size(), 20u);
}

TEST_F(SalonLists, MySalonsSearchAndOpenEachKindOfSalon) {
  reply("getMySalonInvite", page({salon("s-1", true), salon("s-2", false)}));
  openPage<ITMySalonViewController>();
  EXPECT_EQ(top(), "我的沙龙");
  // My salons sends the user's id, with an empty keyword, on page 1.
  EXPECT_EQ(sent("getMySalonInvite").front(),
            json({{"userId", kMe}, {"keyword", ""}, {"pageNo", "1"}, {"pageSize", "20"}}));
  ASSERT_TRUE(h.driver.type("searchBar", "读书"));
  ASSERT_TRUE(h.driver.pressReturn("searchBar"));
  h.settle();
  EXPECT_EQ(sent("getMySalonInvite").back()["keyword"], "读书");
  // My salons has no picture row. Row 0 is the bidding s-1, which opens the speaker details.
  ASSERT_TRUE(h.driver.selectRow("tableView", 0));
  h.settle();
  EXPECT_NE(visible<ITsalonDetailsViewController>(), nullptr) << top();
  ASSERT_TRUE(h.driver.back());
  h.settle();
  // Row 1 is s-2, without bidding, which opens the no-speaker details.
  ASSERT_TRUE(h.driver.selectRow("tableView", 1));
  h.settle();
  EXPECT_NE(visible<ITsalonNospeakerDetailsViewController>(), nullptr) << top();
}

}  // namespace
}  // namespace attendee_test
