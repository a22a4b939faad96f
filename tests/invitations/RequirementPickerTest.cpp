/*
 * Tests the requirement picker view and the standing-requirements page built on it. Each Picker
 * builds a fresh harness and view, taps option labels or named buttons, then reads getRequirement,
 * the chosen identifiers joined with ';', and getRequirementArray, one record per identifier.
 * Further tests check which buttons show as selected, folding a group, applying stored records
 * once, filling the picker from an edited invitation, and the read and save requests of the
 * standing-requirements page through PublishApp.
 */
#include <gtest/gtest.h>

#include "core/ITCommonUtil.h"
#include "invitations/ITIRequirementView.h"
#include "invitations/ITVarudazConditionViewController.h"
#include "invitations/PublishFixture.h"
#include "platform/foundation/Strings.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"

using namespace publish_test;

namespace {

// Option identifiers the picker is expected to report in its demand string; each test pairs one
// with the label it taps.
constexpr const char* kPickerMan = "f076f3d1-bdda-4a2f-ab34-9256d6a7804b";
constexpr const char* kWoman = "b86454f4-c186-42c8-8ea8-d82b26127cc7";
constexpr const char* kAge18 = "1ef62c07-037b-45ef-9d37-59526458c41b";
constexpr const char* kAge26 = "fede112e-9598-425e-8545-c2f7871a0a4e";
constexpr const char* kPickerBachelor = "b53590c2-ab06-4d49-bade-5689f55f27ff";
constexpr const char* kMaster = "0ebe3885-d40d-46e4-8c56-2715f2ead801";
constexpr const char* kCar = "178f3c85-abde-4a8d-a90d-57a21e43c88a";
constexpr const char* kHouse = "76d65178-739e-420b-8486-d9cf2cd0119e";

// Each Picker owns its own harness, so every case starts from a newly shown view with nothing
// chosen; the constructor settles the driver so the buttons exist before any tap.
struct Picker {
  Picker() {
    app.openPage();
    view = ITIRequirementView::initCustomView();
    app.show(view);
    app.driver.settle();
  }
  // Looks the target up first as visible text and then as a named element, so it serves both
  // option labels and buttons such as sexUnlimitedBtn; an element that is not found counts as not
  // selected.
  bool selected(const std::string& target) {
    auto* button = dynamic_cast<plat::Button*>(app.driver.findText(target));
    if (!button) button = app.driver.findAs<plat::Button>(target);
    return button && button->isSelected();
  }
  testing_support::AppHarness app;
  std::shared_ptr<ITIRequirementView> view;
};

// Builds an expected demand string: identifiers in the given order with ';' between them and none
// at the end, so an empty list gives "".
std::string joined(std::initializer_list<const char*> ids) {
  std::string text;
  for (const char* id : ids) {
    if (!text.empty()) text += ';';
    text += id;
  }
  return text;
}

// One table row: a label for failure messages, the taps in order, and the exact demand string
// expected after them.
struct ChoiceCase {
  const char* name;
  std::vector<std::string> taps;
  std::string demand;
};

}  // namespace

// The rows pin the ordering rules: changing the single sex choice moves its identifier to the end
// (男, 本科, 女 gives bachelor;woman), a second tap on an education option removes it, and a no-limit
// button clears only its own group.
TEST(RequirementPicker, TheDemandStringFollowsTheTapsInChoiceOrder) {
  const ChoiceCase cases[] = {
      {"nothing", {}, ""},
      {"three groups", {"男", "本科", "18～25岁"}, joined({kPickerMan, kPickerBachelor, kAge18})},
      {"sex is one choice, moved to the end", {"男", "本科", "女"}, joined({kPickerBachelor, kWoman})},
      {"sex tapped twice stays", {"男", "男"}, kPickerMan},
      {"sex back to no limit", {"男", "本科", "sexUnlimitedBtn"}, kPickerBachelor},
      {"a second tap removes", {"本科", "硕士", "本科"}, kMaster},
      {"no limit clears its group only",
       {"18～25岁", "男", "26～40岁", "有车", "ageUnlimitedBtn"},
       joined({kPickerMan, kCar})},
      {"fixed assets", {"有房", "有车"}, joined({kHouse, kCar})},
  };
  for (const ChoiceCase& c : cases) {
    // A new Picker for each row, so no selection carries over between rows.
    Picker p;
    for (const auto& tap : c.taps) p.app.tap(tap);
    EXPECT_EQ(p.view->getRequirement(), c.demand) << c.name;
    // The record count is derived from the string: one more than the separators, e.g. "a;b;c" has
    // two ';' and so three records, and an empty string none.
    EXPECT_EQ(p.view->getRequirementArray().size(),
              c.demand.empty() ? 0u : static_cast<size_t>(std::count(c.demand.begin(), c.demand.end(), ';') + 1))
        << c.name;
  }
}

