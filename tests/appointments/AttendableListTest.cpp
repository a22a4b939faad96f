// The attendable list as an attendee drives it: the page request, the two drop-downs, the filter screen and its join
// rule, both empty placeholders, the row taps and what a row shows.

#include <gtest/gtest.h>

#include "AttendeePagesFixture.h"
#include "appointments/ITkeepanappointmentCell.h"
#include "appointments/ITkeepanappointmentController.h"
#include "appointments/ITkeepanappointmentDetailsController.h"
#include "core/ITMenuSortController.h"
#include "invitations/ITIInvitationViewController.h"
#include "invitations/ITInviteDetailsController.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"

namespace attendee_test {
namespace {

// Requirement ids expected in the filter request for the options
// AConfirmedFilterReloadsOnReturnAndAnAbandonedOneChangesNothing taps; the empty-list and badge
// tests reuse them in records.
constexpr const char* kMale = "f076f3d1-bdda-4a2f-ab34-9256d6a7804b";
constexpr const char* kAge18 = "1ef62c07-037b-45ef-9d37-59526458c41b";
constexpr const char* kAge26 = "fede112e-9598-425e-8545-c2f7871a0a4e";
constexpr const char* kHouse = "76d65178-739e-420b-8486-d9cf2cd0119e";

json row(const std::string& id, const std::string& publisher, const std::string& title) {
  // One list row: the publisher as both userId and user, a fixed start time, 3 messages, distance
  // "1500", a seller address and a user score of "80".
  return {{"id", id},
          {"userId", publisher},
          {"inviteTitie", title},
          {"startTime", "2030-06-01 15:00:00"},
          {"inviteMessageCount", "3"},
          {"distance", "1500"},
          {"seller", {{"sellerAddress", "朝阳区建国路88号"}}},
          {"user", {{"userId", publisher}, {"userName", "周毅"}, {"userScore", "80"}}}};
}

class AttendableList : public AttendeePages {
 protected:
  std::shared_ptr<ITkeepanappointmentController> openList(const json& rows = page({row("i-1", "u-9",
                                                                                       "周末咖啡聊产品")})) {
    // The same rows are queued for all three sort methods, so any sort chosen in a test finds a
    // reply.
    for (const char* method : {"getNewestPublish", "getNearestPublish", "getHottestPublish"}) reply(method, rows);
    list = std::make_shared<ITkeepanappointmentController>();
    // The opener's location, area code and user id, which the first page request must carry.
    list->latitude = "39.9";
    list->longitude = "116.4";
    list->code = "110100";
    list->userId = kMe;
    h.openPage(list);
    h.settle();
    return list;
  }
  std::shared_ptr<ITkeepanappointmentController> list;
};

TEST_F(AttendableList, TheFirstPageCarriesTheOpenersValuesAndShowsTheRows) {
  // The list loads on open with the newest sort.
  openList();
  auto calls = sent("getNewestPublish");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0]["latitude"], "39.9");
  EXPECT_EQ(calls[0]["longitude"], "116.4");
  EXPECT_EQ(calls[0]["code"], "110100");
  EXPECT_EQ(calls[0]["userId"], kMe);
  // The first page is page 1 with 20 rows, and carries no keyword and no sex demand.
  EXPECT_EQ(calls[0]["pageNo"], "1");
  EXPECT_EQ(calls[0]["pageSize"], "20");
  EXPECT_EQ(calls[0]["keyword"], "");
  EXPECT_EQ(calls[0]["sexDemand"], "");
  EXPECT_EQ(top(), "我要赴约");
  EXPECT_TRUE(shows("周末咖啡聊产品")) << h.screen();
  EXPECT_TRUE(shows("朝阳区建国路88号"));
}

