// The introduction, education and work editors as the logged-in user meets them against the fake server: the
// checks in their order with the first failure's toast, what a save sends, what it writes into the user record
// shared with the profile page, a second save updating the entry the first one added, the year pickers, and the
// profile page redrawing what a save changed.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "ProfilePagesFixture.h"
#include "platform/foundation/Strings.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Label.h"
#include "platform/ui/PickerPanel.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "profiles/ITEdItintrodViewController.h"
#include "profiles/ITEditEduViewController.h"
#include "profiles/ITEditUserInofViewController.h"
#include "profiles/ITEditWorksViewController.h"
#include "profiles/ITUserInfoViewController.h"

namespace {

using nlohmann::json;
using std::chrono_literals::operator""s;

using profiles_test::kMe;

// Builds a master's-grade education at a fixed school with the given id and years. Empty years or
// years outside the picker pass through unchanged, which the picker tests rely on.
ITUserEducations education(const std::string& id, const std::string& start, const std::string& end) {
  ITUserEducations e;
  e.educationsId = id;
  e.grade = "硕士";
  e.schoolName = "复旦大学";
  e.startTime = start;
  e.endTime = end;
  return e;
}

// Builds a work entry with a fixed company and occupation; only the id varies.
ITUserWordExperiences work(const std::string& id) {
  ITUserWordExperiences w;
  w.wordExperiencesId = id;
  w.companyName = "云图资本";
  w.occupationName = "投资经理";
  return w;
}

// shared is the user record handed to each editor's initWithUser, so whatever a save writes there
// is read back by the tests. The introduction starts with a fixed text, which every introduction
// editor must open showing.
struct EditorApp : profiles_test::ProfileApp {
  EditorApp() {
    EXPECT_TRUE(h.logIn(kMe, "tok-1"));
    h.openPage();
    shared = std::make_shared<ITUser>();
    shared->userId = kMe;
    shared->introduce = "原来的介绍";
  }
  // An index of -1 leaves the array index unset, so the page adds a new entry; an index of 0 or
  // more edits that entry. showDelete is passed to the page either way.
  ITEditEduViewController* openEdu(int index = -1, bool showDelete = false) {
    auto page = ITEditEduViewController::initWithUser(shared);
    if (index >= 0) page->setArrayIndex(index);
    page->setShowDeleteBtn(showDelete);
    return push(page);
  }
  ITEditWorksViewController* openWorks(int index = -1, bool showDelete = false) {
    auto page = ITEditWorksViewController::initWithUser(shared);
    if (index >= 0) page->setArrayIndex(index);
    page->setShowDeleteBtn(showDelete);
    return push(page);
  }
  // Typing goes through the driver, so the field's own length limits apply, unlike setText.
  // Passing "" leaves the field only cleared.
  void type(const std::string& field, const std::string& text) {
    ASSERT_TRUE(h.driver.clear(field)) << h.driver.lastError();
    if (!text.empty()) {
      ASSERT_TRUE(h.driver.type(field, text)) << h.driver.lastError();
    }
  }
  using ProfileApp::sent;
  // The using declaration above keeps ProfileApp's two-argument sent visible, since declaring this
  // overload would otherwise hide it; this one fixes the service to userService.
  std::vector<json> sent(const std::string& method) { return sent("userService", method); }

  std::shared_ptr<ITUser> shared;
};

using profiles_test::shows;

}  // namespace

// --- the introduction

