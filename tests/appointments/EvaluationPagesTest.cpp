// The evaluation pages as a participant drives them: the entrance's done marks and routing, the two forms' scores,
// text rules and exact saved comment, and the multi-person list's choosing mode.

#include <gtest/gtest.h>

#include "AttendeePagesFixture.h"
#include "appointments/ITevaluateController.h"
#include "appointments/ITevaluateEntranceViewController.h"
#include "appointments/ITevaluateMultiController.h"
#include "appointments/ITevaluateUserControllerViewController.h"
#include "core/ITTextView.h"
#include "platform/foundation/Strings.h"
#include "platform/ui/NavigationController.h"
#include "profiles/ITUserInfoViewController.h"

namespace attendee_test {
namespace {

// The service every evaluation call goes to. Replies are registered, and sent requests looked up,
// by method name under it.
constexpr const char* kComment = "commentService";

// Builds one invite record as the entrance receives it: invite i-7 at seller m-1, applicant u-5,
// published by the given user and still waiting to be evaluated. The tests inspect the same shared
// object afterwards, because the entrance writes status and isEdit back into it.
ITMyInviteInfoRef record(const std::string& publisher, const std::string& inviteCount) {
  auto info = std::make_shared<ITMyInviteInfo>();
  info->inviteID = "i-7";
  info->userId = publisher;
  info->sellerId = "m-1";
  info->inviteCount = inviteCount;
  info->status = "evaluate";
  info->isEvaluate = true;
  info->anAppointments.applicant = "u-5";
  return info;
}

// Builds the judgeIsEvaluate answer. True means that side is still open to evaluate and false
// means it is done, so flags(false, true) marks the venue done and the person open.
json flags(bool sellerOpen, bool userOpen) { return {{"isEvaluateSeller", sellerOpen}, {"isEvaluateUser", userOpen}}; }

// Builds one row of the multi-person list, whose row id is "a-" plus the person's id. Passing
// false for open marks someone already evaluated, whom the list shows as done and does not let be
// chosen.
json applicant(const std::string& id, const std::string& name, bool open) {
  return {{"id", "a-" + id},
          {"applicant", id},
          {"isEvaluate", open},
          {"applicantUser", {{"userId", id}, {"userName", name}, {"sex", "MALE"}}}};
}

class EvaluationPages : public AttendeePages {
 protected:
  // The answer is registered before the page is created, because the entrance asks on opening.
  // evaluateType 1 is the value the forms are later expected to carry.
  std::shared_ptr<ITevaluateEntranceViewController> openEntrance(ITMyInviteInfoRef info,
                                                                 const json& reply_ = flags(true, true)) {
    reply("judgeIsEvaluate", reply_, "SUCCESS", kComment);
    entrance = ITevaluateEntranceViewController::initWithInviteInfo(std::move(info));
    entrance->setEvaluateType(1);
    h.openPage(entrance);
    h.settle();
    return entrance;
  }
  template <class Form>
  Form* openForm(const std::string& area) {
    // Returns the form now on top, or null. The check is only an EXPECT, so callers ASSERT on the
    // result, and a failure prints the top page.
    h.tap(area);
    auto* form = visible<Form>();
    EXPECT_NE(form, nullptr) << top();
    return form;
  }
  // A touch on a dimension's stars at the given number of stars.
  void rate(plat::View& holder, double stars) {
    // The tap lands stars × 18 points right of the holder's left edge and 9 points down, so rating
    // 4 taps at x + 72 and rating 4.5 at x + 81.
    const auto frame = holder.frameInWindow();
    ASSERT_TRUE(h.driver.tapAt({frame.x() + stars * 18, frame.y() + 9})) << h.driver.lastError();
    h.settle();
  }
  // Returns the last saveComment payload, or a null json when none was sent, so a missing save
  // shows up as failed field checks.
  json savedComment() {
    auto saves = sent("saveComment", kComment);
    return saves.empty() ? json() : saves.back();
  }
  // Confirms, then moves the clock on 3 seconds and settles, so that closing the form and
  // returning to the entrance have already happened when the checks run.
  void submit() {
    h.tap("affirmBtn");
    h.driver.advance(3s);
    h.settle();
  }
  // The entrance opened last. openEntrance replaces it, so in looping tests it always refers to
  // the current case's page.
  std::shared_ptr<ITevaluateEntranceViewController> entrance;
};

TEST_F(EvaluationPages, MarksFollowTheServerAndBothDoneFinishTheRecord) {
  // Each case pairs one judgeIsEvaluate answer with what the entrance must show: a done mark on
  // each area whose side is closed, and status "achieve" with isEdit set only when both sides are
  // done.
  struct Case {
    bool sellerOpen, userOpen;
    bool venueDone, peopleDone;
    const char* status;
  };
  const Case cases[] = {{true, true, false, false, "evaluate"},
                        {false, true, true, false, "evaluate"},
                        {true, false, false, true, "evaluate"},
                        {false, false, true, true, "achieve"}};
  // Each case gets a fresh record, so a status written in one case cannot carry into the next.
  for (const auto& c : cases) {
    auto info = record("u-9", "1");
    openEntrance(info, flags(c.sellerOpen, c.userOpen));
    SCOPED_TRACE(std::string(c.status) + (c.sellerOpen ? " seller open" : " seller done"));
    EXPECT_EQ(entrance->addressBtn->isSelected(), c.venueDone);
    EXPECT_EQ(entrance->TABtn->isSelected(), c.peopleDone);
    EXPECT_EQ(info->status, c.status);
    EXPECT_EQ(info->isEdit, c.venueDone && c.peopleDone);
  }
  // The query names the logged-in user kMe, not the publisher u-9 whose record is shown.
  const auto asked = sent("judgeIsEvaluate", kComment);
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.back(), json({{"inviteId", "i-7"}, {"userId", kMe}}));
}

TEST_F(EvaluationPages, MarksAreNeverClearedAndDoneAreasIgnoreTaps) {
  // The venue starts done and the person starts open.
  openEntrance(record("u-9", "1"), flags(false, true));
  h.tap("signAddressView");
  EXPECT_EQ(visible<ITevaluateController>(), nullptr) << "a done venue opens nothing";
  // A later answer that says everything is open again leaves the mark as it was.
  reply("judgeIsEvaluate", flags(true, true), "SUCCESS", kComment);
  // Opening the person form and going back makes the entrance ask again, this time getting the
  // all-open answer registered above. The second request shows that the new answer arrived, and
  // the still-set venue mark shows that a done mark is kept.
  openForm<ITevaluateUserControllerViewController>("signTAView");
  ASSERT_TRUE(h.driver.back());
  h.settle();
  EXPECT_EQ(sent("judgeIsEvaluate", kComment).size(), 2u);
  EXPECT_TRUE(entrance->addressBtn->isSelected());
}

TEST_F(EvaluationPages, AFailedQuerySaysSoAndTheFormsStillOpen) {
  // The reply has no result and only the code SERVER_BUSY, so the page must show the localized
  // SYS_ERROR text rather than the code. This page is opened without setEvaluateType.
  reply("judgeIsEvaluate", nullptr, "SERVER_BUSY", kComment);
  entrance = ITevaluateEntranceViewController::initWithInviteInfo(record("u-9", "1"));
  h.openPage(entrance);
  h.driver.runUntilIdle();
  EXPECT_TRUE(shows(plat::localized("SYS_ERROR"))) << "a code without a text is never shown bare\n" << h.screen();
  h.driver.advance(3s);
  h.settle();
  // Even with no answer to the query, the venue form takes seller m-1 and invite i-7 from the
  // record.
  auto* form = openForm<ITevaluateController>("signAddressView");
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->sellerId, "m-1");
  EXPECT_EQ(form->inviteId, "i-7");
}