TEST_F(AttendableList, TheDropDownsChooseTheServerMethodAndTheTheme) {
  struct Case {
    const char* button;
    const char* row;
    const char* method;
    const char* type;
  };
  openList();
  // Each choice stays in force for the next: the sort is the method, the class the theme.
  for (const Case& c :
       {Case{"sortbtn", "离我最近", "getNearestPublish", ""}, Case{"sortbtn", "人气最高", "getHottestPublish", ""},
        Case{"classifybtn", "找资金", "getHottestPublish", "FindFund"},
        Case{"classifybtn", "交朋友", "getHottestPublish", "MakeFriends"}}) {
    SCOPED_TRACE(c.row);
    // The method's request count before the choice; each choice must send exactly one more
    // request.
    const size_t before = sent(c.method).size();
    h.tap(c.button);
    auto* button = dynamic_cast<plat::Button*>(h.driver.findAny(c.button));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isSelected());
    // While a drop-down is open its button is selected and the cover shows; choosing a row clears
    // both.
    EXPECT_GT(list->cover->alpha(), 0.5);
    h.tap(c.row);
    auto calls = sent(c.method);
    ASSERT_EQ(calls.size(), before + 1) << h.screen();
    EXPECT_EQ(calls.back()["type"], c.type);
    EXPECT_FALSE(button->isSelected());
    EXPECT_EQ(list->cover->alpha(), 0);
  }
}

TEST_F(AttendableList, TheSortDropDownMarksTheMethodInForce) {
  openList();
  h.tap("sortbtn");
  ASSERT_TRUE(list->downMenu);
  // The sort menu is told which method is in force, so it can mark it.
  auto menu = std::dynamic_pointer_cast<ITMenuSortController>(list->downMenu->contentController());
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->sortName, "getNewestPublish");
  EXPECT_EQ(menu->type, "sort");
}

TEST_F(AttendableList, TheFilterJoinsTheChosenIdsPerGroupInTheirOrder) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> chosen;  // type, id
    std::string sex, age, education, assets;
  };
  const std::vector<Case> cases = {
      {{}, "", "", "", ""},
      {{{"SEX", "s1"}, {"AGE", "a1"}, {"AGE", "a2"}, {"FIXEDASSETS", "f1"}}, "s1", "a1;a2", "", "f1"},
      {{{"EDUCATION", "e2"}, {"OTHER", "x"}, {"EDUCATION", "e1"}}, "", "", "e2;e1", ""},
  };
  openList();
  for (const auto& c : cases) {
    std::vector<ITRequirements> entries;
    for (const auto& [type, id] : c.chosen) {
      ITRequirements r;
      r.requirementType = type;
      r.requirementId = id;
      entries.push_back(r);
    }
    // Each call rebuilds all four demands from the entries alone and sets _refreshFlag for the
    // next reload.
    list->setupkeepanView(entries);
    EXPECT_EQ(list->sexDemand, c.sex);
    EXPECT_EQ(list->ageDemand, c.age);
    EXPECT_EQ(list->educationDemand, c.education);
    EXPECT_EQ(list->fixedassetsDemand, c.assets);
    EXPECT_TRUE(list->_refreshFlag);
  }
}

TEST_F(AttendableList, AConfirmedFilterReloadsOnReturnAndAnAbandonedOneChangesNothing) {
  openList();
  h.tap("filtrationBtn");
  EXPECT_EQ(top(), "过滤");
  // Leaving the filter screen by back sends no request and sets no demand.
  ASSERT_TRUE(h.driver.back());
  h.settle();
  EXPECT_EQ(sent("getNewestPublish").size(), 1u);
  EXPECT_EQ(list->sexDemand, "");

  h.tap("filtrationBtn");
  // Four options are tapped: one sex, two ages and one asset.
  for (const char* option : {"男", "18～25岁", "26～40岁", "有房"}) h.tap(option);
  EXPECT_EQ(buttonTitle("sendRequirementBtn"), "确 定");
  // Confirming returns to the list and reloads with the joined demands, then clears _refreshFlag.
  h.tap("sendRequirementBtn");
  EXPECT_EQ(top(), "我要赴约");
  auto calls = sent("getNewestPublish");
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1]["sexDemand"], kMale);
  EXPECT_EQ(calls[1]["ageDemand"], std::string(kAge18) + ";" + kAge26);
  EXPECT_EQ(calls[1]["educationDemand"], "");
  EXPECT_EQ(calls[1]["fixedassetsDemand"], kHouse);
  EXPECT_FALSE(list->_refreshFlag);
}

