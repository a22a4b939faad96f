// The organiser side of the speaker-salon page: the menu's entries over roles, attendance and time, calling the
// salon off, the theme editor, and inviting a user found by the search.

#include <gtest/gtest.h>

#include "SalonPagesFixture.h"
#include "platform/ui/TextField.h"
#include "salons/ITeditSalonDetailsViewController.h"
#include "salons/ITsalonInvitationUserViewController.h"
#include "salons/ITsalondropMenuTableViewController.h"

namespace salons_test {
namespace {

using std::chrono_literals::operator""ms;

using Entries = std::vector<std::string>;

// Fixture for the organiser's menu; its helpers build records on top of SalonPages' salon() and
// open each entry through the menu button.
class SalonOrganiser : public SalonPages {
 protected:
  // The viewer as publisher (who joined his own salon) of `attendees` people.
  json ownSalon(int attendees, const char* serverTime = kServerNow) {
    // Starts from a salon the viewer attends as its first attendee, then makes the viewer its
    // publisher and seat holder too, so both roles point at kMe.
    json r = salon("accepted", attendees, true);
    r["userId"] = kMe;
    r["user"] = person(kMe);
    r["bidUser"] = person(kMe);
    r["systemTime"] = serverTime;
    return r;
  }
  // The viewer holds the seat at 300 yuan after the auction closed, two hours before the start.
  json heldSeat() {
    // With the start at 10:00 and the auction closing three hours before it, at 07:00, a clock of
    // 08:00 means bidding is over and the viewer keeps the seat.
    json r = salon("accepted", 6, true);
    r["bidUser"] = person(kMe);
    r["bidPrice"] = "300";
    r["systemTime"] = "2030-06-02 08:00:00";
    return r;
  }
  void choose(const std::string& entry) {
    h.tap("menuBtn");
    // Menu rows draw their titles with two leading spaces, so the search adds them to the entry
    // name.
    ASSERT_TRUE(h.driver.tap(h.driver.findText("  " + entry))) << h.driver.lastError() << "\n" << h.screen();
    h.runUntilIdle();
    // Lets the pushed page finish arriving before the test looks at what is visible.
    advance(500ms);  // the push of the page it opens
  }
};

// Expected entries by case: a publisher who joined gets cancel and quit only at five attendees; at
// six there is only invite. An attendee may invite or quit, a seat holder may edit only after the
// auction closes, and a visitor or a cancelled salon gets no menu button at all.
TEST_F(SalonOrganiser, TheMenuFollowsRoleAttendanceAndTime) {
  struct Case {
    const char* name;
    json record;
    Entries entries;
  } cases[] = {
      {"publisher who joined, five", ownSalon(5), {"邀请", "取消", "退出"}},
      {"publisher who joined, six", ownSalon(6), {"邀请"}},
      {"attendee, five", salon("accepted", 5, true), {"邀请", "退出"}},
      {"seat holder after the close", heldSeat(), {"邀请", "编辑"}},
      {"seat holder during the auction",
       [this] {
         // Same seat holder, with the clock moved back to kServerNow, when the auction still has
         // 21 hours left.
         json r = heldSeat();
         r["systemTime"] = kServerNow;
         return r;
       }(),
       {"邀请"}},
      {"visitor", salon("released", 5, false, true), {}},
      {"attendee of a cancelled salon", salon("cancel", 5, true), {}},
  };
  // Each case opens its own details page and pops it again without animation, so the next case
  // starts from the root page.
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    open(c.record);
    EXPECT_EQ(menu(), c.entries);
    h.nav->popViewController(false);
    h.runUntilIdle();
  }
}

// Once a load leaves the menu empty, the button stays gone even when a later record, here five
// attendees at kServerNow, would offer entries.
TEST_F(SalonOrganiser, AnEmptyMenuGoesForGood) {
  open(ownSalon(6, "2030-06-02 10:30:00"));  // after the start, six attendees: nothing to offer
  EXPECT_EQ(page->navigationItem().rightBarButtonItem(), nullptr);
  EXPECT_TRUE(page->showleftBar);
  // Queues a record that would bring back cancel and quit, so the ten seconds that follow give any
  // reload a chance to restore the button.
  reply("getSalonInviteInfo", ownSalon(5));
  advance(10s);
  EXPECT_EQ(page->navigationItem().rightBarButtonItem(), nullptr);
}

// Checks the menu on its own, outside any salon page, with four titles and their icons.
TEST_F(SalonOrganiser, AMenuOfFourRowsIs176PointsHighAndReportsTitles) {
  auto menu = std::make_shared<ITsalondropMenuTableViewController>();
  menu->listArray = {"邀请", "编辑", "取消", "退出"};
  menu->listImagesArray = {"salon_invite", "icon_down_edit", "icon_cancel_button_normal", "icon_quit_button_normal"};
  // When this flag is set, the delegate hears the row's title; when it is cleared, it hears the
  // row index as text.
  menu->theCluestoCharacters = true;
  struct Listener : ITsalondropMenuTableViewDelegate {
    std::string heard;
    void salondropMenuSelect(const std::string& s) override { heard = s; }
  };
  auto listener = std::make_shared<Listener>();
  menu->delegate = listener;
  h.openPage();
  EXPECT_EQ(menu->view()->frame().height(), 176);
  h.show(menu->view());
  ASSERT_TRUE(h.driver.tap(h.driver.findText("  退出"))) << h.driver.lastError();
  EXPECT_EQ(listener->heard, "退出");
  // The flag is changed after the menu is shown, so it is read at tap time. "编辑" is at index 1,
  // hence "1".
  menu->theCluestoCharacters = false;
  ASSERT_TRUE(h.driver.tap(h.driver.findText("  编辑")));
  EXPECT_EQ(listener->heard, "1");
}

// Cancelling updates the page in place: the join button reads 已取消, the bid area and countdown
// collapse, the menu button goes, and the salon is not reloaded.
TEST_F(SalonOrganiser, CallingTheSalonOffCollapsesTheAuctionAtOnce) {
  reply("cancelSalonInvite", nullptr);
  open(ownSalon(5));
  // Counted after opening, so the page's first load is not included.
  const size_t before = loads();
  choose("取消");
  ASSERT_TRUE(shows("sheet:")) << h.screen();
  // Dismissing the confirmation sheet sends nothing; only a second attempt confirmed with 确定 calls
  // the service.
  answer("放弃");
  EXPECT_TRUE(sent("cancelSalonInvite").empty());
  choose("取消");
  answer("确定");
  ASSERT_EQ(sent("cancelSalonInvite").size(), 1u);
  EXPECT_TRUE(toasted("tips_salon_cancel_success"));
  EXPECT_EQ(joinTitle(), "已取消");
  EXPECT_FALSE(bidAreaOpen());
  EXPECT_FALSE(countdownShown());
  EXPECT_EQ(page->navigationItem().rightBarButtonItem(), nullptr);
  EXPECT_EQ(loads(), before);
}

// Leaving reloads the salon only after the success toast, about 2.5 s later, not at once.
TEST_F(SalonOrganiser, LeavingReloadsAfterTheToast) {
  reply("bowOutSalon", nullptr);
  open(salon("accepted", 5, true));
  const size_t before = loads();
  choose("退出");
  answer("确定");
  EXPECT_EQ(sent("bowOutSalon").size(), 1u);
  advance(2500ms);
  EXPECT_EQ(loads(), before + 1);
}

// The editor opens focused on the current theme. It refuses a theme of only spaces and strips
// spaces from a real one before sending.
TEST_F(SalonOrganiser, TheSeatHolderEditsTheThemeWithoutItsBlanks) {
  reply("editInviteInfo", "SUCCESS");
  open(heldSeat());
  const size_t before = loads();
  choose("编辑");
  auto* editor = visible<ITeditSalonDetailsViewController>();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->title(), "编辑主题");
  EXPECT_EQ(editor->themeText->text(), "硬件创业沙龙");
  EXPECT_TRUE(editor->themeText->isFirstResponder());
  ASSERT_TRUE(h.driver.clear("themeText"));
  ASSERT_TRUE(h.driver.type("themeText", "   "));
  h.tap("submitBtn");
  EXPECT_TRUE(toasted("tips_send_theme_empty"));
  EXPECT_TRUE(sent("editInviteInfo").empty());
  // Lets the empty-theme toast expire so it cannot be mistaken for the result of the next submit.
  advance(3s);
  ASSERT_TRUE(h.driver.clear("themeText"));
  ASSERT_TRUE(h.driver.type("themeText", "硬件 创业 夜谈"));
  h.tap("submitBtn");
  auto edits = sent("editInviteInfo");
  ASSERT_EQ(edits.size(), 1u);
  // The edit is sent as an object under "str"; the field names, including inviteTitie, are the
  // ones the service's records use.
  const json str = edits[0]["str"];
  EXPECT_EQ(str["inviteTitie"], "硬件创业夜谈");
  EXPECT_EQ(str["id"], "s-1");
  EXPECT_EQ(str["userId"], kMe);
  EXPECT_EQ(str["startTime"], kStart);
  // Only the theme, id, user and start time go out; the salon's other optional fields are left out
  // of the edit.
  EXPECT_FALSE(str.contains("pattern"));
  EXPECT_FALSE(str.contains("demand"));
  EXPECT_FALSE(str.contains("imageId"));
  // After the success toast the editor is popped, and the details page shows the new theme from
  // its own state, without reloading.
  advance(2500ms);
  EXPECT_EQ(visible<ITsalonDetailsViewController>(), page.get());
  EXPECT_EQ(page->themeLabel->text(), "硬件创业夜谈");
  EXPECT_EQ(loads(), before);
}