TEST_F(EvaluationPages, ThePartnerAreaOpensThePageForWhoIsViewing) {
  struct Case {
    const char* publisher;
    const char* inviteCount;
    bool list;
    const char* evaluated;  // the person form's parentId
  };
  // When the publisher kMe has inviteCount "1", they evaluate applicant u-5 directly, and counts
  // "3" or "-1" give them the list instead. Anyone else evaluates the publisher u-9, whatever the
  // count. The person form's parentId is never the viewer.
  const Case cases[] = {{kMe, "1", false, "u-5"},
                        {kMe, "3", true, ""},
                        {kMe, "-1", true, ""},
                        {"u-9", "3", false, "u-9"},
                        {"u-9", "1", false, "u-9"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.publisher) + " " + c.inviteCount);
    openEntrance(record(c.publisher, c.inviteCount));
    // The list loads rows when it opens, so an empty page is registered before every tap,
    // including the cases where a form opens instead.
    reply("getKeepAnAppointment", page({}), "SUCCESS", kComment);
    h.tap("signTAView");
    if (c.list) {
      auto* list = visible<ITevaluateMultiController>();
      ASSERT_NE(list, nullptr) << top();
      EXPECT_EQ(list->evaluatetype, "user");
      EXPECT_EQ(list->inviteId, "i-7");
      EXPECT_EQ(list->evaluateType, 1);
      EXPECT_EQ(top(), "评价TA");
      continue;
    }
    auto* form = visible<ITevaluateUserControllerViewController>();
    ASSERT_NE(form, nullptr) << top();
    EXPECT_EQ(form->parentId, c.evaluated);
    EXPECT_NE(form->parentId, kMe);
    EXPECT_EQ(form->userId, c.publisher);
    EXPECT_EQ(form->evaluateType, 1);
  }
}

