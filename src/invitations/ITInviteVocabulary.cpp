#include "invitations/ITInviteVocabulary.h"

#include "platform/foundation/TextValue.h"

namespace {

namespace S = ITInviteStatus;

// A count from the record: a whole number, 0 when it is none.
int32_t wholeNumber(std::string_view text) { return plat::textWholeNumber<int32_t>(text).value_or(0); }

// "等待加入" while nobody applied, else the number of applications.
std::string applicationsText(const ITMyInviteInfo& record) {
  if (wholeNumber(record.count) < 1) return "等待加入";
  return record.count + "人申请";
}

// The texts every view shares for the states that end or fail a meeting.
std::optional<std::string> sharedEndText(std::string_view status) {
  if (status == S::kFails) return "爽约";
  if (status == S::kYouFails) return "对方爽约";
  if (status == S::kFailure) return "邀约失败";
  if (status == S::kOverdue) return "已过期";
  if (status == S::kReject) return "被拒绝";
  if (status == S::kCancel) return "已取消";
  if (status == S::kHaveAccepted) return "已签到";
  if (status == S::kLeaveEarly) return "早退";
  if (status == S::kAccepted) return "签到";
  if (status == S::kEndSign) return "全程参与签到";
  return std::nullopt;
}

std::optional<std::string> listText(const ITMyInviteInfo& record, std::string_view viewerId) {
  std::string_view status = record.status;
  if (status == S::kReleased || status == S::kSpecial) return applicationsText(record);
  if (status == S::kAudit) return (record.count.empty() ? "0" : record.count) + "人申请";
  if (status == S::kEvaluate) return record.isEvaluate ? "评价" : "已完成";
  if (status == S::kAchieve) return publisherMayStillEvaluate(record, viewerId) ? "评价" : "已完成";
  // The server writes "invalid" for an offer it settled (an application turned down, a direct invitation whose start
  // passed), never for a withdrawal, which is "cancel": the row says it lapsed, as the attendee's page does.
  if (status == S::kInvalid) return "已失效";
  if (auto text = sharedEndText(status)) return text;
  // Not "已过期": an unknown word must not claim a state the server never sent.
  return std::string();
}

}  // namespace

bool ITInviteStatus::isClosed(std::string_view status) {
  return status == kAchieve || status == kCancel || status == kOverdue || status == kFails || status == kReject ||
         status == kFailure;
}

std::optional<std::string> statusText(ITStatusView view, const ITMyInviteInfo& record, std::string_view viewerId) {
  std::string_view status = record.status;
  switch (view) {
    case ITStatusView::PublisherPage:
      if (status == S::kReleased || status == S::kSpecial) return applicationsText(record);
      if (status == S::kEvaluate) return "评价";
      if (status == S::kAchieve) return publisherMayStillEvaluate(record, viewerId) ? "评价" : "已完成";
      // "audit" and "invalid" leave the button as the page drew it.
      if (status == S::kAudit || status == S::kInvalid) return std::nullopt;
      return sharedEndText(status);
    case ITStatusView::AttendeePage:
      if (status == S::kReleased || status == S::kSpecial || status == S::kAudit) return "我已申请";
      if (status == S::kEvaluate) return "评价";
      if (status == S::kAchieve) return "已完成";
      if (status == S::kInvalid) return "已失效";
      return sharedEndText(status);
    case ITStatusView::PublisherList:
      return listText(record, viewerId);
    case ITStatusView::AttendeeList: {
      if (record.status == S::kAchieve) return "已完成";
      return listText(record, viewerId);
    }
  }
  return std::nullopt;
}

std::string applicationStatusText(std::string_view inviteStatus) {
  if (inviteStatus == S::kAudit) return "待处理";
  if (inviteStatus == S::kAccepted || inviteStatus == S::kEvaluate || inviteStatus == S::kAchieve) return "已接受";
  if (inviteStatus == S::kInvalid) return "失效";
  if (inviteStatus == S::kCancel) return "取消";
  return std::string();
}

std::string headCountText(std::string_view inviteCount) {
  if (inviteCount == "-1") return "200+";
  return std::string(inviteCount) + "人";
}

bool isMultiPerson(std::string_view inviteCount) { return inviteCount == "-1" || wholeNumber(inviteCount) >= 2; }

bool isEligible(const ITkeepanappointmentBaseModel& record) { return plat::textBoolValue(record.isAreEligible); }

bool publisherMayStillEvaluate(const ITMyInviteInfo& record, std::string_view viewerId) {
  // The publisher of a finished invitation for several people evaluates it while its start is not earlier than the
  // server's clock: the record's systemTime, never the phone's clock, so that every phone offers the same rows
  // whatever its own time. The list rows and the publisher's page ask this one function. Both times are
  // "yyyy-MM-dd HH:mm:ss", which compare as text.
  return record.status == S::kAchieve && isMultiPerson(record.inviteCount) && !viewerId.empty() &&
         record.userId == viewerId && !(record.startTime < record.systemTime);
}

void applyWriteBack(ITMyInviteInfo& record, ITInviteWriteBack action) {
  switch (action) {
    case ITInviteWriteBack::BothSignedIn:
      record.status = S::kEvaluate;
      record.isEvaluate = true;
      record.isEdit = true;
      break;
    case ITInviteWriteBack::BothEvaluated:
      record.status = S::kAchieve;
      record.isEvaluate = true;
      record.isEdit = true;
      break;
    case ITInviteWriteBack::ApplicationAccepted:
      record.status = S::kAccepted;
      break;
    case ITInviteWriteBack::InvitationCancelled:
    case ITInviteWriteBack::ApplicationWithdrawn:
      record.status = S::kCancel;
      break;
    case ITInviteWriteBack::ApplicationSent:
      record.isOK = false;
      record.isEdit = true;
      break;
  }
}

void applyAcceptedProposal(ITMyInviteInfo& record, const ITinviteApplyfor& application) {
  if (record.sellerId.empty() && !application.KAASite.sellerId.empty()) {
    record.sellerId = application.KAASite.sellerId;
    static_cast<ITmerchantBaseModel&>(record.seller) = application.KAASite;
  }
  const bool timeOpen = record.startTime.empty() || record.endTime.empty();
  if (timeOpen && !application.startTime.empty() && !application.endTime.empty()) {
    record.startTime = application.startTime;
    record.endTime = application.endTime;
  }
}

void copyIntoPublisherRow(ITMyInviteInfo& row, ITMyInviteInfo& detail, std::string_view viewerId) {
  // The row was read before the page's own load, and before any acceptance it led to.
  row.sellerId = detail.sellerId;
  row.seller = detail.seller;
  row.startTime = detail.startTime;
  row.endTime = detail.endTime;
  if (publisherMayStillEvaluate(detail, viewerId)) {
    detail.status = S::kEvaluate;
    return;
  }
  row.status = detail.status;
  row.isEvaluate = detail.isEvaluate;
}

void copyIntoAttendeeRow(ITMyInviteInfo& row, const ITMyInviteInfo& detail) {
  row.status = detail.status;
  if (!detail.isOK) row.isEvaluate = detail.isEvaluate;
}

void applyProposal(ITMyInviteInfo& record, std::string_view startTime, std::string_view endTime,
                   std::string_view sellerId) {
  record.startTime = startTime;
  record.endTime = endTime;
  record.sellerId = sellerId;
}