// The theme is cut at thirty while typing, as the publish wizard's: the service keeps no longer one.
TEST_F(SalonOrganiser, TheThemeEditorKeepsThirtyOfThirtyOneCharactersTyped) {
  reply("editInviteInfo", "SUCCESS");
  open(heldSeat());
  choose("编辑");
  ASSERT_NE(visible<ITeditSalonDetailsViewController>(), nullptr);
  std::string thirtyOne;
  // Thirty-one characters alternating 主 and 题.
  for (int i = 0; i < 31; ++i) thirtyOne += i % 2 ? "题" : "主";
  ASSERT_TRUE(h.driver.clear("themeText"));
  ASSERT_TRUE(h.driver.type("themeText", thirtyOne));
  // Each of these characters takes three bytes in UTF-8, so thirty characters are the first 90
  // bytes.
  const std::string thirty = thirtyOne.substr(0, 30 * 3);
  EXPECT_EQ(visible<ITeditSalonDetailsViewController>()->themeText->text(), thirty);
  h.tap("submitBtn");
  const auto edits = sent("editInviteInfo");
  ASSERT_EQ(edits.size(), 1u);
  EXPECT_EQ(edits[0]["str"]["inviteTitie"], thirty);
}

// A refusal says the server's words, else the text of its code, else the general failure text: never a bare code.
TEST_F(SalonOrganiser, ARefusedEditSaysWhyAndKeepsTheEditorOpen) {
  struct Case {
    const char* code;
    const char* msg;
    std::string toast;
  } cases[] = {{"NO_PERMISSION", "", plat::localized("NO_PERMISSION")},
               {"SOMETHING_NEW", "", plat::localized("SYS_ERROR")},
               {"SOMETHING_NEW", "主题含有不当用语", "主题含有不当用语"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " " + c.msg);
    // Answers through testing_support directly, because reply() would put 失败了 in place of an empty
    // message and hide the fallback being tested.
    testing_support::answer(h.server, kInviteService, "editInviteInfo", nullptr, c.code, c.msg);
    open(heldSeat());
    choose("编辑");
    h.tap("submitBtn");
    const std::string toast = testing_support::toastLine(h.screen());
    EXPECT_NE(toast.find(c.toast), std::string::npos) << h.screen();
    // Whatever the case, the raw code never appears in the toast.
    EXPECT_EQ(toast.find(c.code), std::string::npos);
    advance(3s);
    EXPECT_NE(visible<ITeditSalonDetailsViewController>(), nullptr);
    // Clears the stack back to the root so the next case pushes a fresh details page.
    h.nav->popToRootViewController(false);
    h.runUntilIdle();
  }
}