TEST_F(EvaluationPages, AnUntouchedVenueFormSendsTheFullStarsAndTheTrimmedText) {
  openEntrance(record("u-9", "1"));
  auto* form = openForm<ITevaluateController>("signAddressView");
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(top(), "评价地点");
  // Untouched, every dimension is full, so the composite starts at 100.00.
  EXPECT_EQ(labelText("sitecompositeLabel"), "100.00");
  reply("saveComment", nullptr, "SUCCESS", kComment);
  // Outer spaces and newlines are trimmed but the inner "\n " is kept, giving "good place\n nice".
  ASSERT_TRUE(h.driver.type("sitetextView", "  good place\n nice  \n"));
  submit();
  const json saved = savedComment();
  ASSERT_TRUE(saved.contains("str")) << saved.dump();
  const json& str = saved["str"];
  EXPECT_EQ(str["type"], "SITE");
  EXPECT_EQ(str["fromId"], kMe);
  EXPECT_EQ(str["inviteId"], "i-7");
  // For a venue, toId stays empty and parentId carries the seller m-1. The scores go as texts,
  // with two decimals on the composite only.
  EXPECT_EQ(str["toId"], "");
  EXPECT_EQ(str["parentId"], "m-1");
  EXPECT_EQ(str["content"], "good place\n nice");
  EXPECT_EQ(str["serviceScore"], "100");
  EXPECT_EQ(str["environmentScore"], "100");
  EXPECT_EQ(str["trafficScore"], "100");
  EXPECT_EQ(str["score"], "100.00");
  // Anonymity is on unless the checkbox is tapped, as the next test does. With no image attached,
  // imageId is empty.
  EXPECT_EQ(str["isCryptonym"], "true");
  EXPECT_EQ(saved["imageId"], "");
  EXPECT_EQ(visible<ITevaluateController>(), nullptr) << "a saved form closes";
  EXPECT_NE(visible<ITevaluateEntranceViewController>(), nullptr);
  // The closed form returns to the entrance, which queries the marks again, making two requests in
  // all.
  EXPECT_EQ(sent("judgeIsEvaluate", kComment).size(), 2u) << "the entrance asks again";
}

TEST_F(EvaluationPages, StarsSetThePointsAndTheCompositeFollows) {
  openEntrance(record("u-9", "1"));
  auto* form = openForm<ITevaluateController>("signAddressView");
  ASSERT_NE(form, nullptr);
  // Four stars give 4 × 20 = 80 points. The composite is the mean of the three dimensions, (80 +
  // 100 + 100) / 3 = 93.33, and its stars are 93.33 / 20 ≈ 4.67.
  rate(*form->siteserveView, 4);
  EXPECT_EQ(labelText("siteserveLabel"), "80");
  EXPECT_EQ(labelText("sitecompositeLabel"), "93.33");
  EXPECT_NEAR(form->sitecompositeRate->rating(), 4.67, 0.01);
  // Traffic at 3 stars gives 60 points, so the composite becomes (80 + 100 + 60) / 3 = 80.00.
  rate(*form->sitetrafficView, 3);
  EXPECT_EQ(labelText("sitetrafficLabel"), "60");
  EXPECT_EQ(labelText("sitecompositeLabel"), "80.00");
  // The composite only follows.
  rate(*form->sitecompositeView, 1);
  EXPECT_EQ(labelText("sitecompositeLabel"), "80.00");
  // Tapping the checkbox turns anonymity off, so isCryptonym goes as "false".
  h.tap("checkbox_btn");
  reply("saveComment", nullptr, "SUCCESS", kComment);
  ASSERT_TRUE(h.driver.type("sitetextView", "还行"));
  submit();
  const json str = savedComment()["str"];
  EXPECT_EQ(str["serviceScore"], "80");
  EXPECT_EQ(str["environmentScore"], "100");
  EXPECT_EQ(str["trafficScore"], "60");
  EXPECT_EQ(str["score"], "80.00");
  EXPECT_EQ(str["isCryptonym"], "false");
}

