// The profile page as a logged-in user meets it against the fake server: the own page and another user's, the
// visibility gate over the owner's rules, following, the request to see a hidden profile, the question gate that
// opens only on the server's word, and the own page's education list.

#include <gtest/gtest.h>

#include <chrono>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "accounts/ITPermissionQuestionViewController.h"
#include "accounts/ITRealNameViewController.h"
#include "invitations/ITIInvitationViewController.h"
#include "platform/foundation/Strings.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "profiles/ITEdItintrodViewController.h"
#include "profiles/ITEditEduViewController.h"
#include "profiles/ITScanCodeViewController.h"
#include "profiles/ITUserInfoViewController.h"
#include "profiles/ITUserPhotosViewController.h"
#include "support/AppHarness.h"
#include "support/PageTest.h"

namespace {

using nlohmann::json;
using std::chrono_literals::operator""s;

// The logged-in viewer: every ProfileApp logs in as this id unless told otherwise, so a page
// opened for it is the own page.
constexpr const char* kViewer = "u-1";
// A second user, whose page the viewer visits.
constexpr const char* kOther = "u-9";

// Builds a photos reply of count entries, ids ph-1 onward with images p1.jpg onward. photos(5)
// gives ph-1 to ph-5; the page shows three of them, and the album gets all five.
json photos(int count) {
  std::vector<json> list;
  for (int i = 1; i <= count; ++i) {
    list.push_back({{"id", std::string("ph-").append(std::to_string(i))},
                    {"image", std::string("p").append(std::to_string(i)).append(".jpg")}});
  }
  return testing_support::listPage(list, 1, count, 3);
}

// A user with something in every section.
json fullUser(const std::string& id) {
  // Several values test the page's parsing. The empty attentionCount and failsCount show as 0, and
  // the padded inviteCount " 2 " shows as 2. Two of the three requirements are FIXEDASSETS and one
  // is SEX, so the assets list shows two items.
  return {
      {"userId", id},
      {"userName", "周毅"},
      {"age", "31"},
      {"sex", "MALE"},
      {"birthday", "1993-08-02 00:00:00"},
      {"nativePlace", "江苏 南京"},
      {"occupation", "投资经理"},
      {"introduce", "做投资的，也爱跑步。"},
      {"attentionCount", ""},
      {"fansCount", "7"},
      {"userScore", "84"},
      {"KAACount", "4"},
      {"inviteCount", " 2 "},
      {"failsCount", ""},
      {"salonCount", "1"},
      {"currentProfession", {{"professionId", "pf-2"}, {"name", "金融"}}},
      {"interestedIndustry",
       {{{"professionId", "pf-3"}, {"name", "互联网"}}, {{"professionId", "pf-4"}, {"name", "教育"}}}},
      {"userRequirements",
       {{{"requirementType", "FIXEDASSETS"}, {"requirementName", "有房"}},
        {{"requirementType", "SEX"}, {"requirementName", "男"}},
        {{"requirementType", "FIXEDASSETS"}, {"requirementName", "有车"}}}},
      {"userEducations",
       {{{"id", "ed-1"}, {"grade", "本科"}, {"schoolName", "南京大学"}, {"startTime", "2011"}, {"endTime", "2015"}},
        {{"id", "ed-2"}, {"grade", "硕士"}, {"schoolName", "复旦大学"}, {"startTime", "2015"}, {"endTime", "2018"}},
        {{"id", "ed-3"}, {"grade", "博士"}, {"schoolName", "清华大学"}, {"startTime", "2018"}, {"endTime", "2022"}}}},
      {"userWordExperiences", {{{"id", "we-1"}, {"companyName", "云图资本"}, {"occupationName", "投资经理"}}}},
      {"permissionType", "all"}};
}

// A user with nothing but the header.
json bareUser(const std::string& id) { return {{"userId", id}, {"permissionType", "all"}, {"fansCount", "0"}}; }

// Wraps an AppHarness logged in as me with token tok-1, together with the profile page under test
// and the helpers that drive and read it.
struct ProfileApp {
  // The login is an expectation, not an assertion, so a failed login is reported and the test
  // still runs.
  explicit ProfileApp(const std::string& me = kViewer) { EXPECT_TRUE(h.logIn(me, "tok-1")); }