// Fixture for the invitation page reached through the menu's 邀请 entry.
class SalonInvitation : public SalonOrganiser {
 protected:
  // Example: users(300, 2) gives u-300 named 张300 and u-301 named 张301.
  std::vector<json> users(int from, int n) {
    std::vector<json> list;
    for (int i = from; i < from + n; ++i) list.push_back(person("u-" + std::to_string(i), "张" + std::to_string(i)));
    return list;
  }
  // Searches go to userService, not the invite service the other calls use.
  std::vector<json> searches() { return sent("searchUser", "userService"); }
  void openInvitation() {
    open(salon("accepted", 5, true));
    choose("邀请");
    ASSERT_NE(visible<ITsalonInvitationUserViewController>(), nullptr);
  }
};

// Opening the page only focuses the field and shows the empty-list tip; a search starts on Return,
// twenty results a page. Loading more reuses the keyword of the last search, not the field's
// current text.
TEST_F(SalonInvitation, NothingIsSearchedUntilAskedAndMorePagesKeepTheFirstKeyword) {
  openInvitation();
  auto* inviting = visible<ITsalonInvitationUserViewController>();
  EXPECT_TRUE(inviting->searchBarText->isFirstResponder());
  EXPECT_TRUE(shows(plat::localized("tips_salon_invite_userList_empty")));
  advance(3s);
  EXPECT_TRUE(searches().empty());
  // Page 1 of 40 results, so a second page remains to be loaded.
  testing_support::answer(h.server, "userService", "searchUser", testing_support::listPage(users(200, 20), 1, 40));
  ASSERT_TRUE(h.driver.type("searchBarText", "张"));
  ASSERT_TRUE(h.driver.pressReturn("searchBarText"));
  advance(1s);
  ASSERT_EQ(searches().size(), 1u);
  EXPECT_EQ(searches()[0]["keyword"], "张");
  EXPECT_EQ(searches()[0]["pageNo"], "1");
  EXPECT_EQ(searches()[0]["pageSize"], "20");
  ASSERT_TRUE(h.driver.clear("searchBarText"));
  ASSERT_TRUE(h.driver.type("searchBarText", "李"));
  testing_support::answer(h.server, "userService", "searchUser", testing_support::listPage(users(220, 20), 2, 40));
  // The keyboard is dismissed so the pull-up reaches the table.
  h.driver.dismissKeyboard();
  ASSERT_TRUE(h.driver.pullUp("tableView")) << h.driver.lastError();
  advance(1s);
  ASSERT_EQ(searches().size(), 2u);
  EXPECT_EQ(searches()[1]["keyword"], "张");
  EXPECT_EQ(searches()[1]["pageNo"], "2");
}