TEST_F(EvaluationPages, BlankAndTooLongTextsAreRefusedBeforeAnyCall) {
  openEntrance(record("u-9", "1"));
  auto* form = openForm<ITevaluateUserControllerViewController>("signTAView");
  ASSERT_NE(form, nullptr);
  reply("saveComment", nullptr, "SUCCESS", kComment);
  struct Case {
    std::string text;
    const char* toast;  // "" when it is sent
  };
  // longest is 200 characters, the most the form accepts; one more is refused.
  std::string longest;
  for (int i = 0; i < 200; ++i) longest += "好";
  // The cases run in order on the same form. The empty text, the whitespace-only text and the
  // 201-character text each give a toast and send nothing. The last case, 200 characters wrapped
  // in whitespace, is trimmed to 200 and sent, which shows that trimming happens before the length
  // check.
  const Case cases[] = {{"", "tips_evaluate_content_empty"},
                        {" \n \r\n ", "tips_evaluate_content_empty"},
                        {longest + "好", "tips_input_long"},
                        {"  " + longest + "\n", ""}};
  for (const auto& c : cases) {
    form->textView->setText(c.text);
    h.tap("affirmBtn");
    if (*c.toast) {
      EXPECT_TRUE(toasted(c.toast)) << c.toast;
      EXPECT_TRUE(sent("saveComment", kComment).empty());
      h.driver.advance(3s);
      h.settle();
    }
  }
  // The accepted last case only gets its time here, after the loop. Exactly one save must have
  // gone out, and it must carry the trimmed 200 characters.
  h.driver.advance(3s);
  h.settle();
  ASSERT_EQ(sent("saveComment", kComment).size(), 1u);
  EXPECT_EQ(savedComment()["str"]["content"], longest);
}

TEST_F(EvaluationPages, ThePersonFormSendsTheOtherSideAndKeepsInputOnRefusal) {
  // The publisher is kMe with one attendee, so the person form evaluates applicant u-5.
  openEntrance(record(kMe, "1"));
  auto* form = openForm<ITevaluateUserControllerViewController>("signTAView");
  ASSERT_NE(form, nullptr);
  // 4.5 stars give 90 points, and the composite becomes (100 + 90 + 100) / 3 = 96.67.
  rate(*form->punctualityView, 4.5);
  EXPECT_EQ(labelText("punctualityLabel"), "90");
  EXPECT_EQ(labelText("compositeLabel"), "96.67");
  // The save is refused with code NOT_SIGNED, and the page shows its failure text.
  reply("saveComment", nullptr, "NOT_SIGNED", kComment);
  ASSERT_TRUE(h.driver.type("textView", "准时 靠谱"));
  h.tap("affirmBtn");
  EXPECT_TRUE(shows("失败了"));
  h.driver.advance(3s);
  h.settle();
  // The form stays open with its typed text and star value. The refused request was still sent, so
  // its payload can be checked below.
  ASSERT_EQ(visible<ITevaluateUserControllerViewController>(), form) << "a refused save keeps the form";
  EXPECT_EQ(form->textView->text(), "准时 靠谱");
  EXPECT_EQ(labelText("punctualityLabel"), "90");
  const json str = savedComment()["str"];
  // A person evaluation goes as type USER to the other side, u-5, and str carries no userId.
  EXPECT_EQ(str["type"], "USER");
  EXPECT_EQ(str["parentId"], "u-5");
  EXPECT_EQ(str["attitudeScore"], "100");
  EXPECT_EQ(str["punctualScore"], "90");
  EXPECT_EQ(str["contentScore"], "100");
  EXPECT_EQ(str["score"], "96.67");
  EXPECT_FALSE(str.contains("userId"));
}

class MultiEvaluation : public EvaluationPages {
 protected:
  // The publisher kMe with inviteCount "3" gets the list. The rows are registered after the
  // entrance opens and before the tap that loads them.
  ITevaluateMultiController* openList(const std::vector<json>& rows) {
    openEntrance(record(kMe, "3"));
    reply("getKeepAnAppointment", page(rows), "SUCCESS", kComment);
    h.tap("signTAView");
    auto* list = visible<ITevaluateMultiController>();
    EXPECT_NE(list, nullptr) << top();
    return list;
  }
  // Selects a row of the "tableview" table, failing with the driver's error if that row cannot be
  // selected.
  void choose(int row) {
    ASSERT_TRUE(h.driver.selectRow("tableview", row)) << h.driver.lastError();
    h.settle();
  }
};

