/*
 * Pins the row of certification badges that ITauthenticationView builds, either from a user's
 * flags or from a list of requirement records. Helpers read back what the row shows: button titles
 * and label texts in subview order, each subview's frame, and the four marks the view exposes
 * after building. The cases fix the badge order, colours and sizes, the notice shown when nothing
 * is certified, the wrap onto a new line at the screen edge, and what a second build adds. Every
 * test runs with a TestApp alive, and the wrap test sets the screen size per case.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "accounts/ITauthenticationView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "support/TestApp.h"

using plat::Rect;

namespace plat {
// Lets gtest print a Rect as (x, y, width, height) when a frame comparison fails; it is found by
// argument-dependent lookup, so it must live in plat.
void PrintTo(const Rect& r, std::ostream* os) {
  *os << "(" << r.x() << ", " << r.y() << ", " << r.width() << ", " << r.height() << ")";
}
}  // namespace plat

namespace {

// The notice a row shows in place of badges.
constexpr const char* kNoCertification = "未通过任何认证哦~";
// Requirement ids the view matches exactly to give the house, car and referrer badges; a
// FIXEDASSETS record with any other id gives no badge.
constexpr const char* kHouseId = "76d65178-739e-420b-8486-d9cf2cd0119e";
constexpr const char* kCarId = "178f3c85-abde-4a8d-a90d-57a21e43c88a";
constexpr const char* kReferrerId = "a30a5ae9-ac14-4839-b946-d1b5b27c6152";

// What a row shows: its badge titles in order and the text of its labels.
struct Shown {
  std::vector<std::string> badges;
  std::vector<std::string> texts;
};

// Walks subviews in order, putting a button's title into badges and a label's text into texts. A
// view that is neither is left out.
Shown shown(const ITauthenticationView& row) {
  Shown s;
  for (const auto& v : row.subviews()) {
    if (auto b = dynamic_cast<plat::Button*>(v.get())) s.badges.push_back(b->currentTitle());
    if (auto l = dynamic_cast<plat::Label*>(v.get())) s.texts.push_back(l->text());
  }
  return s;
}

// Takes every subview's frame in subview order, whether it is a badge or not.
std::vector<Rect> badgeFrames(const ITauthenticationView& row) {
  std::vector<Rect> frames;
  for (const auto& v : row.subviews()) frames.push_back(v->frame());
  return frames;
}

// Builds a requirement with only its type and id set, the two fields these cases vary.
ITRequirements requirement(std::string type, std::string id = "") {
  ITRequirements r;
  r.requirementType = std::move(type);
  r.requirementId = std::move(id);
  return r;
}

// The four flags the view reports after a build. Defaulted equality lets a whole case compare at
// once, and the PrintTo below names each flag on failure.
struct Marks {
  bool find, name, edu, assets;
  bool operator==(const Marks&) const = default;
};

Marks marks(const ITauthenticationView& row) {
  return {row.findCertification(), row.cerName(), row.cerEdu(), row.cerAssets()};
}

void PrintTo(const Marks& m, std::ostream* os) {
  *os << "find " << m.find << " name " << m.name << " edu " << m.edu << " assets " << m.assets;
}

// Each test gets its own TestApp, created before the test body and destroyed after it.
class AuthenticationViewTest : public ::testing::Test {
 protected:
  testing_support::TestApp app;
};

// Badges always come in the order real name, education, estate, car, referrer, whatever flags are
// set. The find mark is set by any flag. The name and edu marks follow real name and education,
// and the assets mark follows the car flag alone, so house plus referrer leaves it false.
TEST_F(AuthenticationViewTest, UserFlagsGiveTheirBadgesInOrderAndTheMarks) {
  struct Case {
    const char* name;
    bool realName, education, estate, car, referrer;
    std::vector<std::string> badges;
    Marks marks;
  } cases[] = {
      {"car only", false, false, false, true, false, {"汽车"}, {true, false, false, true}},
      {"all five", true, true, true, true, true, {"实名", "学历", "房产", "汽车", "协助人"}, {true, true, true, true}},
      {"house and referrer", false, false, true, false, true, {"房产", "协助人"}, {true, false, false, false}},
      {"real name and education", true, true, false, false, false, {"实名", "学历"}, {true, true, true, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ITUser user;
    user.isRealName = c.realName;
    user.isRealEducation = c.education;
    user.isRealEstate = c.estate;
    user.isRealCar = c.car;
    user.isReferrer = c.referrer;
    auto row = ITauthenticationView::autheenticationWithUserInfo(user);
    EXPECT_EQ(shown(*row).badges, c.badges);
    EXPECT_TRUE(shown(*row).texts.empty());
    EXPECT_EQ(marks(*row), c.marks);
    // Building from user flags never sets realnameAttestation or fills the requirements list, and
    // leaves the row's own frame at zero.
    EXPECT_FALSE(row->realnameAttestation());
    EXPECT_TRUE(row->requirementsArray().empty());
    EXPECT_EQ(row->frame(), Rect(0, 0, 0, 0));
  }
}

// With no flags the row holds one 12-point label, 200 by 20 at the origin, and every mark is
// false.
TEST_F(AuthenticationViewTest, AUserWithoutCertificationsGetsTheNoticeText) {
  auto row = ITauthenticationView::autheenticationWithUserInfo(ITUser{});
  ASSERT_EQ(row->subviews().size(), 1u);
  auto* label = dynamic_cast<plat::Label*>(row->subviews()[0].get());
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), kNoCertification);
  EXPECT_EQ(label->frame(), Rect(0, 0, 200, 20));
  EXPECT_EQ(label->font(), plat::Font::system(12));
  EXPECT_EQ(marks(*row), (Marks{false, false, false, false}));
  EXPECT_FALSE(row->realnameAttestation());
}

// Real name needs both a SEX and an AGE record, in either order, and one alone shows nothing.
// Education comes from EDUCATION, and FIXEDASSETS counts only for the three known ids. Types and
// ids are compared exactly. Only an empty list gets the notice; a list with no matching facts
// leaves the row empty. A scrambled list still gives badges in the fixed order.
TEST_F(AuthenticationViewTest, RequirementListGivesTheFactsItHolds) {
  struct Case {
    const char* name;
    std::vector<ITRequirements> list;
    Shown shown;
    Marks marks;
  } cases[] = {
      {"empty list", {}, {{}, {kNoCertification}}, {false, false, false, false}},
      {"age without sex", {requirement("AGE")}, {}, {false, false, false, false}},
      {"sex alone", {requirement("SEX")}, {}, {false, false, false, false}},
      {"age and sex", {requirement("SEX"), requirement("AGE")}, {{"实名"}, {}}, {true, true, false, false}},
      {"education", {requirement("EDUCATION")}, {{"学历"}, {}}, {true, false, true, false}},
      {"car and house",
       {requirement("FIXEDASSETS", kCarId), requirement("FIXEDASSETS", kHouseId)},
       {{"房产", "汽车"}, {}},
       {true, false, false, true}},
      {"assistant", {requirement("FIXEDASSETS", kReferrerId)}, {{"协助人"}, {}}, {true, false, false, false}},
      {"other fixed asset", {requirement("FIXEDASSETS", "another-option")}, {}, {false, false, false, false}},
      {"types compared exactly", {requirement("age"), requirement("sex"), requirement("Education")}, {}, {}},
      {"ids compared exactly", {requirement("FIXEDASSETS", std::string(kCarId) + " ")}, {}, {}},
      {"every fact",
       {requirement("FIXEDASSETS", kReferrerId), requirement("FIXEDASSETS", kCarId), requirement("AGE"),
        requirement("EDUCATION"), requirement("FIXEDASSETS", kHouseId), requirement("SEX")},
       {{"实名", "学历", "房产", "汽车", "协助人"}, {}},
       {true, true, true, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto row = ITauthenticationView::autheenticationWithRequirementsArray(c.list);
    EXPECT_EQ(shown(*row).badges, c.shown.badges);
    EXPECT_EQ(shown(*row).texts, c.shown.texts);
    EXPECT_EQ(marks(*row), c.marks);
    EXPECT_FALSE(row->realnameAttestation());
    // The row keeps every record it was given, matched or not.
    EXPECT_EQ(row->requirementsArray().size(), c.list.size());
  }
}

// All five flags give five buttons in the fixed order. Each has its own colour, a corner radius of
// 2, a 14-point title font and a height of 20. The widths of 34 and 49 come from the 15-point
// measure, not from the font the title is drawn in.
TEST_F(AuthenticationViewTest, BadgesHaveTheirColourCornerAndTitleFont) {
  struct {
    const char* title;
    plat::Color color;
    double width;  // the title measured in the 15-point font, plus 4
  } expected[] = {
      {"实名", plat::Color::rgb(179, 206, 133), 34},   {"学历", plat::Color::rgb(232, 213, 100), 34},
      {"房产", plat::Color::rgb(92, 138, 231), 34},    {"汽车", plat::Color::rgb(251, 150, 134), 34},
      {"协助人", plat::Color::rgb(169, 203, 230), 49},
  };
  ITUser user;
  user.isRealName = user.isRealEducation = user.isRealEstate = user.isRealCar = user.isReferrer = true;
  auto row = ITauthenticationView::autheenticationWithUserInfo(user);
  ASSERT_EQ(row->subviews().size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(expected[i].title);
    auto* badge = dynamic_cast<plat::Button*>(row->subviews()[i].get());
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->currentTitle(), expected[i].title);
    EXPECT_EQ(badge->backgroundColor(), expected[i].color);
    EXPECT_EQ(badge->layer().cornerRadius(), 2);
    EXPECT_EQ(badge->font(), plat::Font::system(14));
    EXPECT_EQ(badge->frame().width(), expected[i].width);
    EXPECT_EQ(badge->frame().height(), 20);
  }
}

// Badges sit 4 apart (x 0, 38, 76, 114, 152) and each new line starts 25 below the last. The row's
// position in the window counts. At x 250 on a 375 screen, the fourth badge starts at 250 + 114 =
// 364 and stays, while the fifth would start at 250 + 152 = 402 and moves to x 0 on the next line.
TEST_F(AuthenticationViewTest, BadgesWrapWhenTheNextOneWouldPassTheScreenEdge) {
  struct Case {
    const char* name;
    double screenWidth;
    double rowX;  // where the row sits in the window before it is built; < 0: not placed
    std::vector<Rect> frames;
  } cases[] = {
      {"wide screen",
       375,
       -1,
       {Rect(0, 0, 34, 20), Rect(38, 0, 34, 20), Rect(76, 0, 34, 20), Rect(114, 0, 34, 20), Rect(152, 0, 49, 20)}},
      // The third badge reaches past the edge: it stays, and only the one after it wraps.
      {"narrow screen",
       100,
       -1,
       {Rect(0, 0, 34, 20), Rect(38, 0, 34, 20), Rect(76, 0, 34, 20), Rect(0, 25, 34, 20), Rect(38, 25, 49, 20)}},
      {"one badge a line",
       30,
       -1,
       {Rect(0, 0, 34, 20), Rect(0, 25, 34, 20), Rect(0, 50, 34, 20), Rect(0, 75, 34, 20), Rect(0, 100, 49, 20)}},
      {"row placed far right",
       375,
       250,
       {Rect(0, 0, 34, 20), Rect(38, 0, 34, 20), Rect(76, 0, 34, 20), Rect(114, 0, 34, 20), Rect(0, 25, 49, 20)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before building, so each case's row is laid out against its own width.
    plat::configureScreen({c.screenWidth, 667}, 2);
    ITUser user;
    user.isRealName = user.isRealEducation = user.isRealEstate = user.isRealCar = user.isReferrer = true;
    std::shared_ptr<ITauthenticationView> row;
    auto window = std::make_shared<plat::Window>();
    // Rows from the factory are in no window and lay out as if at x 0. The far-right case instead
    // puts an empty row into a window first and then fills it, so its window position is known
    // when the badges are placed.
    if (c.rowX < 0) {
      row = ITauthenticationView::autheenticationWithUserInfo(user);
    } else {
      row = std::make_shared<ITauthenticationView>();
      row->setFrame(Rect(c.rowX, 100, 0, 0));
      window->addSubview(row);
      row->setUserInfo(user);
    }
    EXPECT_EQ(badgeFrames(*row), c.frames);
  }
}

// A second setUserInfo on a built row adds another full set rather than replacing the first. The
// new badges start again at the origin, on the same frames as the old ones.
TEST_F(AuthenticationViewTest, BuildingTwiceAddsASecondSet) {
  ITUser user;
  user.isRealCar = true;
  auto row = ITauthenticationView::autheenticationWithUserInfo(user);
  row->setUserInfo(user);
  EXPECT_EQ(shown(*row).badges, (std::vector<std::string>{"汽车", "汽车"}));
  EXPECT_EQ(badgeFrames(*row), (std::vector<Rect>{Rect(0, 0, 34, 20), Rect(0, 0, 34, 20)}));
}

}  // namespace