TEST_F(AttendableList, AnEmptyListWithoutSearchOrSexFilterOffersPublishing) {
  openList(page({}));
  // An empty first page with no search and no sex filter sets tag 1 and the publishing toast.
  EXPECT_EQ(list->_emptyAndErrorView->tag, 1);
  EXPECT_TRUE(toasted("tips_search_mekeepanappointment_emtpytwo")) << h.screen();
  // An age filter alone still counts as no filter here.
  ITRequirements age;
  age.requirementType = "AGE";
  age.requirementId = kAge18;
  list->setupkeepanView({age});
  // The header refresh reloads with the age filter in force.
  list->tableview->beginRefreshingHeader();
  h.settle();
  EXPECT_EQ(list->_emptyAndErrorView->tag, 1);
  // With tag 1 the empty view's tap opens the invitation publishing page.
  h.tap(list->_emptyAndErrorView->emptyView.get());
  EXPECT_NE(visible<ITIInvitationViewController>(), nullptr) << h.screen();
}

TEST_F(AttendableList, AnEmptyListOfASearchOrASexFilterOffersAnotherSort) {
  openList(page({}));
  // The search case types and submits a keyword; the sex case clears the search bar first, so only
  // the sex filter applies.
  for (bool bySearch : {true, false}) {
    SCOPED_TRACE(bySearch ? "search" : "sex filter");
    if (bySearch) {
      ASSERT_TRUE(h.driver.type("searchBar", "咖啡"));
      ASSERT_TRUE(h.driver.pressReturn("searchBar"));
      h.driver.dismissKeyboard();
    } else {
      ASSERT_TRUE(h.driver.clear("searchBar"));
      h.driver.dismissKeyboard();
      ITRequirements sex;
      sex.requirementType = "SEX";
      sex.requirementId = kMale;
      list->setupkeepanView({sex});
      list->tableview->beginRefreshingHeader();
    }
    h.settle();
    EXPECT_EQ(sent("getNewestPublish").back()["keyword"], bySearch ? "咖啡" : "");
    // Either kind of filter gives tag 2 and the other toast.
    EXPECT_EQ(list->_emptyAndErrorView->tag, 2);
    EXPECT_TRUE(toasted("tips_search_mekeepanappointment_emtpyone")) << h.screen();
    // With tag 2 the empty view's tap opens the sort drop-down; it is dismissed before the next
    // case.
    h.tap(list->_emptyAndErrorView->emptyView.get());
    EXPECT_TRUE(list->sortbtn->isSelected());
    ASSERT_TRUE(list->downMenu);
    list->downMenu->dismiss();
    h.settle();
    EXPECT_FALSE(list->downMenu);
  }
}

TEST_F(AttendableList, AFailedFirstPageShowsTheErrorWhoseRetryReloads) {
  // SYSTEM_ERROR on the first page shows the error view; the good page is queued only for the
  // retry.
  reply("getNewestPublish", nullptr, "SYSTEM_ERROR");
  list = std::make_shared<ITkeepanappointmentController>();
  h.openPage(list);
  h.settle();
  EXPECT_FALSE(list->_emptyAndErrorView->errorView->isHidden());
  reply("getNewestPublish", page({row("i-1", "u-9", "周末咖啡聊产品")}));
  h.tap(list->_emptyAndErrorView->retryBtn.get());
  EXPECT_EQ(sent("getNewestPublish").size(), 2u);
  EXPECT_TRUE(shows("周末咖啡聊产品"));
}

