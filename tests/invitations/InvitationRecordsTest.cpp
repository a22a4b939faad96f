/*
 * Checks the invitation model layer without any screen. It covers JSON mapping through
 * `ITModelMapper` (id renames, lenient type conversion, dropping malformed items, leaving
 * device-only fields out of written JSON), the requirement text helpers, and the status vocabulary
 * for each view. It also covers the write-back helpers that change a record shared by a list row
 * and a page. `mapped` serializes the test JSON to text first, so every mapping goes through the
 * same text path a server reply takes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "appointments/ITjudgeIsEvaluateResponse.h"
#include "appointments/ITkeepanappointmentDetailsResp.h"
#include "appointments/ITkeepanappointmentListResp.h"
#include "invitations/ITCommentResp.h"
#include "invitations/ITInviteVocabulary.h"
#include "invitations/ITRequireAuthentication.h"
#include "invitations/ITRequirementsResp.h"
#include "invitations/ITSignInfoResp.h"
#include "invitations/ITinviteApplyforResponse.h"
#include "net/ITModelTable.h"
#include "places/ITMerchantDetailsResponse.h"
#include "places/ITNearbyShopsResp.h"
#include "salons/ITSalonResponse.h"

using nlohmann::json;

namespace {

template <class T>
T mapped(const json& j) {
  return ITModelMapper::map<T>(j.dump());
}

// One merchant record is reused as a detail's seller, a merchant response's result and a nearby
// shop.
const json kMerchant = {{"sellerId", "m-1"},
                        {"sellerName", "花间茶室"},
                        {"score", 84},
                        {"logoImages", {{{"imageName", "logo.jpg"}}}},
                        {"majorImages", {{{"imageName", "hall.jpg"}}, {{"imageName", "room.jpg"}}}},
                        {"produces", {{{"id", "p1"}, {"productName", "下午茶"}, {"presentPrice", "38"}}}}};

TEST(InvitationRecords, TheDetailIdFillsBothIdsAndNestedRecordsMapByTheirOwnClasses) {
  auto reply = mapped<ITkeepanappointmentDetailsResp>(
      {{"code", "SUCCESS"},
       {"result",
        {{"id", "42"},
         {"status", "accepted"},
         {"isOK", "true"},
         {"inviteCount", -1},
         {"seller", kMerchant},
         {"user", {{"userId", "u-9"}, {"userRequirements", {{{"id", "r1"}, {"requirementType", "CAR"}}}}}},
         {"anAppointments", {{"id", "7"}, {"applicant", "u-2"}, {"KAASite", {{"sellerId", "m-2"}}}}},
         {"requirements", {{{"id", "r2"}, {"requirementType", "SEX"}, {"requirementName", "女"}}}},
         {"inviteImages", {{{"imageName", "a.jpg"}}}}}}});
  const auto& r = reply.result;
  // The single "id" 42 fills both `inviteID` and `detailsResultid`.
  EXPECT_EQ(r.inviteID, "42");
  EXPECT_EQ(r.detailsResultid, "42");
  // The string "true" becomes a bool, and the number -1 in the next check becomes the string "-1".
  EXPECT_TRUE(r.isOK);
  EXPECT_EQ(r.inviteCount, "-1");
  EXPECT_EQ(r.seller.sellerName, "花间茶室");
  ASSERT_EQ(r.seller.produces.size(), 1u);
  EXPECT_EQ(r.seller.produces[0].productID, "p1");
  ASSERT_EQ(r.seller.majorImages.size(), 2u);
  EXPECT_EQ(r.seller.majorImages[1].imageName, "room.jpg");
  // `selectBools` is absent from the reply and stays empty; it is one of the fields `toJson` must
  // not write.
  EXPECT_TRUE(r.seller.selectBools.empty());
  ASSERT_EQ(r.user.userRequirements.size(), 1u);
  // The nested `id` fields rename by class: an application's id becomes `applyforId` and a
  // requirement's id becomes `selectid`.
  EXPECT_EQ(r.anAppointments.applyforId, "7");
  EXPECT_EQ(r.anAppointments.KAASite.sellerId, "m-2");
  ASSERT_EQ(r.requirements.size(), 1u);
  EXPECT_EQ(r.requirements[0].selectid, "r2");
  ASSERT_EQ(r.inviteImages.size(), 1u);
  // The device-only marks never travel.
  auto written = ITModelMapper::toJson(r);
  EXPECT_FALSE(written.contains("isEdit"));
  EXPECT_FALSE(written["seller"].contains("selectBools"));
}

TEST(InvitationRecords, EachRecordRenamesItsIdAndMapsLeniently) {
  EXPECT_EQ(mapped<ITMerchantDetailsResponse>({{"result", kMerchant}}).result.produces.at(0).productID, "p1");
  EXPECT_EQ(mapped<ITNearbyShops>(kMerchant).logoImages.at(0).imageName, "logo.jpg");
  EXPECT_EQ(mapped<ITSignInfo>({{"id", "s1"}, {"type", "SELLER"}}).signId, "s1");
  // The number 86.67 maps to the string "86.67", and the missing `toUser` maps to an empty user.
  auto comment = mapped<ITCommentModel>({{"id", "c9"}, {"fromUser", {{"userName", "林"}}}, {"score", 86.67}});
  EXPECT_EQ(comment.commentId, "c9");
  EXPECT_EQ(comment.fromUser.userName, "林");
  EXPECT_TRUE(comment.toUser.userId.empty());
  EXPECT_EQ(comment.score, "86.67");
  EXPECT_EQ(mapped<ITkeepanappointment>({{"id", "k1"}, {"isOK", true}}).detailsResultid, "k1");
  // In this class `isOK` is a string, so the bool true maps to "1"; in the details result it is a
  // bool.
  EXPECT_EQ(mapped<ITkeepanappointment>({{"isOK", true}}).isOK, "1");
  // Both the string "true" and the number 0 map to bools here.
  auto judge = mapped<ITjudgeIsEvaluateResponse>({{"result", {{"isEvaluateUser", "true"}, {"isEvaluateSeller", 0}}}});
  EXPECT_TRUE(judge.result.isEvaluateUser);
  EXPECT_FALSE(judge.result.isEvaluateSeller);
  // A list of the wrong shape, a record given as text: nothing is taken, nothing breaks.
  auto salons = mapped<ITSalonResponse>({{"code", "SUCCESS"}, {"result", {{"list", "oops"}, {"pageModel", 3}}}});
  EXPECT_TRUE(salons.result.list.empty());
  auto details = mapped<ITkeepanappointmentDetailsResp>({{"result", {{"seller", "m-1"}, {"id", 42}}}});
  EXPECT_TRUE(details.result.seller.sellerId.empty());
  EXPECT_EQ(details.result.inviteID, "42");
  // A number inside the list is skipped and the object after it is kept, so one bad item does not
  // lose the rest.
  auto signs = mapped<ITSignInfoResp>({{"result", {{"list", {1, {{"id", "s2"}}}}}}});
  ASSERT_EQ(signs.result.list.size(), 1u);
  EXPECT_EQ(signs.result.list[0].signId, "s2");
}

TEST(RequirementText, JoinsTheNamesOfOneGroupInOrderOrSaysNoRestriction) {
  auto req = [](const char* type, const char* name) {
    ITRequirements r;
    r.requirementType = type;
    r.requirementName = name;
    return r;
  };
  const std::vector<ITRequirements> list = {req("SEX", "女"), req("AGE", "18~25岁"), req("AGE", "26~40岁"),
                                            req("FIXEDASSETS", "有房")};
  using RA = ITRequireAuthentication;
  struct Case {
    std::vector<ITRequirements> list;
    std::string sex, age, education, property;
  };
  // The first case joins the two AGE names with " | " in list order. A group with no entries, such
  // as EDUCATION here, gives the no-restriction text.
  const Case cases[] = {
      {list, "女", "18~25岁 | 26~40岁", "不限", "有房"},
      {{}, "不限", "不限", "不限", "不限"},
      {{req("EDUCATION", "本科"), req("EDUCATION", "硕士"), req("EDUCATION", "博士")},
       "不限",
       "不限",
       "本科 | 硕士 | 博士",
       "不限"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RA::sexRequireAuthenticationWithArray(c.list), c.sex);
    EXPECT_EQ(RA::ageRequireAuthenticationWithArray(c.list), c.age);
    EXPECT_EQ(RA::educationRequireAuthenticationWithArray(c.list), c.education);
    EXPECT_EQ(RA::propertyRequireAuthenticationWithArray(c.list), c.property);
  }
  // `arrayTomodel` keeps only the entries of the given type, in their order; an absent type gives
  // an empty vector.
  auto ages = RA::arrayTomodel(list, "AGE");
  ASSERT_EQ(ages.size(), 2u);
  EXPECT_EQ(ages[1].requirementName, "26~40岁");
  EXPECT_TRUE(RA::arrayTomodel(list, "CAR").empty());
}

// The record's `userId` is u-pub, so passing u-pub as the viewer makes the viewer the publisher.
ITMyInviteInfo record(const std::string& status, const std::string& count = "0", bool isEvaluate = false) {
  ITMyInviteInfo r;
  r.status = status;
  r.count = count;
  r.isEvaluate = isEvaluate;
  r.userId = "u-pub";
  // A string, not the literal: GCC 12 warns of an overflow it imagines in assigning a one-character literal.
  r.inviteCount = std::string("1");
  return r;
}

// Every word of the vocabulary, on every view; nothing means the page leaves its button as it is.
TEST(StatusText, EveryViewAnswersEveryWordAndANeutralTextForAnUnknownOne) {
  using V = ITStatusView;
  using O = std::optional<std::string>;
  struct Case {
    std::string status, count;
    bool isEvaluate;
    O publisherPage, publisherList, attendeePage, attendeeList;
  };
  const Case cases[] = {
      {"released", "0", false, "等待加入", "等待加入", "我已申请", "等待加入"},
      {"released", "3", false, "3人申请", "3人申请", "我已申请", "3人申请"},
      {"special", "0", false, "等待加入", "等待加入", "我已申请", "等待加入"},
      {"audit", "2", false, std::nullopt, "2人申请", "我已申请", "2人申请"},
      {"accepted", "0", false, "签到", "签到", "签到", "签到"},
      {"evaluate", "0", true, "评价", "评价", "评价", "评价"},
      {"evaluate", "0", false, "评价", "已完成", "评价", "已完成"},
      {"achieve", "0", false, "已完成", "已完成", "已完成", "已完成"},
      {"fails", "0", false, "爽约", "爽约", "爽约", "爽约"},
      {"youFails", "0", false, "对方爽约", "对方爽约", "对方爽约", "对方爽约"},
      {"failure", "0", false, "邀约失败", "邀约失败", "邀约失败", "邀约失败"},
      {"overdue", "0", false, "已过期", "已过期", "已过期", "已过期"},
      {"reject", "0", false, "被拒绝", "被拒绝", "被拒绝", "被拒绝"},
      {"invalid", "0", false, std::nullopt, "已失效", "已失效", "已失效"},
      {"cancel", "0", false, "已取消", "已取消", "已取消", "已取消"},
      {"haveAccepted", "0", false, "已签到", "已签到", "已签到", "已签到"},
      {"leaveEarly", "0", false, "早退", "早退", "早退", "早退"},
      {"endSign", "0", false, "全程参与签到", "全程参与签到", "全程参与签到", "全程参与签到"},
      {"somethingNew", "0", false, std::nullopt, "", std::nullopt, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status + " count " + c.count);
    auto r = record(c.status, c.count, c.isEvaluate);
    // The publisher views are asked as u-pub and the attendee views as u-att, matching the
    // record's `userId`.
    EXPECT_EQ(statusText(V::PublisherPage, r, "u-pub"), c.publisherPage);
    EXPECT_EQ(statusText(V::PublisherList, r, "u-pub"), c.publisherList);
    EXPECT_EQ(statusText(V::AttendeePage, r, "u-att"), c.attendeePage);
    EXPECT_EQ(statusText(V::AttendeeList, r, "u-att"), c.attendeeList);
  }
}

TEST(StatusText, ApplicationsShowTheirOwnStates) {
  const std::pair<const char*, const char*> cases[] = {
      {"audit", "待处理"}, {"accepted", "已接受"}, {"evaluate", "已接受"}, {"achieve", "已接受"},
      {"invalid", "失效"}, {"cancel", "取消"},     {"weird", ""}};
  // Any status outside the table maps to an empty string.
  for (auto [status, text] : cases) EXPECT_EQ(applicationStatusText(status), text) << status;
}

TEST(Vocabulary, HeadCountClosedStatesAndEligibility) {
  // "1" is one person and not multi-person. "2" and "200" are multi-person. "-1" stands for more
  // than 200, shown as 200+, and counts as multi-person. An empty count gives only the unit and is
  // not multi-person.
  const std::tuple<const char*, const char*, bool> counts[] = {
      {"1", "1人", false}, {"2", "2人", true}, {"200", "200人", true}, {"-1", "200+", true}, {"", "人", false}};
  for (auto [count, text, multi] : counts) {
    EXPECT_EQ(headCountText(count), text) << count;
    EXPECT_EQ(isMultiPerson(count), multi) << count;
  }
  for (const char* s : {"achieve", "cancel", "overdue", "fails", "reject", "failure"}) {
    EXPECT_TRUE(ITInviteStatus::isClosed(s)) << s;
  }
  for (const char* s : {"released", "special", "audit", "accepted", "evaluate", "youFails", "invalid", ""}) {
    EXPECT_FALSE(ITInviteStatus::isClosed(s)) << s;
  }
  ITMyInviteInfo r;
  // A default record is not eligible, and neither is "false"; only "true" makes it eligible.
  EXPECT_FALSE(isEligible(r));
  r.isAreEligible = "false";
  EXPECT_FALSE(isEligible(r));
  r.isAreEligible = "true";
  EXPECT_TRUE(isEligible(r));
}

TEST(Vocabulary, APublisherMayStillEvaluateAFinishedManyPersonInvitationAsTheRuleIsWritten) {
  struct Case {
    const char *inviteCount, *startTime, *viewer;
    bool may;
  };
  // Each case differs from the first in one thing: the start time, the count, or the viewer.
  const Case cases[] = {
      {"5", "2026-03-02 10:00:00", "u-pub", true},   // start after the server's clock
      {"5", "2026-03-01 12:00:00", "u-pub", true},   // the same moment: not earlier
      {"-1", "2026-03-02 10:00:00", "u-pub", true},  // more than 200
      {"5", "2026-02-28 10:00:00", "u-pub", false},  // start before the server's clock
      {"1", "2026-03-02 10:00:00", "u-pub", false},  // one-to-one
      {"5", "2026-03-02 10:00:00", "u-att", false},  // not the publisher
      {"5", "2026-03-02 10:00:00", "", false},       // nobody logged in
  };
  for (const auto& c : cases) {
    auto r = record("achieve");
    r.inviteCount = c.inviteCount;
    r.startTime = c.startTime;
    r.systemTime = "2026-03-01 12:00:00";
    EXPECT_EQ(publisherMayStillEvaluate(r, c.viewer), c.may) << c.inviteCount << " " << c.startTime << c.viewer;
    // For an achieve record both publisher views switch to the evaluate text exactly when
    // `publisherMayStillEvaluate` allows it, and show finished otherwise.
    EXPECT_EQ(statusText(ITStatusView::PublisherPage, r, c.viewer), c.may ? "评价" : "已完成");
    EXPECT_EQ(statusText(ITStatusView::PublisherList, r, c.viewer), c.may ? "评价" : "已完成");
  }
  auto other = record("evaluate");
  other.inviteCount = "5";
  // Only the achieve status qualifies; an evaluate record returns false even with five people.
  EXPECT_FALSE(publisherMayStillEvaluate(other, "u-pub"));
}

// A list row's record handed to a page is the same object: what the page writes back the list sees.
TEST(WriteBack, EachConfirmedActionChangesTheSharedRecordSeenByBothOwners) {
  struct Case {
    ITInviteWriteBack action;
    std::string status;
    bool isEvaluate, isEdit, isOK;
  };
  const Case cases[] = {
      {ITInviteWriteBack::BothSignedIn, "evaluate", true, true, true},
      {ITInviteWriteBack::BothEvaluated, "achieve", true, true, true},
      {ITInviteWriteBack::ApplicationAccepted, "accepted", false, false, true},
      {ITInviteWriteBack::InvitationCancelled, "cancel", false, false, true},
      {ITInviteWriteBack::ApplicationSent, "released", false, true, false},
  };
  for (const auto& c : cases) {
    // List rows hold `shared_ptr`s, and the page receives the same pointer, so what
    // `applyWriteBack` writes through the page is what the list reads. `isOK` is set first so the
    // cases can show which actions keep it and which clear it, as ApplicationSent does.
    std::vector<ITMyInviteInfoRef> listRows = {std::make_shared<ITMyInviteInfo>(record("released"))};
    listRows[0]->isOK = true;
    ITMyInviteInfoRef pageRecord = listRows[0];  // the page's own holder
    applyWriteBack(*pageRecord, c.action);
    const ITMyInviteInfo& seen = *listRows[0];
    EXPECT_EQ(seen.status, c.status);
    EXPECT_EQ(seen.isEvaluate, c.isEvaluate);
    EXPECT_EQ(seen.isEdit, c.isEdit);
    EXPECT_EQ(seen.isOK, c.isOK);
  }

  auto row = std::make_shared<ITMyInviteInfo>(record("released"));
  ITMyInviteInfoRef editor = row;
  // `applyProposal` writes the start, the end and the seller into the shared record.
  applyProposal(*editor, "2026-03-05 18:00:00", "2026-03-05 20:00:00", "m-3");
  EXPECT_EQ(row->startTime, "2026-03-05 18:00:00");
  EXPECT_EQ(row->endTime, "2026-03-05 20:00:00");
  EXPECT_EQ(row->sellerId, "m-3");
}

TEST(WriteBack, ShownDetailsCopyIntoTheCallersRowExceptInTheManyPersonCase) {
  auto row = std::make_shared<ITMyInviteInfo>(record("accepted"));
  auto detail = record("evaluate", "0", true);
  // The status and the evaluate mark are copied into the caller's row.
  copyIntoPublisherRow(*row, detail, "u-pub");
  EXPECT_EQ(row->status, "evaluate");
  EXPECT_TRUE(row->isEvaluate);

  // A many-person achieve record whose start is later than the server clock, so the publisher may
  // still evaluate.
  auto many = record("achieve");
  many.inviteCount = "4";
  many.startTime = "2026-03-02 10:00:00";
  many.systemTime = "2026-03-01 12:00:00";
  row->status = "achieve";
  // In this case the detail record itself becomes evaluate, while the row keeps achieve and its
  // earlier evaluate mark.
  copyIntoPublisherRow(*row, many, "u-pub");
  EXPECT_EQ(many.status, "evaluate");  // the page's own detail record
  EXPECT_EQ(row->status, "achieve");   // the caller's row as it was
  EXPECT_TRUE(row->isEvaluate);

  auto attendeeRow = record("released", "0", true);
  auto canApply = record("released");
  canApply.isOK = true;
  // While the record lets the viewer apply (`isOK`), the row's evaluate mark is left as it was.
  copyIntoAttendeeRow(attendeeRow, canApply);
  EXPECT_TRUE(attendeeRow.isEvaluate);  // kept while the viewer may apply
  auto done = record("evaluate", "0", false);
  // A record the viewer cannot apply to is copied in: both the status and the cleared evaluate
  // mark.
  copyIntoAttendeeRow(attendeeRow, done);
  EXPECT_EQ(attendeeRow.status, "evaluate");
  EXPECT_FALSE(attendeeRow.isEvaluate);
}

}  // namespace