  // Opens the profile of `user` as the root of a navigation stack, the server answering the homepage with `isPass`
  // and the photos with `album`.
  ITUserInfoViewController* open(const json& user, bool isPass = false, const json& album = photos(0)) {
    // All three answers are scripted before the page is created, since the page asks for them as
    // it opens and settle() lets the replies land.
    testing_support::answer(h.server, "userService", "getUserHomepage", {{"user", user}, {"isPass", isPass}});
    testing_support::answer(h.server, "imageInfoService", "getUserPhotos", album);
    testing_support::answer(h.server, "requirementService", "getAuthenticationAll", json::object());
    // The user id comes from the given record; a record without userId opens an empty id.
    page = ITUserInfoViewController::initWithUserId(user.value("userId", ""));
    h.openPage(page);
    h.settle();
    return page.get();
  }
  // Scrolls the page as a user does until the view is in sight.
  void reveal(plat::View* view) {
    // Nothing to scroll without a view, a page or its scroll view.
    if (!view || !page || !page->scrollView) return;
    double y = 0;
    plat::View* v = view;
    // Adds up the y of each frame from the view up to the scroll view, giving the view's position
    // in the scroll content.
    for (; v && v != page->scrollView.get(); v = v->superview()) y += v->frame().y();
    // A view outside the scroll view leaves v null, and then no scroll happens.
    if (!v) return;
    // Aims to place the view 100 points below the top of the visible area. Example: a view at
    // content y 900 with the page scrolled to 300 gives dy = 900 - 100 - 300 = 500.
    const double dy = y - 100 - page->scrollView->contentOffset().y;
    // A view already at that spot needs no scroll.
    if (dy != 0) {
      ASSERT_TRUE(h.driver.scroll("scrollView", 0, dy)) << h.driver.lastError();
    }
  }
  // Scrolls the view into sight, then taps it.
  void tapInSight(const std::string& target) { tapInSight(h.driver.findAny(target)); }
  void tapInSight(plat::View* view) {
    reveal(view);
    h.tap(view);
  }
  // Whether the user finds the view on the page, scrolling as far as needed: no view on its way up is hidden.
  bool onPage(const std::string& identifier) {
    // Visible means found, and neither hidden itself nor under a hidden ancestor. The position on
    // screen is not checked, since scrolling can bring the view into sight.
    plat::View* v = h.driver.findAny(identifier);
    if (!v) return false;
    for (; v; v = v->superview()) {
      if (v->isHidden()) return false;
    }
    return true;
  }
  std::string label(const std::string& identifier) {
    auto* l = dynamic_cast<plat::Label*>(h.driver.findAny(identifier));
    // A missing identifier, or one naming something other than a Label, reads as (none), which
    // matches no expected text.
    return l ? l->text() : "(none)";
  }
  // Each label of the table reads its text.
  void expectLabels(std::initializer_list<std::pair<const char*, const char*>> table) {
    for (const auto& [identifier, text] : table) EXPECT_EQ(label(identifier), text) << identifier;
  }
  std::string title(const std::string& identifier) {
    auto* b = dynamic_cast<plat::Button*>(h.driver.findAny(identifier));
    // As with labels, a missing view or a view that is not a Button reads as (none).
    return b ? b->currentTitle() : "(none)";
  }
  // Searches the rendered screen for the localized text of the key.
  bool toasted(const std::string& key) { return h.screen().find(plat::localized(key)) != std::string::npos; }
  std::vector<json> sent(const std::string& service, const std::string& method) {
    return testing_support::sent(h.server, service, method);
  }
  // The controller the user currently sees.
  plat::ViewController* top() { return h.driver.visibleController(); }