TEST(EditIntroduction, BlanksDoNotCountAndAreNotSent) {
  struct Case {
    const char* what;
    std::string typed;
    std::optional<std::string> sent;  // none: refused
  };
  std::string half;
  // half is 99 characters. The last case is 99 + a line break + 99 + a line break, which is 200
  // characters as typed but 198 once the breaks are removed.
  for (int i = 0; i < 99; ++i) half += "字";
  // Blanks are dropped before counting and before sending. Ten letters with spaces pass and are
  // sent as abcdefghij, while nine letters fail the ten-character minimum however many blanks
  // surround them.
  const Case cases[] = {
      {"ten letters with spaces", " a b c d e f g h i j ", "abcdefghij"},
      {"nine letters with spaces and line breaks", "a b\nc d\r\ne f g\n h i   ", std::nullopt},
      {"only blanks", "   \n \n  ", std::nullopt},
      {"200 characters with line breaks", half + "\n" + half + "\n", half + half},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EditorApp app;
    testing_support::answer(app.h.server, "userService", "updateUserIntroduce", nullptr);
    auto* page = app.push(ITEdItintrodViewController::initWithUser(app.shared));
    EXPECT_EQ(page->introdTxtView->text(), "原来的介绍");
    page->introdTxtView->setText(c.typed);
    const std::string toast = app.save();
    const auto sent = app.sent("updateUserIntroduce");
    if (!c.sent) {
      EXPECT_TRUE(shows(toast, "tips_base_introd_wrong")) << toast;
      EXPECT_TRUE(sent.empty());
      EXPECT_EQ(page->introdTxtView->text(), c.typed) << "the text stays as typed";
      // A refused save leaves editIntroduce lowered on the shared record.
      EXPECT_FALSE(app.shared->editIntroduce);
      continue;
    }
    ASSERT_EQ(sent.size(), 1u) << toast;
    EXPECT_EQ(sent[0], (json{{"userId", kMe}, {"introduce", *c.sent}}));
    EXPECT_TRUE(shows(toast, "tips_base_user_save_success")) << toast;
    EXPECT_EQ(app.shared->introduce, *c.sent);
    EXPECT_TRUE(app.shared->editIntroduce);
    // The page closes only once the success toast has run out, returning to the root.
    app.afterToast();
    EXPECT_EQ(app.top(), app.h.root.get()) << "closed when the toast ends";
  }
}