// Row 2 is u-101, who attends the salon; row 3 is kPublisher. Choosing either gives a
// repeated-selection toast and no alert. Row 1 is 张301, whom the viewer is asked about.
TEST_F(SalonInvitation, PeopleAlreadyInTheSalonAreRefusedAndAnotherIsInvitedOnce) {
  openInvitation();
  auto list = users(300, 2);
  list.push_back(person("u-101"));     // an attendee
  list.push_back(person(kPublisher));  // the seat holder the page adds
  testing_support::answer(h.server, "userService", "searchUser", testing_support::listPage(list, 1, 4));
  reply("invitation", nullptr);
  // Tapping the icon searches even though the field is empty, sending an empty keyword.
  h.tap("searchImage");  // the field's icon searches an empty field too
  advance(1s);
  EXPECT_EQ(searches()[0]["keyword"], "");
  for (int row : {2, 3}) {
    ASSERT_TRUE(h.driver.selectRow("tableView", row));
    h.runUntilIdle();
    EXPECT_TRUE(toasted("tips_salon_invite_userList_select_repetition"));
    EXPECT_EQ(h.screen().find("alert:"), std::string::npos);
    // Lets each toast expire before the next row is tried.
    advance(3s);
  }
  ASSERT_TRUE(h.driver.selectRow("tableView", 1));
  h.runUntilIdle();
  EXPECT_TRUE(shows("是否邀请张301加入硬件创业沙龙?")) << h.screen();
  answer("取消");
  EXPECT_TRUE(sent("invitation").empty());
  ASSERT_TRUE(h.driver.selectRow("tableView", 1));
  h.runUntilIdle();
  const size_t before = loads();
  answer("确定");
  ASSERT_EQ(sent("invitation").size(), 1u);
  // The invitation names the chosen user and the salon, and goes to the invitation method only,
  // never invitationSalon.
  EXPECT_EQ(sent("invitation")[0]["beInvitedUser"], "u-301");
  EXPECT_EQ(sent("invitation")[0]["inviteId"], "s-1");
  EXPECT_TRUE(sent("invitationSalon").empty());
  // After the toast the page goes back to the salon and reloads it once.
  advance(2500ms);
  EXPECT_EQ(visible<ITsalonDetailsViewController>(), page.get());
  EXPECT_EQ(loads(), before + 1);
}