  testing_support::AppHarness h;
  // Shared so the page outlives open() and tests can read its fields.
  std::shared_ptr<ITUserInfoViewController> page;
};

// The five sections the visibility gate hides or shows together.
const char* const kRestricted[] = {"assetsView", "basicInfoView", "introduceView", "eduView", "workView"};

// The own page with isPass true gets userType 0 and asks for the homepage as its own visitor, with
// an empty permission. The bare record leaves every section empty, so each shows its placeholder
// and editing entry, while following, the bottom bar and the gate stay hidden.
TEST(ProfilePage, TheOwnPageShowsItsPlaceholdersAndEditingEntries) {
  ProfileApp app;
  auto* page = app.open(bareUser(kViewer), true);
  EXPECT_EQ(page->userType, 0);
  EXPECT_EQ(app.sent("userService", "getUserHomepage").front(),
            (json{{"userId", kViewer}, {"visitorId", kViewer}, {"permission", ""}}));
  EXPECT_EQ(app.sent("imageInfoService", "getUserPhotos").front(),
            (json{{"userId", kViewer}, {"pageSize", "3"}, {"pageNo", "1"}}));
  EXPECT_EQ(page->userServiceInfo->currentLogged, "CURRENTLOGGEDER");
  app.expectLabels({{"attentionCountLbl", "关注  0"},
                    {"photoPlaceholderLbl", "还没有上传图片噢~"},
                    {"introducePlaceholderLbl", "用一句话介绍自己"},
                    {"eduPlaceholderLbl", "完善教育背景，让别人更了解你！"},
                    {"workPlaceholderLbl", "有工作经验的人，更靠谱！"},
                    {"assetsPlaceholderLbl", "未通过资质认证"}});
  for (const char* shown :
       {"photoPlaceholderLbl", "introducePlaceholderLbl", "eduPlaceholderLbl", "workPlaceholderLbl", "basicEditUserBtn",
        "introdEditBtn", "eduAddBtn", "workAddBtn", "gotoTheCertificationView"}) {
    EXPECT_TRUE(app.onPage(shown)) << shown;
  }
  for (const char* hidden : {"focusView", "bottomView", "permissionView", "eduDeleteBtn", "workDeleteBtn"}) {
    EXPECT_FALSE(app.onPage(hidden)) << hidden;
  }

  // The introduction's edit button opens its editor on top of the page.
  app.tapInSight("introdEditBtn");
  EXPECT_EQ(app.top()->title(), "自我介绍");
}

// A full record seen by the viewer gives userType 1. Counts are read from the record, with blanks
// as 0 and padding trimmed, and the photo strip stops at three though five came back.
TEST(ProfilePage, AnotherUsersPageShowsHisSectionsAndRecords) {
  ProfileApp app;
  auto* page = app.open(fullUser(kOther), false, photos(5));
  EXPECT_EQ(page->userType, 1);
  EXPECT_EQ(app.sent("userService", "getUserHomepage").front()["visitorId"], kViewer);
  app.expectLabels({{"userNameLbl", "周毅"},
                    {"attentionCountLbl", "关注  0"},
                    {"fansCountLbl", "粉丝  7"},
                    {"focusLbl", "关注TA"},
                    {"KAACountLbl", "赴约4次"},
                    {"inviteCountLbl", "邀约2次"},
                    {"failsCountLbl", "爽约0次"}});
  // The salon count is not in a label with its own identifier, so the screen text is searched for
  // it.
  EXPECT_NE(app.h.screen().find("主讲1次"), std::string::npos) << app.h.screen();
  EXPECT_EQ(app.sent("imageInfoService", "getUserPhotos").front()["pageSize"], "3");
  EXPECT_TRUE(app.onPage("photoImageView2"));
  // Only three thumbnails, indexes 0 to 2, exist; a fourth is not created at all, rather than
  // hidden.
  EXPECT_EQ(app.h.driver.findAny("photoImageView3"), nullptr);
  EXPECT_FALSE(app.onPage("photoPlaceholderLbl"));

  app.expectLabels({{"sexLbl", "男"},
                    {"birthdayLbl", "1993年08月02日"},
                    {"nativePlaceLbl", "江苏南京"},
                    {"professionLbl", "金融"},
                    {"industryLbl", "互联网/教育"},
                    {"introduceLbl", "做投资的，也爱跑步。"}});
  // Only FIXEDASSETS requirements become asset items, in record order, so the SEX entry between
  // them is skipped and there is no third item.
  EXPECT_EQ(app.title("assetsItem0"), "有房");
  EXPECT_EQ(app.title("assetsItem1"), "有车");
  EXPECT_EQ(app.h.driver.findAny("assetsItem2"), nullptr);
  for (const char* shown : {"focusView", "bottomView", "eduRow2", "workRow0"}) EXPECT_TRUE(app.onPage(shown)) << shown;
  for (const char* hidden : {"basicEditUserBtn", "introdEditBtn", "eduAddBtn", "eduDeleteBtn", "workAddBtn",
                             "workDeleteBtn", "permissionView", "gotoTheCertificationView"}) {
    EXPECT_FALSE(app.onPage(hidden)) << hidden;
  }

  // The album shares the page's user record, the same pointer, and starts from the five photos the
  // profile loaded.
  app.tapInSight("photoView");
  auto* album = dynamic_cast<ITUserPhotosViewController*>(app.top());
  ASSERT_NE(album, nullptr) << app.h.screen();
  EXPECT_EQ(album->userType, 1);
  EXPECT_EQ(album->userInfo, page->userServiceInfo);
  EXPECT_EQ(album->retureDataArray->size(), 5u) << "the first page as the server gave it";
}

// The invitation record leads to the person evaluations the shown user received, the salon record to his salon
// evaluations; each list asks for that user's and shows the record the profile loaded.
TEST(ProfilePage, TheRecordsLeadToTheEvaluationsTheUserReceived) {
  // Each case names the record to tap, the comment type the list must ask for, its title, and two
  // texts the screen must show.
  struct Case {
    const char* record;
    const char* kind;
    const char* title;
    const char* head;  // from the record the profile loaded
    const char* row;   // from the server's page
  };
  const Case cases[] = {
      {"invitView", "USER", "个人评价", "赴约:4次", "准时 健谈"},
      {"salonView", "SALON", "主讲人评分", "主讲1次", "陈冉"},
  };
  ProfileApp app;
  auto* page = app.open(fullUser(kOther), true);
  // One page of comments answers both lists; its content and its author's name are the row texts
  // the cases look for.
  testing_support::answer(
      app.h.server, "commentService", "getComment",
      testing_support::listPage(
          {{{"id", "c-1"}, {"content", "准时 健谈"}, {"score", "90"}, {"fromUser", {{"userName", "陈冉"}}}}}, 1, 1,
          20));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.record);
    app.tapInSight(c.record);
    // The tap must have pushed a new page; the checks below read that page's request and screen.
    ASSERT_NE(app.top(), page) << app.h.screen();
    EXPECT_EQ(app.top()->title(), c.title);
    const auto asked = app.sent("commentService", "getComment");
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back()["parentId"], kOther);
    EXPECT_EQ(asked.back()["type"], c.kind);
    for (const char* text : {c.head, c.row}) EXPECT_NE(app.h.screen().find(text), std::string::npos) << app.h.screen();
    // Going back before the next case makes each list open from the profile, not from the previous
    // list.
    ASSERT_TRUE(app.h.driver.back()) << app.h.driver.lastError();
    app.h.settle();
    EXPECT_EQ(app.top(), page);
  }
  EXPECT_EQ(app.sent("userService", "getUserHomepage").size(), 1u) << "coming back loads nothing";
}