TEST(RequirementPicker, TheButtonsAgreeWithTheSelection) {
  Picker p;
  // Before any tap the no-limit buttons are the selected ones; choosing an option deselects its
  // group's no-limit and removing the last option selects it again.
  EXPECT_TRUE(p.selected("sexUnlimitedBtn"));
  EXPECT_TRUE(p.selected("recordUnlimitedBtn"));
  p.app.tap("本科");
  EXPECT_TRUE(p.selected("本科"));
  EXPECT_FALSE(p.selected("recordUnlimitedBtn"));
  p.app.tap("本科");
  EXPECT_FALSE(p.selected("本科"));
  EXPECT_TRUE(p.selected("recordUnlimitedBtn"));
  // Tapping 女 after 男 replaces the sex choice, so exactly one SEX record remains.
  p.app.tap("男");
  p.app.tap("女");
  EXPECT_FALSE(p.selected("男"));
  EXPECT_TRUE(p.selected("女"));
  const auto& records = p.view->getRequirementArray();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].requirementType, "SEX");
  EXPECT_EQ(records[0].requirementName, "女");
}

TEST(RequirementPicker, FoldingAGroupKeepsTheSelectionAndRestoresTheHeight) {
  Picker p;
  p.app.tap("硕士");
  // The height is taken with one education option chosen, so folding and unfolding the age group
  // must return to exactly this value while the education choice survives.
  const double height = p.view->baseScrollView->contentSize().height;
  p.app.tap("ageHeadView");
  p.app.driver.settle();
  EXPECT_LT(p.view->baseScrollView->contentSize().height, height);
  EXPECT_EQ(p.app.driver.findText("18～25岁"), nullptr);
  p.app.tap("ageHeadView");
  p.app.driver.settle();
  EXPECT_DOUBLE_EQ(p.view->baseScrollView->contentSize().height, height);
  EXPECT_EQ(p.view->getRequirement(), kMaster);
}

// Stored records are matched by both identifier and label: the age record still matches, while one
// whose identifier is in no group and one whose label is not an option of its group are dropped,
// leaving age then man.
TEST(RequirementPicker, StoredRecordsAreAppliedOnceByLabelAndUnknownOnesAreSkipped) {
  testing_support::AppHarness app;
  app.openPage();
  auto view = ITIRequirementView::initCustomView();
  auto record = [](const char* id, const char* name) {
    ITRequirements r;
    r.requirementId = id;
    r.requirementName = name;
    return r;
  };
  view->requirementArray = {record(kAge18, "18~25岁"),        // the ASCII tilde names the same option
                            record("not-an-option", "男"),    // an identifier of no group
                            record(kPickerBachelor, "学士"),  // a label of none of the group's options
                            record(kPickerMan, "男")};
  app.show(view);
  app.driver.settle();
  EXPECT_EQ(view->getRequirement(), joined({kAge18, kPickerMan}));
  // Every record that survives carries an identifier.
  for (const auto& r : view->getRequirementArray()) EXPECT_FALSE(r.requirementId.empty());
  view->removeFromSuperview();
  app.show(view);  // shown again: not applied twice
  EXPECT_EQ(view->getRequirement(), joined({kAge18, kPickerMan}));
}