TEST_F(MultiEvaluation, ChosenPeopleAreEvaluatedOnceWithTheirIdsJoined) {
  auto* list = openList({applicant("u-a", "阿安", true), applicant("u-b", "包博", true), applicant("u-c", "陈辰", true),
                         applicant("u-d", "丁东", false)});
  ASSERT_NE(list, nullptr);
  // The first load asks for page 1 of 20 rows with an empty keyword.
  EXPECT_EQ(sent("getKeepAnAppointment", kComment).front(),
            json({{"inviteId", "i-7"}, {"keyword", ""}, {"pageNo", "1"}, {"pageSize", "20"}}));
  EXPECT_EQ(buttonTitle("evaluateOperateBtn"), "评价");
  // The row built with open false is shown as done.
  EXPECT_TRUE(shows("已完成"));
  h.tap("multiBtn");
  EXPECT_TRUE(list->choosing());
  // Choosing mode sets the bottom bar's constraint to 49.
  EXPECT_DOUBLE_EQ(list->buttonOperateViewLayoutConstraint, 49);
  // The choice keeps the order of choosing, and choosing a row again removes it: b, a, c, then a
  // again leaves b and c. Row 3 is done, so it is ignored.
  choose(1);  // b
  choose(0);  // a
  choose(2);  // c
  choose(0);  // a again: out
  choose(3);  // already evaluated: not chosen
  EXPECT_EQ(list->chosenIds(), (std::vector<std::string>{"u-b", "u-c"}));
  h.tap("affirmBtn");
  auto* form = visible<ITevaluateUserControllerViewController>();
  ASSERT_NE(form, nullptr) << top();
  // The chosen ids are joined with ";" in choice order, for both parentId and userId.
  EXPECT_EQ(form->parentId, "u-b;u-c");
  EXPECT_EQ(form->userId, "u-b;u-c");
  reply("saveComment", nullptr, "SUCCESS", kComment);
  // The reload that follows the save marks b and c done.
  reply("getKeepAnAppointment",
        page({applicant("u-a", "阿安", true), applicant("u-b", "包博", false), applicant("u-c", "陈辰", false),
              applicant("u-d", "丁东", false)}),
        "SUCCESS", kComment);
  ASSERT_TRUE(h.driver.type("textView", "很好的交流"));
  submit();
  EXPECT_EQ(savedComment()["str"]["parentId"], "u-b;u-c");
  ASSERT_EQ(visible<ITevaluateMultiController>(), list);
  EXPECT_EQ(sent("getKeepAnAppointment", kComment).size(), 2u) << "the list reloads after a save";
  // After the reload the choice is empty, so confirming toasts and the page stays on the list.
  EXPECT_TRUE(list->chosenIds().empty()) << "nobody is evaluated twice";
  h.tap("affirmBtn");
  EXPECT_TRUE(toasted("tips_empty_selected_data"));
  EXPECT_EQ(visible<ITevaluateMultiController>(), list);
}

TEST_F(MultiEvaluation, OutsideChoosingARowOpensTheProfileAndCancelEmptiesTheChoice) {
  auto* list = openList({applicant("u-a", "阿安", true)});
  ASSERT_NE(list, nullptr);
  h.tap("multiBtn");
  choose(0);
  EXPECT_EQ(list->chosenIds().size(), 1u);
  // Cancel leaves choosing mode and drops the choice. The same row tapped afterwards opens that
  // person's profile instead.
  h.tap("cancelBtn");
  EXPECT_FALSE(list->choosing());
  EXPECT_TRUE(list->chosenIds().empty());
  choose(0);
  EXPECT_NE(visible<ITUserInfoViewController>(), nullptr) << top();
}

TEST_F(MultiEvaluation, ARowButtonEvaluatesOnePersonAndASearchFindingNobodyShowsTheEmptyView) {
  auto* list = openList({applicant("u-a", "阿安", true)});
  ASSERT_NE(list, nullptr);
  // The row's own button opens a single-person form for that row's person, u-a, without entering
  // choosing mode.
  h.tap("evaluateOperateBtn");
  auto* form = visible<ITevaluateUserControllerViewController>();
  ASSERT_NE(form, nullptr) << top();
  EXPECT_EQ(form->parentId, "u-a");
  ASSERT_TRUE(h.driver.back());
  h.settle();
  // The search sends its keyword with the next load, and an empty page shows the empty-search
  // toast.
  reply("getKeepAnAppointment", page({}), "SUCCESS", kComment);
  ASSERT_TRUE(h.driver.type("searchBar", "无人"));
  ASSERT_TRUE(h.driver.pressReturn("searchBar"));
  h.settle();
  EXPECT_EQ(sent("getKeepAnAppointment", kComment).back()["keyword"], "无人");
  EXPECT_TRUE(toasted("tips_shop_search_emtpy"));
}

}  // namespace
}  // namespace attendee_test