TEST_F(AttendableList, ARowOpensThePublishersPageForOnesOwnAndTheDetailsForAnyOther) {
  // The first row is published by the current user himself, the second by someone else.
  openList(page({row("i-1", kMe, "我的读书会"), row("i-2", "u-9", "别人的咖啡")}));
  ASSERT_TRUE(h.driver.selectRow("tableview", 0));
  h.settle();
  auto* own = visible<ITInviteDetailsController>();
  ASSERT_NE(own, nullptr) << h.screen();
  EXPECT_EQ(own->title(), "邀约详情");
  EXPECT_EQ(own->inviteId, "i-1");
  ASSERT_TRUE(h.driver.back());
  h.settle();
  // The details page reads its record on open, so the reply is queued before the second row is
  // chosen.
  reply("getKeepAnAppointmentInfo", invitation("released", true));
  ASSERT_TRUE(h.driver.selectRow("tableview", 1));
  h.settle();
  auto* other = visible<ITkeepanappointmentDetailsController>();
  ASSERT_NE(other, nullptr) << h.screen();
  EXPECT_EQ(other->inviteId, "i-2");
  EXPECT_EQ(other->title(), "赴约详情");
}

TEST_F(AttendableList, ARowShowsWhatIsOpenAndTheGradeBadge) {
  struct Case {
    const char* score;
    bool badge;
  };
  // A score of "-1" shows no grade badge; "0" and "87" each show one whose label is the score
  // itself.
  for (const Case& c : {Case{"-1", false}, Case{"0", true}, Case{"87", true}}) {
    ITkeepanappointment model;
    model.inviteTitie = "爬山";
    model.user.userScore = c.score;
    ITkeepanappointmentCell cell;
    cell.setModels(model);
    // A model with no seller and no start time shows "你来定" for both.
    EXPECT_EQ(cell.grogshopName->currentTitle(), "你来定");
    EXPECT_EQ(cell.datebtn->currentTitle(), "你来定");
    ASSERT_EQ(cell.imageViews != nullptr, c.badge) << c.score;
    if (c.badge) {
      auto* label = dynamic_cast<plat::Label*>(cell.imageViews->subviews().front().get());
      ASSERT_NE(label, nullptr);
      EXPECT_EQ(label->text(), c.score);
    }
  }
}

TEST_F(AttendableList, ARowShowsADistanceOnlyForAPlaceWhoseDistanceIsKnown) {
  // One row with no seller and no distance, one with an empty distance.
  json open = row("i-2", "u-8", "你来定地方");
  open.erase("seller");
  open.erase("distance");
  json unknown = row("i-3", "u-7", "不知多远");
  unknown["distance"] = "";
  openList(page({row("i-1", "u-9", "周末咖啡聊产品"), open, unknown}));
  ASSERT_EQ(list->tableview->rowCount(), 3u);
  // "1500" is shown as "1.5千米"; an empty distance is hidden, never shown as "0米".
  EXPECT_TRUE(shows("1.5千米")) << h.screen();
  EXPECT_FALSE(shows("0米")) << h.screen();
  std::vector<std::string> distances;
  for (int r = 0; r < 3; ++r) {
    auto cell = list->cellForRowAtIndexPath(*list->tableview, plat::IndexPath{0, r});
    auto* shown = dynamic_cast<ITkeepanappointmentCell*>(cell.get());
    ASSERT_NE(shown, nullptr);
    distances.push_back(shown->distance->isHidden() ? "(none)" : shown->distance->currentTitle());
  }
  EXPECT_EQ(distances, (std::vector<std::string>{"1.5千米", "(none)", "(none)"}));
}