// For another user, empty sections vanish instead of showing the own page's prompts. Photos and
// assets still show their own placeholders.
TEST(ProfilePage, AnotherUserWithNothingToShowShowsNoEmptySections) {
  ProfileApp app;
  app.open(bareUser(kOther), true);
  EXPECT_EQ(app.label("photoPlaceholderLbl"), "TA太懒了，没有上传图片");
  for (const char* gone : {"introduceView", "eduView", "workView", "basicInfoView"}) {
    EXPECT_FALSE(app.onPage(gone)) << gone;
  }
  EXPECT_TRUE(app.onPage("assetsPlaceholderLbl"));
}

// Items fill rows of three, 50 points apart, and the view's height is 50 per row plus 50. For 4
// assets the rows are 0,0,0,1 and the height is 50*((4+2)/3)+50 = 150. For 10, the rows go up to 3
// and the height is 50*4+50 = 250.
TEST(ProfilePage, FixedAssetsStandThreeToARowEachOnce) {
  for (int count : {4, 10}) {
    SCOPED_TRACE(count);
    ProfileApp app;
    json user = bareUser(kOther);
    for (int k = 0; k < count; ++k) {
      user["userRequirements"].push_back(
          {{"requirementType", "FIXEDASSETS"}, {"requirementName", "资产" + std::to_string(k)}});
    }
    // A SEX requirement after the assets must not become an item, so the items stop at count.
    user["userRequirements"].push_back({{"requirementType", "SEX"}, {"requirementName", "男"}});
    app.open(user, true);
    EXPECT_FALSE(app.onPage("assetsPlaceholderLbl"));
    const double left = app.h.driver.findAny("assetsItem0")->frame().x();
    const double top = app.h.driver.findAny("assetsItem0")->frame().y();
    for (int k = 0; k < count; ++k) {
      auto* item = app.h.driver.findAny("assetsItem" + std::to_string(k));
      ASSERT_NE(item, nullptr) << k;
      EXPECT_EQ(app.title("assetsItem" + std::to_string(k)), "资产" + std::to_string(k));
      EXPECT_EQ(item->frame().y(), top + 50 * (k / 3)) << k;
      // The first item of each row sits at the left edge of item 0, and the others sit to its
      // right.
      EXPECT_EQ(item->frame().x() > left, k % 3 != 0) << k;
    }
    EXPECT_EQ(app.h.driver.findAny("assetsItem" + std::to_string(count)), nullptr);
    EXPECT_EQ(app.page->assetsView->frame().height(), 50.0 * ((count + 2) / 3) + 50);
  }
}

// An age alone is enough to show the basic section, with no birthday, sex or native place.
TEST(ProfilePage, AnAgeAloneKeepsTheBasicInformation) {
  ProfileApp app;
  json aged = bareUser(kOther);
  aged["age"] = "40";
  app.open(aged, true);
  EXPECT_TRUE(app.onPage("basicInfoView"));
  EXPECT_FALSE(app.onPage("introduceView"));
}

// The owner's rule and the server's word decide whether the five restricted sections show; a closed gate also
// keeps them out of the page's memory and of the log.
TEST(ProfilePage, TheVisibilityGateFollowsTheOwnersRuleUnlessTheServerLetsTheVisitorIn) {
  // Each case pairs a permissionType and isPass with whether the gate must be open and, when it is
  // closed, the button's title.
  struct Case {
    const char* permissionType;
    bool isPass;
    bool open;
    const char* button;
  };
  // Only apply and question close the gate, and only when the server did not pass the visitor; an
  // empty or unknown type leaves it open.
  const Case cases[] = {
      {"all", false, true, nullptr},          {"conditions", false, true, nullptr}, {"apply", false, false, "申请查看"},
      {"question", false, false, "回答问题"}, {"", false, true, nullptr},           {"whatever", false, true, nullptr},
      {"apply", true, true, nullptr},         {"question", true, true, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.permissionType) + (c.isPass ? " passed" : ""));
    ProfileApp app;
    json user = fullUser(kOther);
    user["permissionType"] = c.permissionType;
    // A long introduction with a marker at its end: if the reply reached the log in full, the
    // marker would show up there.
    user["introduce"] = std::string("只给通过的人看：").append(600, 'x').append("到此为止");
    auto* page = app.open(user, c.isPass);
    for (const char* section : kRestricted) EXPECT_EQ(app.onPage(section), c.open) << section;
    EXPECT_EQ(app.onPage("permissionView"), !c.open);
    EXPECT_TRUE(app.onPage("photoView"));
    EXPECT_EQ(app.label("userNameLbl"), "周毅");
    // An open gate has no button and nothing withheld to check.
    if (c.open) continue;
    EXPECT_EQ(app.title("premisstionBtn"), c.button);
    // The page's record itself must have lost the restricted fields, not only their views.
    const ITUser& kept = *page->userServiceInfo;
    EXPECT_TRUE(kept.introduce.empty());
    EXPECT_TRUE(kept.userEducations.empty());
    EXPECT_TRUE(kept.userWordExperiences.empty());
    EXPECT_TRUE(kept.birthday.empty());
    EXPECT_TRUE(kept.interestedIndustry.empty());
    EXPECT_EQ(kept.userRequirements.size(), 1u) << "the fixed assets go, the other requirements stay";
    EXPECT_EQ(app.h.test.logText().find("到此为止"), std::string::npos) << "the reply is not logged in full";
    EXPECT_EQ(app.label("introduceLbl"), "");
  }
}

