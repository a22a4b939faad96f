#pragma once
// What the invitation parts of the demo world (merchants, invitations, comments and the seeded worlds beside them)
// read alike: a user as others see him, a merchant with its distance, an invitation with its applications, who may
// know of an invitation, and the invitation as one viewer sees it. Used under the world's call lock, like every part.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "DemoPart.h"

namespace demo {

// The seats of an invitation or salon, and how many of them its people hold.
struct Seats {
  int seats = 0;
  int held = 0;
};

class InvitationWorld : public DemoPart {
 public:
  using DemoPart::DemoPart;

 protected:
  // The user as a row shows him to `readerId` (personRowFor), for a reply; null when unknown. Without a reader, what
  // anyone may see of him: enough to know he exists and his name.
  Json user(const std::string& userId, const std::string& readerId = "");
  // The merchant, with "distance" in metres from the position when one is given; null when unknown.
  Json seller(const std::string& sellerId, const std::string& lat = "", const std::string& lon = "");
  // The invitation or salon, null when unknown or not readable (readableInvites).
  Json invite(const std::string& id);
  std::vector<Json> applicationsOf(const std::string& inviteId);
  Json applicationOf(const std::string& inviteId, const std::string& userId);
  // The application that took the invitation (accepted, evaluated or achieved); null when none.
  Json acceptedApplication(const std::string& inviteId);
  // The application as the wire carries it to `readerId`: the applicant as the reader may see him, and the words
  // of the application (its message, the proposed time and place) only to its two sides, the publisher and the
  // applicant.
  Json wireApplication(Json a, const std::string& readerId);
  // Whether `userId` still has an evaluation of the kind ("USER" or "SITE") to give for the meeting: it is open to
  // him, and someone (some place) he may evaluate he has not evaluated yet.
  bool owes(const std::string& inviteId, const std::string& userId, const char* type);
  // Whom `userId` evaluates for the meeting: its evaluator (the publisher, a salon's seat holder) those who met him
  // (of a salon, those who checked in at its venue); they, and a salon's publisher, the evaluator. Nobody for anyone
  // else.
  std::vector<std::string> othersOf(const Json& invite, const std::string& userId);
  // The place of the meeting, the one its sides signed in at: the invitation's, which is the one agreed when the
  // invitation left it open (none while there is none).
  std::vector<std::string> venuesOf(const Json& invite);
  // Whether the meeting is open to evaluation by `userId`: for an invitation, its publisher once one of those it took
  // met him (both signed in, or achieved), each of them once he met the publisher; for a salon that has ended, its
  // publisher and each attendee whose full attendance was confirmed.
  bool evaluable(const Json& invite, const std::string& userId);
  // Whether `writer` evaluated `parent` (a user or a place) for the invitation already.
  bool evaluated(const std::string& inviteId, const std::string& writer, const std::string& parent, const char* type);
  // Whether the user is a side of the meeting: its publisher, whoever takes part, or the one a direct invitation is
  // addressed to.
  bool isSide(const Json& invite, const std::string& userId);
  // The refusal of a meeting's terms, nothing when they hold: a time (start and end, when one is given) as the wire
  // writes one, ending after it starts, and a place that is empty or a merchant the world knows.
  std::optional<ApiReply> refuseMeetingTerms(const std::optional<std::pair<std::string, std::string>>& time,
                                             const std::string& place);
  // Whether `userId` may apply to the invitation or join the salon as far as real names go: his own certified real
  // name, or its publisher's, which the record tells the pages as its `isRealName`.
  bool realNameAllows(const Json& invite, const std::string& userId);
  // Whether `userId` signed in for the invitation: at its place ("SELLER"), or with `partner` ("USER").
  bool signedIn(const std::string& inviteId, const std::string& userId, const std::string& type,
                const std::string& partner);
  // Whether `userId` signed in for the invitation at all: at its place or with anyone.
  bool cameTo(const std::string& inviteId, const std::string& userId);
  // Whether the publisher and the applicant met: each signed in at the place and with the other.
  bool pairMet(const std::string& inviteId, const std::string& publisher, const std::string& applicant);
  // Moves an accepted invitation on with those who take part in it now: each accepted applicant who met the publisher
  // to evaluation, and the invitation itself once none of them is still to meet him and one did; then, like every
  // evaluation, on to "achieve" when nobody owes one (finishEvaluations). Called after a sign-in and after a member
  // left, so that one who leaves holds nobody.
  void moveMeetingOn(const std::string& inviteId);
  // When every side of an evaluated invitation gave both evaluations (its publisher, and each who met him), it is
  // achieved, for each of them. A salon moves by its own steps.
  void finishEvaluations(const std::string& inviteId);
  // An invitation under way whose end has passed goes on with those who met: each accepted applicant who did not meet
  // the publisher is out of it, as one who missed it ("fails", counted among his missed meetings) when he signed in
  // nowhere, else as one whose publisher missed it ("youFails") or, when both came and did not finish signing in with
  // each other, as expired ("overdue"); a publisher who had someone to meet and signed in nowhere missed it too.
  // Those who met then evaluate; a meeting at which nobody met ends as its publisher's side of it went. An open
  // invitation whose end passed with nobody accepted is over too ("overdue"). Applications still waiting on either
  // are turned down (settleOffers). Nothing for any other invitation.
  void closeAfterItsEnd(const std::string& inviteId);
  // Whether the publisher may still accept the application: it waits, on an ordinary invitation that is open or under
  // way ("released" or "accepted") with a seat left and an end still to come, and, when the invitation left its time
  // to the one it takes, the start the application proposed has not passed (an acceptance would fix a meeting in the
  // past); nor, once the meeting's place is agreed, did it propose another (keepsPlace).
  bool mayStillAccept(const Json& invite, const Json& application);
  // Settles every offer on the invitation that can no longer be taken, so that no page offers 接受 on it: each waiting
  // application the publisher may not accept any more is turned down ("invalid", its message read), and a direct
  // invitation that may not be answered any more (mayStillAnswer) lapses ("invalid"). Called wherever what those
  // rules read changes: a seat taken, the members met, the end or a start passed.
  void settleOffers(const std::string& inviteId);
  // The application withdrawn, by its applicant or by the publisher's yes to his request to cancel it: only while it
  // may be (mayWithdraw); the meeting then moves on with those who remain. The refusal, or nothing when it is
  // withdrawn.
  std::optional<ApiReply> withdraw(Json application);
  // The seats of a meeting or salon and those held, none for a meeting of more than 200 ("-1"), which is never full.
  // A count the record does not hold as one is a meeting for two, as the publisher's page takes it.
  std::optional<Seats> seats(const Json& invite);
  // The seats of the meeting still free, by the same count.
  std::optional<int> seatsLeft(const Json& invite);
  // Whether an invitation or salon takes applications: a salon while it is open; an invitation (not a direct one)
  // before its start (any time while it has none), while it is open or taken with a seat still free.
  bool takesApplications(const Json& invite);
  // The invitation as `viewerId` sees it: its publisher the invitation's state, one who applied or was invited his
  // own progress with it, anyone else whether he may apply (the state "released" with "isOK" while it takes
  // applications, no state at all once it is full, started or over, so that his details offer nothing to do). Salons
  // keep their own words.
  Json view(Json r, const std::string& viewerId, const std::string& lat = "", const std::string& lon = "");
};

// The application states of the people who take part: anyone may see who they are.
bool takesPart(const std::string& applicationState);
// Whether a salon's attendee in the application state holds one of its seats: from his acceptance on, whatever step
// of the salon he is at.
bool holdsSeat(const std::string& applicationState);
// Whether `viewerId` may know of the invitation at all: a direct invitation is its publisher's and its invitee's
// alone, every other invitation anyone's.
bool seenBy(const nlohmann::json& invite, const std::string& viewerId);
// The invitation and salon records that read as their readers read them: every member a text, but the requirements
// (a list) and the bidding flags (truth values). Every write keeps a record so; the lists, and InvitationWorld::invite,
// leave out one that is not all the same, so that no record, whatever wrote it, keeps them from answering everyone.
std::vector<nlohmann::json> readableInvites(const WorldStore& world);
// Every invitation whose end has passed moves on as InvitationWorld::closeAfterItsEnd has it, and every offer whose
// moment passed (a direct invitation or a proposal whose start passed) settles as InvitationWorld::settleOffers has
// it, so that whoever reads the world next reads them ended. Run before every call, under the world's call lock.
void closeMeetingsPastTheirEnd(WorldStore& world);
// The rules of a meeting's offers as the server keeps them, one each, for whoever checks the world against them.
// Whether the invitation left its time to the one it takes: an acceptance then fixes the time he proposed.
bool leavesTimeOpen(const nlohmann::json& invite);
// Whether accepting the application keeps the meeting's place: once the invitation was taken its place is the
// meeting's (the one its publisher chose, or the one the first acceptance agreed when he left it open), and an
// application that proposed another place is taken no more, since the acceptance would drop its proposal unsaid.
bool keepsPlace(const nlohmann::json& invite, const nlohmann::json& application);
// Whether the direct invitation may still be answered: it waits ("special") and its start, when it names one, has
// not passed. One that may not lapses ("invalid", 已失效 on both sides).
bool mayStillAnswer(const nlohmann::json& directInvite);
// Whether an application in the state may still be withdrawn: while it waits or is accepted and its applicant has not
// met the publisher. A request to cancel one that may not waits no more.
bool mayWithdraw(const std::string& applicationState);
// InvitationWorld::mayStillAccept, for whoever checks the world: a waiting application it denies is a fault.
bool mayStillAccept(WorldStore& world, const nlohmann::json& invite, const nlohmann::json& application);
// Whether the user record holds a certified real name.
bool holdsRealName(const nlohmann::json& user);
// The refusal of an application or a join that neither the caller's real name nor the publisher's allows.
ApiReply refuseWithoutRealName();
// The refusal of a direct invitation, its details or an action on it, to anyone but its two sides.
ApiReply refuseOthersInvitation();

}  // namespace demo