TEST_F(AttendableList, ARowShowsASexIconOnlyForTheTwoSexes) {
  struct Case {
    const char* sex;
    const char* icon;
  };
  for (const Case& c :
       {Case{"MALE", "icon_sex_male"}, Case{"FEMALE", "icon_sex_famale"}, Case{"SECRET", ""}, Case{"", ""}}) {
    ITkeepanappointment model;
    model.user.sex = c.sex;
    ITkeepanappointmentCell cell;
    cell.setModels(model);
    auto image = cell.genderView->image();
    EXPECT_EQ(image ? image->name() : std::string(), c.icon) << c.sex;
  }
}

// A publisher's badges are those his record carries: from his requirement records, and from his certification flags
// where a profile closed to the reader keeps back the records of his sex, education and fixed assets.
TEST_F(AttendableList, ARowShowsThePublishersBadgesFromHisRecordsAndHisFlags) {
  // The open record carries AGE, SEX and FIXEDASSETS requirements; the row shows "实名" and "房产",
  // and nothing for the age.
  json open = row("i-1", "u-9", "周末咖啡聊产品");
  open["user"]["userRequirements"] = json::array({{{"requirementType", "AGE"}, {"requirementId", kAge26}},
                                                  {{"requirementType", "SEX"}, {"requirementId", kMale}},
                                                  {{"requirementType", "FIXEDASSETS"}, {"requirementId", kHouse}}});
  // The closed record carries only an AGE requirement; its three flags alone give "实名", "房产" and
  // "汽车".
  json closed = row("i-2", "u-8", "硬件交流");
  closed["user"]["userRequirements"] = json::array({{{"requirementType", "AGE"}, {"requirementId", kAge26}}});
  closed["user"]["isRealName"] = true;
  closed["user"]["isRealCar"] = true;
  closed["user"]["isRealEstate"] = true;
  // A plain row with neither records nor flags shows no badges.
  json none = row("i-3", "u-7", "随便聊聊");
  openList(page({open, closed, none}));
  ASSERT_EQ(list->tableview->rowCount(), 3u);
  std::vector<std::vector<std::string>> badges;
  for (int r = 0; r < 3; ++r) {
    auto cell = list->cellForRowAtIndexPath(*list->tableview, plat::IndexPath{0, r});
    auto* shown = dynamic_cast<ITkeepanappointmentCell*>(cell.get());
    ASSERT_NE(shown, nullptr);
    std::vector<std::string> titles;
    // Badges are buttons two levels below userAuthControl, and are read in their order.
    for (const auto& v : shown->userAuthControl->subviews()) {
      for (const auto& badge : v->subviews()) {
        if (auto* button = dynamic_cast<plat::Button*>(badge.get())) titles.push_back(button->currentTitle());
      }
    }
    badges.push_back(titles);
  }
  EXPECT_EQ(badges, (std::vector<std::vector<std::string>>{{"实名", "房产"}, {"实名", "房产", "汽车"}, {}}));
  EXPECT_TRUE(shows("汽车")) << h.screen();
}

TEST_F(AttendableList, ALongerThemeAndPicturesMakeARowTaller) {
  ITkeepanappointment plain;
  plain.inviteTitie = "爬山";
  ITkeepanappointment rich = plain;
  // The long theme is 60 ASCII characters followed by a run of Chinese text.
  rich.inviteTitie = std::string(60, 'x') + "一起去爬山，一起去爬山，一起去爬山，一起去爬山，一起去爬山，一起去爬山";
  ITkeepanappointment pictured = plain;
  pictured.inviteImages.resize(2);
  pictured.inviteImages[0].imageName = "a.jpg";
  pictured.inviteImages[1].imageName = "b.jpg";
  ITkeepanappointmentCell a, b, c;
  a.setModels(plain);
  b.setModels(rich);
  c.setModels(pictured);
  EXPECT_GT(b.height(), a.height());
  EXPECT_GT(c.height(), a.height());
  // Two pictures add exactly imagesViewLayoutConstraint to the row's height.
  EXPECT_DOUBLE_EQ(c.height() - a.height(), c.imagesViewLayoutConstraint);
}

}  // namespace
}  // namespace attendee_test