// The steps run in order on one page, each after the previous toast has cleared: follow, unfollow,
// then a refused follow.
TEST(ProfilePage, FollowingFlipsTheControlAndCountsTheFans) {
  struct Step {
    const char* code;  // the server's answer
    const char* isFocus;
    const char* toast;  // a text key, or the code as shown
    const char* control;
    const char* fans;
  };
  // Fans go from 7 to 8 on follow and back to 7 on unfollow; the refused follow keeps 7 and the
  // control's title.
  const Step steps[] = {
      {"SUCCESS", "1", "tips_focus_ok", "取消关注", "粉丝  8"},
      {"SUCCESS", "0", "tips_focus_cancel", "关注TA", "粉丝  7"},
      {"NO_PERMISSION", "1", "NO_PERMISSION", "关注TA", "粉丝  7"},
  };
  ProfileApp app;
  app.open(fullUser(kOther), true);
  for (const auto& step : steps) {
    SCOPED_TRACE(step.toast);
    // The scripted answer sets the reply's code, and a code other than SUCCESS is what the toast
    // shows.
    testing_support::answer(app.h.server, "focusService", "focus", nullptr, step.code);
    app.tapInSight("focusView");
    EXPECT_EQ(app.sent("focusService", "focus").back(),
              (json{{"userId", kOther}, {"visitorId", kViewer}, {"isFocus", step.isFocus}}));
    EXPECT_TRUE(app.toasted(step.toast)) << app.h.screen();
    app.expectLabels({{"focusLbl", step.control}, {"fansCountLbl", step.fans}});
    // Three seconds lets the toast go away, so the next step finds its own toast.
    app.h.driver.advance(3s);
  }
}

// An unfollow from a count of 0, an empty count or a negative one leaves the stored count as it
// was, instead of taking it below zero.
TEST(ProfilePage, UnfollowingNeverTakesTheFansBelowZero) {
  for (const char* fans : {"0", "", "-2"}) {
    ProfileApp app;
    json user = bareUser(kOther);
    user["fansCount"] = fans;
    // isFocus true makes the tap an unfollow.
    user["isFocus"] = true;
    app.open(user, true);
    testing_support::answer(app.h.server, "focusService", "focus", nullptr);
    app.tapInSight("focusView");
    EXPECT_EQ(app.page->userServiceInfo->fansCount, fans) << fans;
  }
}

TEST(ProfilePage, TheLookRequestAsksTheOwnerOnceAndLeavesTheGateClosed) {
  ProfileApp app;
  json user = fullUser(kOther);
  user["permissionType"] = "apply";
  app.open(user);
  // A refusal says why and gives the button back.
  testing_support::answer(app.h.server, "messageService", "requestLookInformationMessage", nullptr, "USER_NOT_EXIST");
  app.tapInSight("premisstionBtn");
  EXPECT_TRUE(app.toasted("USER_NOT_EXIST")) << app.h.screen();
  EXPECT_TRUE(app.onPage("permissionView"));
  app.h.driver.advance(3s);

  testing_support::answer(app.h.server, "messageService", "requestLookInformationMessage", nullptr);
  app.tapInSight("premisstionBtn");
  EXPECT_EQ(app.sent("messageService", "requestLookInformationMessage").back(),
            (json{{"fromId", kViewer}, {"toId", kOther}}));
  // The success toast carries the completion icon and the localized request text; the whole line
  // is compared, so no other toast can pass.
  const std::string sentToast = "toast: <icon_complete> \"" + plat::localized("tips_permission_apply_userinfo") + "\"";
  EXPECT_EQ(testing_support::toastLine(app.h.screen()), sentToast) << app.h.screen();
  EXPECT_FALSE(app.onPage("introduceView"));
  EXPECT_TRUE(app.onPage("permissionView"));
  // The owner has the request: a tap after the toast, on the button that still reads 申请查看, sends no second one
  // and says again that it went.
  app.h.driver.advance(3s);
  // The toast must be gone before the next tap, so the toast seen after it can only come from that
  // tap.
  ASSERT_EQ(testing_support::toastLine(app.h.screen()), "") << app.h.screen();
  EXPECT_EQ(app.title("premisstionBtn"), "申请查看");
  app.tapInSight("premisstionBtn");
  // Three taps, two requests: the refused one and the accepted one. The tap after acceptance sends
  // nothing.
  EXPECT_EQ(app.sent("messageService", "requestLookInformationMessage").size(), 2u);
  EXPECT_EQ(testing_support::toastLine(app.h.screen()), sentToast) << app.h.screen();
  EXPECT_FALSE(app.onPage("introduceView"));
}

