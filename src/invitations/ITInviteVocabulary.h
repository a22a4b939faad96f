#pragma once
// The words invitations, applications and salons share on the wire, the texts each page shows for a status, and
// the local write-backs: the fields a page changes in a shared record (ITMyInviteInfoRef) after the server
// confirmed an action, so that the page that handed the record on shows the new state when it comes back.
// Pure functions; any thread.

#include <optional>
#include <string>
#include <string_view>

#include "invitations/ITMyInviteInfo.h"
#include "invitations/ITinviteApplyfor.h"

namespace ITInviteStatus {
inline constexpr std::string_view kReleased = "released";
inline constexpr std::string_view kSpecial = "special";
inline constexpr std::string_view kAudit = "audit";
inline constexpr std::string_view kAccepted = "accepted";
inline constexpr std::string_view kHaveAccepted = "haveAccepted";
inline constexpr std::string_view kEndSign = "endSign";
inline constexpr std::string_view kEvaluate = "evaluate";
inline constexpr std::string_view kAchieve = "achieve";
inline constexpr std::string_view kFails = "fails";
inline constexpr std::string_view kYouFails = "youFails";
inline constexpr std::string_view kFailure = "failure";
inline constexpr std::string_view kOverdue = "overdue";
inline constexpr std::string_view kReject = "reject";
inline constexpr std::string_view kInvalid = "invalid";
inline constexpr std::string_view kCancel = "cancel";
inline constexpr std::string_view kLeaveEarly = "leaveEarly";

// Only rows in a closed state may be deleted from the own lists.
bool isClosed(std::string_view status);
}  // namespace ITInviteStatus

namespace ITInviteKind {
inline constexpr std::string_view kOrdinary = "";
inline constexpr std::string_view kSpecial = "special";  // a direct invitation to one user
inline constexpr std::string_view kSalon = "salon";
}  // namespace ITInviteKind

namespace ITInviteTheme {
inline constexpr std::string_view kFindProject = "FindProject";  // the wizard's default
inline constexpr std::string_view kFindFund = "FindFund";
inline constexpr std::string_view kFindTalent = "FindTalent";
inline constexpr std::string_view kMakeFriends = "MakeFriends";
}  // namespace ITInviteTheme

// Who pays; the shown texts are ITStringUtil::patternstr's.
namespace ITInvitePayer {
inline constexpr std::string_view kEach = "AA";
inline constexpr std::string_view kPublisher = "MyTreat";
inline constexpr std::string_view kInvitee = "He(She)Treat";
}  // namespace ITInvitePayer

// The page or list that shows a status.
enum class ITStatusView {
  PublisherPage,  // the publisher's invitation page: its state button
  PublisherList,  // the publisher's own invitations
  AttendeePage,   // the appointment details: its state button
  AttendeeList,   // the attendee's own appointments
};

// The text of `record`'s status as `view` shows it, for a viewer whose user id is `viewerId`. Nothing means that
// the page leaves its button as it is. An unknown word gives nothing on the pages and an empty text in the lists.
std::optional<std::string> statusText(ITStatusView view, const ITMyInviteInfo& record, std::string_view viewerId);

// The text of an application's state on the applications page; empty for an unknown word.
std::string applicationStatusText(std::string_view inviteStatus);

// "%@人", and "200+" for the "-1" of more than 200.
std::string headCountText(std::string_view inviteCount);

// More than one person is sought: "2" and more, or "-1".
bool isMultiPerson(std::string_view inviteCount);

// The viewer meets the invitation's requirements: `isAreEligible` read as the server's booleans are
// (plat::textBoolValue; absent or "false" means not).
bool isEligible(const ITkeepanappointmentBaseModel& record);

// A finished many-person invitation that its publisher may still evaluate: the one rule every page asks.
bool publisherMayStillEvaluate(const ITMyInviteInfo& record, std::string_view viewerId);

// The confirmed actions that write back into a shared record.
enum class ITInviteWriteBack {
  BothSignedIn,          // on-site sign-in: both parts done
  BothEvaluated,         // evaluation entrance: both evaluations given
  ApplicationAccepted,   // applications page: one accepted
  InvitationCancelled,   // publisher's page
  ApplicationWithdrawn,  // appointment details: the attendee withdrew
  ApplicationSent,       // message and application editor
};
void applyWriteBack(ITMyInviteInfo& record, ITInviteWriteBack action);
// The applications page, on an acceptance the server took: what the record left open is what the accepted
// application proposed, as the server agrees it: the place when the record had none, the time when it had none.
void applyAcceptedProposal(ITMyInviteInfo& record, const ITinviteApplyfor& application);

// The publisher's page, shown: the caller's row takes the detail reply's place (agreed by an acceptance when the
// invitation left it open), and its status and isEvaluate; in the many-person case of publisherMayStillEvaluate the
// page's own detail record becomes "evaluate" and the row's status stays as it was.
void copyIntoPublisherRow(ITMyInviteInfo& row, ITMyInviteInfo& detail, std::string_view viewerId);
// The appointment page, shown: the caller's row takes the detail's status, and its isEvaluate when the viewer may
// not apply.
void copyIntoAttendeeRow(ITMyInviteInfo& row, const ITMyInviteInfo& detail);
// The meeting-time step and the meeting-place picker, for an application: the proposal the editor sends.
void applyProposal(ITMyInviteInfo& record, std::string_view startTime, std::string_view endTime,
                   std::string_view sellerId);