// A row draws what its person's record carries: a sex only where it has one (a profile closed to the reader keeps it
// back), never a man by default, and the car and estate badges wherever his certification flags say so.
TEST_F(SalonInvitation, ARowDrawsTheSexAndBadgesItsPersonCarriesAndNoOther) {
  openInvitation();
  json woman = person("u-401", "林晓");
  woman["sex"] = "FEMALE";
  woman["isRealEstate"] = true;
  json closed = person("u-402", "王嘉");
  closed.erase("sex");
  closed["isRealCar"] = true;
  closed["isRealEstate"] = true;
  json man = person("u-403", "周毅");
  testing_support::answer(h.server, "userService", "searchUser", testing_support::listPage({woman, closed, man}, 1, 3));
  h.tap("searchImage");
  advance(1s);
  const std::string screen = h.screen();
  // Cuts the screen dump between one cell's header and the next one's; the last row has no next
  // header, so it runs to the end of the dump.
  auto row = [&](int index) {
    const size_t from = screen.find("ITsalonInvitationUserTableViewCell [0." + std::to_string(index) + "]");
    const size_t to = screen.find("ITsalonInvitationUserTableViewCell [0." + std::to_string(index + 1) + "]");
    EXPECT_NE(from, std::string::npos) << screen;
    return from == std::string::npos ? std::string() : screen.substr(from, to == std::string::npos ? to : to - from);
  };
  const std::string her = row(0), his = row(1), third = row(2);
  EXPECT_NE(her.find("Button #userSex <icon_sex_famale>"), std::string::npos) << her;
  EXPECT_NE(her.find("Button \"房产\""), std::string::npos) << her;
  EXPECT_EQ(her.find("Button \"汽车\""), std::string::npos) << her;
  EXPECT_EQ(his.find("#userSex"), std::string::npos) << his;
  EXPECT_NE(his.find("Button \"房产\""), std::string::npos) << his;
  EXPECT_NE(his.find("Button \"汽车\""), std::string::npos) << his;
  // The third person comes from person() unchanged, so his sex is the default MALE.
  EXPECT_NE(third.find("Button #userSex <icon_sex_male>"), std::string::npos) << third;
}

}  // namespace
}  // namespace salons_test