// After a right answer the question page says "SUCCESS"; the profile asks the server again and opens only when the
// server lets the visitor in.
TEST(ProfilePage, TheQuestionGateOpensOnlyOnTheServersWord) {
  // Runs once with the server refusing and once with it agreeing, each on a fresh app.
  for (bool serverAgrees : {false, true}) {
    SCOPED_TRACE(serverAgrees ? "the server agrees" : "the server does not agree");
    ProfileApp app;
    json user = fullUser(kOther);
    user["permissionType"] = "question";
    auto* page = app.open(user);
    // The question page loads the owner's question and saves the visitor's permission, so both
    // answers are scripted before the tap opens it.
    testing_support::answer(app.h.server, "userQuestionService", "get",
                            {{"id", "q-7"}, {"userId", kOther}, {"question", "我最喜欢的运动？"}, {"answer", "跑步"}});
    testing_support::answer(app.h.server, "userPermissionQuestionService", "save", nullptr);
    app.tapInSight("premisstionBtn");
    auto* question = dynamic_cast<ITPermissionQuestionViewController*>(app.top());
    ASSERT_NE(question, nullptr) << app.h.screen();
    // The page opens in its verification mode, for the shown user.
    EXPECT_EQ(question->verification, "VERIFICATION");
    EXPECT_EQ(question->userId, kOther);

    // The homepage answer for the return trip is set before confirming, since the profile asks
    // again as soon as it comes back.
    testing_support::answer(app.h.server, "userService", "getUserHomepage",
                            {{"user", fullUser(kOther)}, {"isPass", serverAgrees}});
    ASSERT_TRUE(app.h.driver.type("answerTxt", "跑步")) << app.h.driver.lastError();
    app.tapInSight("confirmBtn");
    // Waits out the question page's toast so that it closes and the profile returns.
    app.h.driver.advance(3s);
    app.h.settle();
    ASSERT_EQ(app.top(), page) << app.h.screen();
    EXPECT_EQ(app.sent("userService", "getUserHomepage").size(), 2u) << "asked again on the way back";
    for (const char* section : kRestricted) EXPECT_EQ(app.onPage(section), serverAgrees) << section;
    EXPECT_EQ(app.onPage("permissionView"), !serverAgrees);
    EXPECT_EQ(app.label("introduceLbl"), serverAgrees ? "做投资的，也爱跑步。" : "");
    // The quote after the word matters. The introduction also contains that word, followed by
    // other text, so only the answer as a quoted string value is looked for.
    EXPECT_EQ(app.h.test.logText().find("跑步\""), std::string::npos);

    // Coming back once more asks nothing: the word was used up.
    app.page->viewWillAppear(false);
    app.h.settle();
    EXPECT_EQ(app.sent("userService", "getUserHomepage").size(), 2u);
  }
}