TEST(EditIntroduction, TheTenToTwoHundredRuleHoldsOnEveryPath) {
  // Typed or pasted, 600 characters stop at 200 in the field and 200 are sent; a text put into the field as it is
  // (a stored introduction) is refused over 200 once its blanks are gone, and accepted at 200.
  std::string six;
  // six is 600 characters and two is 200. Typed or pasted text is cut to 200 in the field, while
  // setText bypasses the cut.
  for (int i = 0; i < 600; ++i) six += "字";
  std::string two;
  for (int i = 0; i < 200; ++i) two += "字";
  struct Case {
    const char* what;
    std::function<void(EditorApp&, ITEdItintrodViewController&)> enter;
    bool saved;
  };
  const Case cases[] = {
      {"typed", [&](EditorApp& app, ITEdItintrodViewController&) { app.type("introdTxtView", six); }, true},
      {"pasted",
       [&](EditorApp& app, ITEdItintrodViewController&) {
         ASSERT_TRUE(app.h.driver.clear("introdTxtView"));
         ASSERT_TRUE(app.h.driver.paste("introdTxtView", six));
       },
       true},
      {"prepared, 600", [&](EditorApp&, ITEdItintrodViewController& page) { page.introdTxtView->setText(six); }, false},
      {"prepared, 201 with blanks",
       [&](EditorApp&, ITEdItintrodViewController& page) { page.introdTxtView->setText(two + " \n 字 "); }, false},
      {"prepared, 200 with blanks",
       [&](EditorApp&, ITEdItintrodViewController& page) { page.introdTxtView->setText(" " + two + "\n"); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EditorApp app;
    testing_support::answer(app.h.server, "userService", "updateUserIntroduce", nullptr);
    auto* page = app.push(ITEdItintrodViewController::initWithUser(app.shared));
    EXPECT_EQ(page->title(), "自我介绍");
    c.enter(app, *page);
    const std::string toast = app.save();
    const auto sent = app.sent("updateUserIntroduce");
    if (!c.saved) {
      EXPECT_TRUE(shows(toast, "tips_base_introd_wrong")) << toast;
      EXPECT_TRUE(sent.empty());
      continue;
    }
    EXPECT_TRUE(shows(toast, "tips_base_user_save_success")) << toast;
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["introduce"], two);
  }
}

TEST(EditIntroduction, AFailedSaveShowsTheCodeAndTheBackButtonSendsNothing) {
  EditorApp app;
  testing_support::answer(app.h.server, "userService", "updateUserIntroduce", nullptr, "PARAM_ERROR");
  auto* page = app.push(ITEdItintrodViewController::initWithUser(app.shared));
  page->introdTxtView->setText("这是一段足够长的新的自我介绍");
  // Raising the flag before saving shows that a press lowers it, and the failed reply then leaves
  // it lowered.
  app.shared->editIntroduce = true;
  const std::string toast = app.save();
  // A server failure's toast carries the close icon and shows the code; the shared text keeps its
  // old value, and the page stays open.
  EXPECT_NE(toast.find("close"), std::string::npos) << toast;
  EXPECT_TRUE(shows(toast, "PARAM_ERROR")) << toast;
  app.afterToast();
  EXPECT_EQ(app.shared->introduce, "原来的介绍");
  EXPECT_FALSE(app.shared->editIntroduce) << "lowered by the press, raised only by a save";
  EXPECT_EQ(app.top(), page);

  // The back button pops to the root without touching the raised flag and sends no second request;
  // the count stays at the one failed save.
  app.shared->editIntroduce = true;
  app.h.tap("backBtn");
  EXPECT_EQ(app.top(), app.h.root.get());
  EXPECT_TRUE(app.shared->editIntroduce);
  EXPECT_EQ(app.sent("updateUserIntroduce").size(), 1u);
}

// --- education

TEST(EditEducation, TheFirstFailingCheckShowsItsToast) {
  struct Case {
    const char* what;
    void (*change)(ITEditEduViewController&);
    const char* key;
  };
  // The cases are ordered by the check each one fails first. The first case also blanks the school
  // yet gets the grade toast, so grade is checked before school. The third has a 31-character
  // school but no years, so the years are checked before the length.
  const Case cases[] = {
      {"no grade",
       [](ITEditEduViewController& p) {
         p.gradeTxt->setText("");
         p.schoolNameTxt->setText(" ");
       },
       "tips_edu_grade_empty"},
      {"a school of blanks", [](ITEditEduViewController& p) { p.schoolNameTxt->setText(" \t "); },
       "tips_edu_school_empty"},
      {"no years",
       [](ITEditEduViewController& p) {
         p.schoolNameTxt->setText("一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一");
       },
       "tips_edu_time_empty"},
      {"a school of 31 characters",
       [](ITEditEduViewController& p) {
         p.schoolNameTxt->setText("一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一");
         // Row = year − 1935, so 2001 is row 66. Once the year picker is open both years count as
         // given, so the fourth case passes the years check and meets the school-length check.
         p.starAndEndTimeRecognizer();
         p.timePickeView->rowTapped(2001 - 1935, 0);
       },
       "tips_edu_school_long"},
      {"the end before the start",
       [](ITEditEduViewController& p) {
         p.schoolNameTxt->setText("南京大学");
         p.starAndEndTimeRecognizer();
         // The end is tapped to 2000 and then the start to 2001; tapped rows can leave the end
         // before the start, which the time-error check catches.
         p.timePickeView->rowTapped(2000 - 1935, 1);
         p.timePickeView->rowTapped(2001 - 1935, 0);
       },
       "tips_edu_time_error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EditorApp app;
    auto* page = app.openEdu();
    c.change(*page);
    const std::string toast = app.save();
    EXPECT_TRUE(shows(toast, c.key)) << toast;
    // Local check failures carry the remind icon, while server failures carry close.
    EXPECT_NE(toast.find("remind"), std::string::npos) << toast;
    EXPECT_TRUE(app.sent("saveUserEducation").empty());
  }
}

TEST(EditEducation, TheEndYearFollowsTheStart) {
  EditorApp app;
  auto* page = app.openEdu();
  EXPECT_EQ(page->title(), "教育背景");
  EXPECT_EQ(app.text("gradeTxt"), "本科");
  EXPECT_TRUE(page->timeView->isHidden());
  // The picker stays hidden until the year row is tapped, and then opens with both years at 1980.
  app.h.tap("timeRow");
  EXPECT_FALSE(page->timeView->isHidden());
  EXPECT_EQ(app.text("starTimeLbl"), "1980");
  EXPECT_EQ(app.text("endTimeLbl"), "1980");
  // The wheels turned as a finger turns them, to years far from 1980.
  const auto turn = [&](const char* wheel, int component, int row) {
    ASSERT_TRUE(app.h.driver.selectRow(wheel, component, row)) << app.h.driver.lastError();
  };
  // Turned wheels keep the end after the start. Turning the end to the start year 2000 leaves it
  // at 2001, and with the start at 2035, the last year, the end is held at 2035.
  turn("timePickeView", 0, 2000 - 1935);
  turn("timePickeView", 1, 2000 - 1935);
  EXPECT_EQ(app.text("endTimeLbl"), "2001");
  EXPECT_EQ(page->timePickeView->selectedRowInComponent(1), 2001 - 1935);
  turn("timePickeView", 0, 2035 - 1935);
  turn("timePickeView", 1, 2000 - 1935);
  EXPECT_EQ(app.text("endTimeLbl"), "2035");
  // The year picker is closed before the grade view is tapped. Right after the tap the grade panel
  // is not at rest, because its slide is still under way; grade row 4 then gives 博士.
  page->closePicker();
  app.h.tap("gradeView");
  EXPECT_FALSE(page->basePickerView->isAtRest());
  turn("gradePickerView", 0, 4);
  EXPECT_EQ(app.text("gradeTxt"), "博士");
}

TEST(EditEducation, ANewEntryIsSentTrimmedKeptAsTypedAndNoSecondTapAddsAnother) {
  EditorApp app;
  app.shared->userEducations = {education("ed-1", "2011", "2015")};
  app.shared->userEducations[0].showDeleteBtn = true;
  testing_support::answer(app.h.server, "userService", "saveUserEducation", "ed-9");
  testing_support::answer(app.h.server, "userService", "updateUserEducation", nullptr);
  auto* page = app.openEdu(-1, false);
  // The blanks around the school are kept in the record but removed from the request, as the
  // checks below show.
  page->schoolNameTxt->setText(" 浙江大学 ");
  app.h.tap("timeRow");
  // The end is tapped before the start, so both stay at 2000 and the request carries equal years.
  page->timePickeView->rowTapped(2000 - 1935, 1);
  page->timePickeView->rowTapped(2000 - 1935, 0);
  EXPECT_TRUE(shows(app.save(), "tips_base_user_save_success"));
  EXPECT_EQ(
      app.sent("saveUserEducation").at(0),
      (json{
          {"userId", kMe}, {"grade", "本科"}, {"schoolName", "浙江大学"}, {"startTime", "2000"}, {"endTime", "2000"}}));
  ASSERT_EQ(app.shared->userEducations.size(), 2u);
  const auto& added = app.shared->userEducations[1];
  EXPECT_EQ(added.educationsId, "ed-9");
  EXPECT_EQ(added.schoolName, " 浙江大学 ");
  // showDeleteBtn comes from the existing entries, not from the page's false; the work test shows
  // that with no entries the page's own setting is used.
  EXPECT_TRUE(added.showDeleteBtn) << "the list's edit mode";
  EXPECT_TRUE(app.shared->editEdu);
  // arrayIndex moves to 1, the position of the added entry.
  EXPECT_EQ(page->arrayIndex, 1);

  // The page closes after its toast: a second tap meanwhile sends nothing and adds nothing.
  page->schoolNameTxt->setText("浙江大学城市学院");
  // While the toast runs, the save button renders as disabled.
  EXPECT_NE(app.h.screen().find(" (disabled)]"), std::string::npos) << app.h.screen();
  // The tap's result is not asserted because a disabled button may refuse it; either way no second
  // request goes out, and the first entry's untrimmed school stays.
  app.h.driver.tap("保存");
  app.h.driver.runUntilIdle();
  EXPECT_EQ(app.sent("saveUserEducation").size(), 1u);
  EXPECT_TRUE(app.sent("updateUserEducation").empty());
  ASSERT_EQ(app.shared->userEducations.size(), 2u);
  EXPECT_EQ(app.shared->userEducations[1].schoolName, " 浙江大学 ");
  app.afterToast();
  EXPECT_EQ(app.top(), app.h.root.get());
}

TEST(EditEducation, AnExistingEntryOpensWithItsValuesAndIsReplaced) {
  EditorApp app;
  app.shared->userEducations = {education("ed-1", "2011", "2015"), education("ed-2", "", "1930")};
  testing_support::answer(app.h.server, "userService", "updateUserEducation", nullptr);
  // Entry 0 opens with its fields in place and its wheels on rows 76 and 80 (2011 and 2015); 硕士 is
  // grade row 3.
  auto* page = app.openEdu(0, true);
  EXPECT_EQ(app.text("gradeTxt"), "硕士");
  EXPECT_EQ(app.text("schoolNameTxt"), "复旦大学");
  EXPECT_EQ(app.text("starTimeLbl"), "2011");
  EXPECT_EQ(page->gradePickerView->selectedRowInComponent(0), 3);
  EXPECT_EQ(page->timePickeView->selectedRowInComponent(0), 2011 - 1935);
  EXPECT_EQ(page->timePickeView->selectedRowInComponent(1), 2015 - 1935);
  page->gradePickerView->rowTapped(4, 0);
  EXPECT_TRUE(shows(app.save(), "tips_base_user_save_success"));
  // An update carries the entry's id under educationId, while the record field is named
  // educationsId. The entry is replaced in place and keeps its showDeleteBtn.
  EXPECT_EQ(app.sent("updateUserEducation").at(0), (json{{"userId", kMe},
                                                         {"grade", "博士"},
                                                         {"schoolName", "复旦大学"},
                                                         {"startTime", "2011"},
                                                         {"endTime", "2015"},
                                                         {"educationId", "ed-1"}}));
  ASSERT_EQ(app.shared->userEducations.size(), 2u);
  EXPECT_EQ(app.shared->userEducations[0].grade, "博士");
  EXPECT_TRUE(app.shared->userEducations[0].showDeleteBtn);
}

TEST(EditEducation, YearsMissingOrOutsideThePickerOpenOn1980) {
  EditorApp app;
  // Entry 0 has no start, and entry 1 ends in 1930, before the picker's first year of 1935. Both
  // open both wheels on 1980, row 45, so even entry 0's valid end of 2015 is not shown.
  app.shared->userEducations = {education("ed-1", "", "2015"), education("ed-2", "2011", "1930")};
  for (int index : {0, 1}) {
    SCOPED_TRACE(index);
    auto* page = app.openEdu(index);
    EXPECT_EQ(page->timePickeView->selectedRowInComponent(0), 1980 - 1935);
    EXPECT_EQ(page->timePickeView->selectedRowInComponent(1), 1980 - 1935);
    // Back pops the editor, so the next openEdu pushes onto the root again.
    app.h.tap("backBtn");
  }
}

TEST(EditEducation, AFailedSaveShowsTheCodeAndChangesNothing) {
  EditorApp app;
  app.shared->userEducations = {education("ed-1", "2011", "2015")};
  testing_support::answer(app.h.server, "userService", "saveUserEducation", nullptr, "PARAM_ERROR");
  auto* page = app.openEdu();
  page->schoolNameTxt->setText("南京大学");
  // Opening the year picker gives both years, so the local checks pass and the request reaches the
  // failing server.
  app.h.tap("timeRow");
  const std::string toast = app.save();
  EXPECT_TRUE(shows(toast, "PARAM_ERROR")) << toast;
  EXPECT_NE(toast.find("close"), std::string::npos) << toast;
  app.afterToast();
  EXPECT_EQ(app.shared->userEducations.size(), 1u);
  // No entry is added, editEdu and saveOrEdit stay false, and the page stays open for another try.
  EXPECT_FALSE(app.shared->editEdu);
  EXPECT_FALSE(page->saveOrEdit);
  EXPECT_EQ(app.top(), page);
}

// A save the service refuses as outside what it takes says what it takes, in its words (the eleventh school: a
// profile keeps ten), not the general text that sends the user back to a text with nothing wrong in it.
TEST(EditEducation, ARefusalOfWhatTheServiceTakesSaysWhatItTakes) {
  EditorApp app;
  testing_support::answer(app.h.server, "userService", "saveUserEducation", nullptr, "PARAM_NOT_ALLOWED",
                          "最多添加10个教育背景");
  auto* page = app.openEdu();
  page->schoolNameTxt->setText("南京大学");
  app.h.tap("timeRow");
  const std::string toast = app.save();
  // The toast shows the service's own message instead of the code, with the close icon of a server
  // failure, and the empty education list stays empty.
  EXPECT_NE(toast.find("最多添加10个教育背景"), std::string::npos) << toast;
  EXPECT_FALSE(shows(toast, "PARAM_NOT_ALLOWED")) << toast;
  EXPECT_NE(toast.find("close"), std::string::npos) << toast;
  app.afterToast();
  EXPECT_TRUE(app.shared->userEducations.empty());
  EXPECT_EQ(app.top(), page);
}

// --- work

TEST(EditWork, TheFirstFailingCheckShowsItsToast) {
  struct Case {
    const char* what;
    std::string company, occupation;
    const char* key;
  };
  const std::string company46 = std::string(46, 'c');
  // The second case pairs an over-long company with an empty occupation yet gets the empty toast,
  // so emptiness is checked before length. The third shows the company length is checked before
  // the occupation length.
  const Case cases[] = {
      {"no company", "", "一二三四五六七八九十一二", "tips_edu_content_empty"},
      {"no occupation", company46, "", "tips_edu_content_empty"},
      {"a company of 46 characters", company46, "一二三四五六七八九十一二", "tips_work_company_long"},
      {"an occupation of 12 characters", "云图", "一二三四五六七八九十一二", "tips_work_occupation_long"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EditorApp app;
    auto* page = app.openWorks();
    // setText bypasses the field's typing limit, so the 12-character occupation reaches the save
    // checks.
    page->companyNameTxt->setText(c.company);
    page->occupationNameTxt->setText(c.occupation);
    const std::string toast = app.save();
    EXPECT_TRUE(shows(toast, c.key)) << toast;
    EXPECT_TRUE(app.sent("saveUserWordExperience").empty());
  }
}

TEST(EditWork, ANewEntryIsAddedAndADoubleTapSendsItOnceAndClosesThePageOnce) {
  EditorApp app;
  testing_support::answer(app.h.server, "userService", "saveUserWordExperience", "we-9");
  testing_support::answer(app.h.server, "userService", "updateUserWordExperience", nullptr);
  auto* page = app.openWorks(-1, true);
  EXPECT_EQ(page->title(), "工作经历");
  app.type("companyNameTxt", "北京云图科技");
  app.type("occupationNameTxt", "一二三四五六七八九十一二");
  // Typing stops at 11 characters, so the request carries 11.
  EXPECT_EQ(app.text("occupationNameTxt"), "一二三四五六七八九十一") << "no twelfth character";
  EXPECT_TRUE(shows(app.save(), "tips_base_user_save_success"));
  EXPECT_EQ(app.sent("saveUserWordExperience").at(0),
            (json{{"userId", kMe}, {"companyName", "北京云图科技"}, {"occupationName", "一二三四五六七八九十一"}}));
  ASSERT_EQ(app.shared->userWordExperiences.size(), 1u);
  EXPECT_EQ(app.shared->userWordExperiences[0].wordExperiencesId, "we-9");
  // With no entries yet, the new entry takes the page's own showDelete setting, true here.
  EXPECT_TRUE(app.shared->userWordExperiences[0].showDeleteBtn) << "the page's edit mode for a first entry";
  EXPECT_TRUE(app.shared->editWord);

  page->occupationNameTxt->setText("总经理");
  // The second save during the toast sends neither a second add nor an update, keeps one entry and
  // pops only once.
  app.h.driver.tap("保存");
  app.afterToast();
  EXPECT_EQ(app.sent("saveUserWordExperience").size(), 1u);
  EXPECT_TRUE(app.sent("updateUserWordExperience").empty());
  ASSERT_EQ(app.shared->userWordExperiences.size(), 1u);
  EXPECT_EQ(app.top(), app.h.root.get()) << "one pop: the page under it stays";
}

TEST(ProfileEditors, TwoTapsBeforeTheReplySendOnceAndCloseOnlyTheEditor) {
  // Each editor that saves from its bar, tapped twice before its reply comes: one request, one page closed, and
  // the page under it still shown.
  struct Case {
    const char* what;
    const char* method;
    void (*open)(EditorApp& app);
  };
  // Each open pushes its editor with valid content, and the server answers "id-9" whatever the
  // method.
  const Case cases[] = {
      {"introduction", "updateUserIntroduce",
       [](EditorApp& app) {
         app.push(ITEdItintrodViewController::initWithUser(app.shared))
             ->introdTxtView->setText("跑步十年，也做投资的人");
       }},
      {"education", "saveUserEducation",
       [](EditorApp& app) {
         auto* page = app.openEdu();
         page->schoolNameTxt->setText("浙江大学");
         app.h.tap("timeRow");
       }},
      {"work", "saveUserWordExperience",
       [](EditorApp& app) {
         app.openWorks();
         app.type("companyNameTxt", "北京云图科技");
         app.type("occupationNameTxt", "产品经理");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EditorApp app;
    testing_support::answer(app.h.server, "userService", c.method, "id-9");
    // A page is put under each editor so that a second pop would show the root instead of it.
    auto under = std::make_shared<plat::ViewController>();
    app.h.nav->pushViewController(under, false);
    c.open(app);
    ASSERT_TRUE(app.h.driver.tap("保存")) << app.h.driver.lastError();
    // The second tap's result is not asserted because the button may already refuse it.
    app.h.driver.tap("保存");
    app.afterToast();
    EXPECT_EQ(app.sent(c.method).size(), 1u);
    EXPECT_EQ(app.top(), under.get()) << app.h.screen();
  }
}

TEST(EditWork, TheOccupationToastNamesTheFieldsOwnLimit) {
  EditorApp app;
  auto* page = app.openWorks();
  page->companyNameTxt->setText("云图");
  page->occupationNameTxt->setText("一二三四五六七八九十一二");
  const std::string toast = app.save();
  // A 12-character occupation must give a toast naming 11, the occupation's limit, and not 15.
  EXPECT_NE(toast.find("11"), std::string::npos) << toast;
  EXPECT_EQ(toast.find("15"), std::string::npos) << toast;
}

TEST(EditWork, AnExistingEntryIsReplacedAndAFailureChangesNothing) {
  EditorApp app;
  app.shared->userWordExperiences = {work("we-1"), work("we-2")};
  testing_support::answer(app.h.server, "userService", "updateUserWordExperience", nullptr, "PARAM_ERROR");
  auto* page = app.openWorks(1);
  EXPECT_EQ(app.text("companyNameTxt"), "云图资本");
  page->companyNameTxt->setText("新公司");
  // The failed update leaves entry 1's company as it was and editWord lowered, and the page stays
  // open.
  EXPECT_TRUE(shows(app.save(), "PARAM_ERROR"));
  app.afterToast();
  EXPECT_EQ(app.shared->userWordExperiences[1].companyName, "云图资本");
  EXPECT_FALSE(app.shared->editWord);

  testing_support::answer(app.h.server, "userService", "updateUserWordExperience", nullptr);
  // The same page saves again once the server answers. The update names entry 1's id, we-2, under
  // wordExperienceId, and replaces that entry in place, so the count stays at 2.
  app.save();
  EXPECT_EQ(app.sent("updateUserWordExperience").back()["wordExperienceId"], "we-2");
  EXPECT_EQ(app.shared->userWordExperiences[1].companyName, "新公司");
  EXPECT_EQ(app.shared->userWordExperiences[1].wordExperiencesId, "we-2");
  EXPECT_EQ(app.shared->userWordExperiences.size(), 2u);
}

// --- the profile page redraws what a save changed

TEST(ProfileEditors, ASavedIntroductionAndWorkShowOnTheProfileWhenItComesBack) {
  EditorApp app;
  const json me = {{"userId", kMe},
                   {"userName", "林晓"},
                   {"introduce", "原来的介绍，十个字以上的"},
                   {"permissionType", "all"},
                   {"userEducations", json::array()},
                   {"userWordExperiences", json::array()}};
  // The profile loads this user record with empty photos and authentications, so only the
  // introduction and work sections change during the test.
  testing_support::answer(app.h.server, "userService", "getUserHomepage", {{"user", me}, {"isPass", true}});
  testing_support::answer(app.h.server, "imageInfoService", "getUserPhotos", testing_support::listPage({}, 1, 0));
  testing_support::answer(app.h.server, "requirementService", "getAuthenticationAll", json::object());
  testing_support::answer(app.h.server, "userService", "updateUserIntroduce", nullptr);
  testing_support::answer(app.h.server, "userService", "saveUserWordExperience", "we-9");
  auto profile = ITUserInfoViewController::initWithUserId(kMe);
  app.h.nav->pushViewController(profile, false);
  app.h.settle();

  // The editors are opened through the profile page's own actions, so they write into its
  // userServiceInfo record.
  profile->introduceEditSender();
  app.h.settle();
  auto* intro = dynamic_cast<ITEdItintrodViewController*>(app.top());
  ASSERT_NE(intro, nullptr) << app.h.screen();
  intro->introdTxtView->setText("跑步 十年， 也做投资。");
  app.save();
  app.afterToast();
  ASSERT_EQ(app.top(), profile.get()) << app.h.screen();
  // The label shows the text with its ASCII spaces removed; the editWord and editIntroduce flags
  // are lowered again after the profile page comes back.
  EXPECT_EQ(app.text("introduceLbl"), "跑步十年，也做投资。");
  EXPECT_FALSE(profile->userServiceInfo->editIntroduce);

  profile->workAddSender();
  app.h.settle();
  auto* works = dynamic_cast<ITEditWorksViewController*>(app.top());
  ASSERT_NE(works, nullptr) << app.h.screen();
  app.type("companyNameTxt", "北京云图科技");
  app.type("occupationNameTxt", "产品经理");
  app.save();
  app.afterToast();
  ASSERT_EQ(app.top(), profile.get()) << app.h.screen();
  // The new work entry appears as the first row, with the typed company name.
  EXPECT_NE(app.h.driver.findAny("workRow0"), nullptr) << app.h.screen();
  EXPECT_EQ(app.text("companyNameLbl"), "北京云图科技");
  EXPECT_FALSE(profile->userServiceInfo->editWord);
}

TEST(ProfileEditors, ThePickersVeilIsHalfSeeThroughAndEachPanelSlidesAtItsPagesPace) {
  // The education page's pickers slide in a quarter of a second, the basic information's in 0.3 s; both veils are
  // half see-through.
  EditorApp app;
  auto* edu = app.openEdu();
  app.h.tap("gradeView");
  // After the grade view is tapped, the cover is visible at alpha 0.5 and the last panel animation
  // lasts 250 ms.
  EXPECT_FALSE(edu->basePickerView->cover()->isHidden());
  EXPECT_DOUBLE_EQ(edu->basePickerView->cover()->alpha(), 0.5);
  ASSERT_FALSE(edu->basePickerView->animations().empty());
  EXPECT_EQ(edu->basePickerView->animations().back().duration, std::chrono::milliseconds(250));

  // The basic information editor gets its own complete user record, separate from app.shared;
  // opening its sex picker must give a 300 ms slide under the same half see-through cover.
  auto basic = ITEditUserInofViewController::initWithUser(std::make_shared<ITUser>(profiles_test::completeUser()));
  app.push(basic);
  basic->sexRecognizer();
  app.h.settle();
  EXPECT_DOUBLE_EQ(basic->basePickerView->cover()->alpha(), 0.5);
  ASSERT_FALSE(basic->basePickerView->animations().empty());
  EXPECT_EQ(basic->basePickerView->animations().back().duration, std::chrono::milliseconds(300));
}