// Here the age record labelled with an ASCII tilde is not chosen while the full-width one is, and
// the fixed assets come out as house then car although they were given as car then house.
TEST(RequirementPicker, AnEditedInvitationShowsItsRequirementsByTheirFullWidthLabels) {
  Picker p;
  auto req = [](const char* id, const char* name, const char* type) {
    ITRequirements r;
    r.requirementId = id;
    r.requirementName = name;
    r.requirementType = type;
    return r;
  };
  ITMyInviteInfo invitation;
  invitation.requirements = {req(kCar, "有车", "FIXEDASSETS"), req(kHouse, "有房", "FIXEDASSETS"),
                             req(kAge26, "26~40岁", "AGE"), req(kAge18, "18～25岁", "AGE")};
  p.view->setEditRequirementViewWithModel(&invitation);
  EXPECT_EQ(p.view->getRequirement(), joined({kAge18, kHouse, kCar}));
  // No sex record was given, so the sex group stays at no limit.
  EXPECT_TRUE(p.selected("sexUnlimitedBtn"));
}

// The server returns man and bachelor as saved; the page reads them with user id u-1 and shows
// them chosen, and each confirm sends the whole current selection.
TEST(StandingRequirements, TheSavedOnesShowChosenAndConfirmSavesTheWholeSelection) {
  PublishApp a;
  a.app.server.reply("requirementService", "getVarudaZequirement",
                     std::string(R"({"code":"SUCCESS","result":{"list":[)") + R"({"id":"r1","requirementId":")" +
                         kPickerMan + R"(","requirementName":"男","requirementType":"SEX"},)" +
                         R"({"id":"r2","requirementId":")" + kPickerBachelor +
                         R"(","requirementName":"本科","requirementType":"EDUCATION"}]}})");
  a.app.server.reply("requirementService", "saveVarudaZequirement", R"({"code":"SUCCESS"})");
  a.push(ITVarudazConditionViewController::initWithUser(ITCommonUtil::getUser()));
  EXPECT_NE(a.app.screen().find("\"邀约条件\""), std::string::npos);
  ASSERT_EQ(a.app.server.requests("requirementService", "getVarudaZequirement").size(), 1u);
  EXPECT_EQ(a.app.server.requests("requirementService", "getVarudaZequirement")[0].params()["userId"], "u-1");
  EXPECT_TRUE(a.selected("sexBtn1"));
  EXPECT_NE(a.app.driver.findText("确定"), nullptr);
  // 本科 arrived selected from the saved records, so this tap removes it and only man is left to
  // save.
  a.app.tap("本科");
  a.app.tap("确定");
  EXPECT_TRUE(a.toastSays("tips_save_requirement_success")) << a.app.screen();
  a.afterToast();
  // A second confirm after the toast clears sends the same selection again, giving two saves with
  // identical parameters.
  a.app.tap("确定");
  const auto saves = a.app.server.requests("requirementService", "saveVarudaZequirement");
  ASSERT_EQ(saves.size(), 2u);
  for (const auto& save : saves) {
    EXPECT_EQ(save.params()["userId"], "u-1");
    EXPECT_EQ(save.params()["demand"], kPickerMan);
  }
}

// A failed read shows the localized system error rather than the server's code and no send button;
// on a later visit a failed save keeps what was chosen.
TEST(StandingRequirements, AFailedReadShowsNoPickerAndAFailedSaveKeepsTheSelection) {
  PublishApp a;
  a.app.server.reply("requirementService", "getVarudaZequirement", R"({"code":"NO_USER"})");
  a.push(ITVarudazConditionViewController::initWithUser(ITCommonUtil::getUser()));
  EXPECT_TRUE(a.toastSays(plat::localized("SYS_ERROR"))) << "no bare code";
  EXPECT_EQ(a.app.driver.find("sendRequirementBtn"), nullptr);
  a.app.driver.back();
  a.afterToast();
  // Second visit: nothing saved yet, and the save is answered with a failure code.
  a.app.server.reply("requirementService", "getVarudaZequirement", R"({"code":"SUCCESS","result":{"list":[]}})");
  a.app.server.reply("requirementService", "saveVarudaZequirement", R"({"code":"SERVER_BUSY"})");
  a.push(ITVarudazConditionViewController::initWithUser(ITCommonUtil::getUser()));
  a.app.tap("有房");
  a.app.tap("确定");
  EXPECT_TRUE(a.toastSays(plat::localized("SYS_ERROR")));
  EXPECT_TRUE(a.selected("有房"));
  // The failed save still carried the house identifier.
  EXPECT_EQ(a.app.server.requests("requirementService", "saveVarudaZequirement")[0].params()["demand"], kHouse);
}