TEST(ProfilePage, DeletingTheSecondEducationRemovesExactlyThatRowAfterTheToast) {
  ProfileApp app;
  auto* page = app.open(fullUser(kViewer), true);
  EXPECT_TRUE(app.onPage("eduDeleteBtn"));
  // Row 0 carries tag 200: each row's tag is 200 plus its index.
  EXPECT_EQ(app.h.driver.findAny("eduRow0")->viewWithTag(200) != nullptr, true);
  // Outside the edit mode a row opens nothing and shows no delete button.
  app.tapInSight("eduRow1");
  EXPECT_EQ(app.top(), page);
  EXPECT_EQ(app.h.driver.findAny("deleteBtn"), nullptr);

  // The delete button switches on edit mode. In edit mode a tapped row opens its editor with the
  // delete button shown.
  app.tapInSight("eduDeleteBtn");
  app.tapInSight("eduRow2");
  auto* editor = dynamic_cast<ITEditEduViewController*>(app.top());
  ASSERT_NE(editor, nullptr) << app.h.screen();
  // The editor gets the row index, 2 for the third school, and the page's own user record.
  EXPECT_EQ(editor->arrayIndex, 2);
  EXPECT_TRUE(editor->showDeleteBtn);
  EXPECT_EQ(editor->userInfo, page->userServiceInfo);
  ASSERT_TRUE(app.h.driver.back());
  app.h.settle();

  // In edit mode each row holds its own deleteBtn, tagged like the row, so the one for eduRow1 is
  // searched among that row's direct subviews.
  testing_support::answer(app.h.server, "userService", "deleteUserEducation", nullptr);
  plat::View* second = app.h.driver.findAny("eduRow1");
  ASSERT_NE(second, nullptr);
  plat::View* remove = nullptr;
  for (const auto& v : second->subviews()) {
    if (v->identifier() == "deleteBtn") remove = v.get();
  }
  ASSERT_NE(remove, nullptr);
  EXPECT_EQ(remove->tag(), 201);
  ASSERT_TRUE(app.h.driver.tap(remove)) << app.h.driver.lastError();
  app.h.driver.runUntilIdle();
  EXPECT_EQ(app.sent("userService", "deleteUserEducation").back(),
            (json{{"userId", kViewer}, {"educationId", "ed-2"}}));
  EXPECT_TRUE(app.toasted("tips_base_user_delete_success")) << app.h.screen();
  // The record keeps all three schools while the toast shows.
  EXPECT_EQ(page->userServiceInfo->userEducations.size(), 3u) << "removed only when the toast is gone";
  app.h.driver.advance(3s);
  app.h.settle();
  // After the toast the second school is gone: ed-3 moves up to index 1 and takes tag 201, and no
  // row 2 is left.
  ASSERT_EQ(page->userServiceInfo->userEducations.size(), 2u);
  EXPECT_EQ(page->userServiceInfo->userEducations[1].educationsId, "ed-3");
  EXPECT_EQ(app.h.driver.findAny("eduRow1")->tag(), 201);
  EXPECT_EQ(app.h.driver.findAny("eduRow2"), nullptr);
}

// A bare user is not real-name certified, so inviting shows a warning alert, and confirming it
// opens the real-name page.
TEST(ProfilePage, WithoutAnyRealNameTheInviteLeadsToTheCertification) {
  ProfileApp app;
  app.open(bareUser(kOther), true);
  app.tapInSight("varudazTABtn");
  EXPECT_NE(app.h.screen().find(plat::localized("tips_my_varudaz_autonym_authentication_warning")), std::string::npos);
  ASSERT_TRUE(app.h.driver.answerAlert("确定")) << app.h.screen();
  app.h.settle();
  EXPECT_NE(dynamic_cast<ITRealNameViewController*>(app.top()), nullptr) << app.h.screen();
}

// isRealName on the shown user's record is enough: the invite opens the invitation page with no
// warning.
TEST(ProfilePage, TheShownUsersRealNameIsEnoughToInvite) {
  ProfileApp app;
  json certified = bareUser(kOther);
  certified["isRealName"] = true;
  app.open(certified, true);
  app.tapInSight("varudazTABtn");
  EXPECT_NE(dynamic_cast<ITIInvitationViewController*>(app.top()), nullptr) << app.h.screen();
}

// The editor edits the page's own record. On return the page redraws only the sections whose edit
// flag is set, then clears that flag.
TEST(ProfilePage, TheOwnPageRedrawsWhatAnEditorFlaggedWhenItComesBack) {
  ProfileApp app;
  auto* page = app.open(fullUser(kViewer), true);
  app.tapInSight("introdEditBtn");
  auto* editor = dynamic_cast<ITEdItintrodViewController*>(app.top());
  ASSERT_NE(editor, nullptr) << app.h.screen();
  ASSERT_EQ(editor->userInfo, page->userServiceInfo) << "one record for the page and its editors";
  editor->userInfo->introduce = "换了一句介绍";
  editor->userInfo->editIntroduce = true;
  editor->userInfo->userWordExperiences.clear();  // not flagged: not redrawn
  ASSERT_TRUE(app.h.driver.back()) << app.h.driver.lastError();
  app.h.settle();
  EXPECT_EQ(app.label("introduceLbl"), "换了一句介绍");
  EXPECT_FALSE(page->userServiceInfo->editIntroduce);
  EXPECT_TRUE(app.onPage("workRow0"));
  EXPECT_EQ(app.sent("userService", "getUserHomepage").size(), 1u) << "coming back loads nothing";
}

// A profile opened by the plain scanner goes back past the scanner, to the page that opened it.
TEST(ProfilePage, BackFromAScannedProfileSkipsTheScanner) {
  // Builds a stack of a plain page and then the scanner; the code shown to the camera opens u-9's
  // profile.
  ProfileApp app;
  testing_support::answer(app.h.server, "userService", "getUserHomepage",
                          {{"user", bareUser(kOther)}, {"isPass", true}});
  testing_support::answer(app.h.server, "imageInfoService", "getUserPhotos", photos(0));
  auto below = std::make_shared<plat::ViewController>();
  below->setTitle("我的二维码");
  app.h.openPage(below);
  app.h.nav->pushViewController(ITScanCodeViewController::init(), false);
  app.h.settle();
  ASSERT_TRUE(app.h.driver.showCodeToCamera(kOther)) << app.h.driver.lastError() << app.h.screen();
  app.h.settle();
  auto* profile = dynamic_cast<ITUserInfoViewController*>(app.top());
  ASSERT_NE(profile, nullptr) << app.h.screen();
  // The profile notes that the scanner opened it, so going back pops past the scanner too.
  EXPECT_TRUE(profile->isSkinLastController);
  ASSERT_TRUE(app.h.driver.back()) << app.h.driver.lastError();
  app.h.settle();
  EXPECT_EQ(app.top(), below.get()) << app.h.screen();
}

// A failed load shows no profile sections but offers a retry button. Once the answer is scripted
// again, retry loads the full record.
TEST(ProfilePage, AFailedLoadOffersARetry) {
  ProfileApp app;
  testing_support::answer(app.h.server, "userService", "getUserHomepage", nullptr, "SYSTEM_ERROR");
  app.page = ITUserInfoViewController::initWithUserId(kOther);
  app.h.openPage(app.page);
  app.h.settle();
  EXPECT_FALSE(app.onPage("photoView"));
  testing_support::answer(app.h.server, "userService", "getUserHomepage",
                          {{"user", fullUser(kOther)}, {"isPass", true}});
  app.tapInSight("retryBtn");
  EXPECT_EQ(app.label("userNameLbl"), "周毅");
  EXPECT_TRUE(app.onPage("introduceView"));
}

// The placeholder of a failed load leaves the header's controls on screen without their picture or caption; each is
// still reached and read by what it is, on the own page and on another user's.
TEST(ProfilePage, AFailedLoadLeavesNoControlUnnamed) {
  // Runs on both the own page and another user's, since their headers differ.
  for (const char* shown : {kViewer, kOther}) {
    SCOPED_TRACE(shown);
    ProfileApp app;
    testing_support::answer(app.h.server, "userService", "getUserHomepage", nullptr, "SYSTEM_ERROR");
    testing_support::answer(app.h.server, "requirementService", "getAuthenticationAll", json::object());
    app.page = ITUserInfoViewController::initWithUserId(shown);
    app.h.openPage(app.page);
    app.h.settle();
    const std::string screen = app.h.screen();
    EXPECT_NE(screen.find("retryBtn"), std::string::npos) << screen;
    // The avatar must appear by its identifier in the screen dump, and no control may be listed
    // with no label or reference.
    EXPECT_NE(screen.find("#userImageView"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("(no label)"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("(no reference)"), std::string::npos) << screen;
  }
}

}  // namespace

// Ten schools, or ten jobs, are all the service keeps: 添加 on a full list says so and opens no editor, and one short
// of it still opens the editor.
TEST(ProfilePage, AddingToAFullListSaysTheLimitAtTheTap) {
  // Each case names a list, its add button and the text of the limit toast.
  struct Case {
    const char* list;
    const char* button;
    const char* words;
  };
  const Case cases[] = {{"userEducations", "eduAddBtn", "最多添加10个教育背景"},
                        {"userWordExperiences", "workAddBtn", "最多添加10个工作经历"}};
  for (const auto& c : cases) {
    // Nine entries still open the editor; ten keep the page in place and show the toast.
    for (const int held : {9, 10}) {
      SCOPED_TRACE(std::string(c.list) + " " + std::to_string(held));
      ProfileApp app;
      json user = fullUser(kViewer);
      json entries = json::array();
      for (int i = 0; i < held; ++i) {
        // One entry shape serves both lists: it holds both the school fields and the job fields.
        entries.push_back({{"id", "e-" + std::to_string(i)},
                           {"grade", "本科"},
                           {"schoolName", "南京大学"},
                           {"companyName", "云图资本"},
                           {"occupationName", "投资经理"},
                           {"startTime", "2011"},
                           {"endTime", "2015"}});
      }
      user[c.list] = entries;
      auto* page = app.open(user, true);
      app.tapInSight(c.button);
      if (held == 10) {
        EXPECT_EQ(app.top(), page) << app.h.screen();
        EXPECT_NE(testing_support::toastLine(app.h.screen()).find(c.words), std::string::npos) << app.h.screen();
      } else {
        EXPECT_NE(app.top(), page) << "the editor opens";
        EXPECT_EQ(testing_support::toastLine(app.h.screen()), "");
      }
    }
  }
}

// A follow the service's rules refuse says the service's words of what it takes, never the code's general text.
TEST(ProfilePage, AFollowRefusedByTheServicesRulesSaysItsWords) {
  // The refused follow leaves the control's title and the fan count at 7 unchanged.
  ProfileApp app;
  app.open(fullUser(kOther), true);
  // The answer carries a code and a message, and the toast must show the message.
  testing_support::answer(app.h.server, "focusService", "focus", nullptr, "PARAM_NOT_ALLOWED", "最多关注2000人");
  app.tapInSight("focusView");
  const std::string toast = testing_support::toastLine(app.h.screen());
  EXPECT_NE(toast.find("最多关注2000人"), std::string::npos) << app.h.screen();
  app.expectLabels({{"focusLbl", "关注TA"}, {"fansCountLbl", "粉丝  7"}});
}
