#pragma once
// The demo server's salons: the salon calls of "inviteService" (lists, details, joining, the speaker auction,
// check-in and full attendance, inviting, leaving, cancelling, the server's time) and the venues of "sellerService"
// with the time slots of their conference rooms. Salons are seeded relative to the server's clock when it starts,
// so that every phase can be reached: one in each phase of a speaker salon, a meeting-mode salon whose phases pass
// within minutes, password salons (the Beijing one with five attendees, so that one more opens its auction, and a
// rival who answers each bid there once), one whose publisher holds the seat, and more than two pages of speaker
// salons in one city. A salon whose phase needs no particular distance from the seed sits in a daytime slot of its
// venue's room on its day, as a publication puts it, and holds that slot. A salon's page opens its auction at six
// attendees: every other seeded salon whose auction runs has them. A seeded lead holds its price in its bidder's
// wallet from its bid on; the finished salon's listener who rated its speaker before the seed has his red packet out
// of it. Inviting into a salon leaves the invited user an "InvitationSalon" message. A meeting-mode salon under way
// at the seed ends seconds later, so that a walk checks in late, waits past the end, checks in for full attendance and
// rates; its venue's check-in code is "m-2004_T_V", valid while T + V (seconds since 1970) has not passed (the walks
// show "m-2004_4102444800_0").

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "ApiServer.h"
#include "DemoInvitationWorld.h"

namespace demo {

class ApiServer;
class WorldStore;

// Seeded salons a walk or a test opens by id.
inline constexpr const char* kSalonAuctionOpen = "s-3201";      // Shenzhen, password kDemoSalonPassword; in two days
inline constexpr const char* kSalonWithoutSpeaker = "s-3202";   // Beijing, open to join; in three days
inline constexpr const char* kSalonAuctionClosed = "s-3203";    // starts in two hours
inline constexpr const char* kSalonCheckIn = "s-3204";          // starts in half an hour
inline constexpr const char* kSalonFullAttendance = "s-3205";   // ended two minutes ago
inline constexpr const char* kSalonFinished = "s-3206";         // two days ago
inline constexpr const char* kSalonMeetingMode = "s-3207";      // "demo": starts four minutes after the seed
inline constexpr const char* kSalonPasswordBeijing = "s-3208";  // Beijing, password kDemoBeijingSalonPassword; tomorrow
inline constexpr const char* kDemoBeijingSalonPassword = "2580";
// Shanghai: its publisher holds the seat of the closed auction, so he may edit the theme; starts in two hours.
inline constexpr const char* kSalonOrganiserSpeaker = "s-3209";
// "demo", under way at the seed: started three and a half minutes before it, ends kSalonUnderwayLeft seconds after
// it; the seat holder u-1002 (at 60) and u-1003 attend, u-1001 has joined and not checked in yet.
inline constexpr const char* kSalonMeetingUnderway = "s-3210";
// Long enough for a walk under a sanitizer on a busy machine to check in before the end.
inline constexpr long long kSalonUnderwayLeft = 35;
// The most seats a salon has.
inline constexpr int kMostSalonSeats = 10;
// The city with more than two pages of speaker salons.
inline constexpr const char* kSalonCity = "110100";
// Its speaker salons, one a day from the fourth day on: "s-3300" to "s-3339".
inline constexpr int kFirstCitySalon = 3300;
inline constexpr int kCitySalons = 40;

void addSalonService(ApiServer& api, WorldStore& world);
// The server's check of a salon's password ("validateSalonPassword") by the logged-in `userId`: "true" or "false",
// and the right answer kept, so that he may join the salon. After kSalonPasswordTries wrong answers in a row to one
// salon he is refused with PASSWORD_TRIES_EXCEEDED for kSalonPasswordPause seconds. Under the world's call lock.
inline constexpr int kSalonPasswordTries = 5;
inline constexpr long long kSalonPasswordPause = 15 * 60;
ApiReply trySalonPassword(WorldStore& world, const std::string& inviteId, const std::string& userId,
                          const std::string& password);
// What every way into a salon holds (a join, an application, the acceptance of an invitation into it): the refusal
// of `userId`, or nothing when he may come in. A password salon takes him once it is open to him as its row's cover
// reads it (no password, or he is its publisher, seat holder or one of its attendees, or the server heard his own
// right answer), or when `invitedByKeyHolder`: the invitation he accepts came from its publisher or its seat holder,
// as salonInvitationOpensPassword tells; an attendee's invitation opens no password. And as for any invitation, his
// own certified real name or its publisher's. Under the world's call lock.
std::optional<ApiReply> refuseSalonEntry(WorldStore& world, const nlohmann::json& salon, const std::string& userId,
                                         bool invitedByKeyHolder = false);
// What an application to a salon holds beyond any application's rules: a salon without speaker alone takes one (a
// speaker salon is entered by its join), before its start, while it has a free seat, and as refuseSalonEntry with no
// invitation. The refusal of `userId`, or nothing. Under the world's call lock.
std::optional<ApiReply> refuseSalonApplication(WorldStore& world, const nlohmann::json& salon,
                                               const std::string& userId);
// Whether the invitation of `fromId` into the salon, as the server recorded it when it was sent to `toId`, came from
// one who held its key then (its publisher or its seat holder): the seat holder of the moment of sending, whoever
// holds the seat at the answer. Under the world's call lock.
bool salonInvitationOpensPassword(WorldStore& world, const nlohmann::json& salon, const std::string& fromId,
                                  const std::string& toId);
// The seats of the salon and how many of them are held. Under the world's call lock.
Seats salonSeats(WorldStore& world, const nlohmann::json& salon);
// Whether every seat of the salon is held (by anyone accepted, at whatever step of it). Under the world's call lock.
bool salonFull(WorldStore& world, const nlohmann::json& salon);
// A speaker salon whose full-attendance check-in has closed (ten minutes after its end) is counted once on
// its people's profiles (DemoPeople.h's kActivityCounts): its speaker held it ("salonCount") when someone checked in
// and he did not hold a seat without checking in; whoever held a seat and never checked in missed it
// ("salonFailsCount"); whoever checked in and never confirmed his full attendance left early ("leaveEarlyCount"). A
// called-off salon counts nothing, nor does a salon without speaker, whose check-in never closes. Run before every
// call, under the world's call lock.
void tallySalonsPastTheirEnd(WorldStore& world);
// Whether an invitation record is a salon. A salon ends only by its own road ("cancelSalonInvite"), which pays its
// leading bid's hold back; the invitation routes that call off or delete an invitation know no salon.
bool isSalonRecord(const nlohmann::json& invite);
// The server's own publish check: whether `user` (a user record) may publish a speaker salon. The answer of
// "validatePublishSalonInvite", and the rule "publishSalonInvite" keeps whoever sends it.
bool mayPublishSalon(const nlohmann::json& user);
// A speaker salon about to be published takes its start and end: one published in meeting mode ("demo") those it
// was sent, which must start within minutes and last minutes, any other ("formally") the day and times of the venue's
// slot it names ("day", "conferenceTimeId"). A refusal when those times are unknown, past, or held in part by another
// salon of the venue. Under the world's call lock.
std::optional<ApiReply> placeSalon(WorldStore& world, nlohmann::json& salon);
// Whether a salon of the venue (but a called-off one) holds some of the time from `start` to `end` (wire times); no
// time is held by nothing. Under the world's call lock.
bool venueTaken(WorldStore& world, const std::string& sellerId, const std::string& start, const std::string& end);
// The world's audience joins a speaker salon just published in normal mode, five of them as the seats allow, as the
// people of a live service would: its auction is open to the next who joins. Under the world's call lock.
void welcomeAudience(WorldStore& world, const nlohmann::json& salon);
// A salon as the salon lists show it to `viewerId` (venue with its distance from the position when one is given,
// speaker, attendees, auction state), for other parts that list salons among their rows.
nlohmann::json salonRow(WorldStore& world, const nlohmann::json& record, const std::string& viewerId,
                        const std::string& lat = "", const std::string& lon = "");

// A user evaluation ("saveUserComment", its "str") that rates a salon's seat holder, from one of the salon's audience
// whose full attendance is confirmed: `keep` keeps it as any user evaluation, then the rater's part is achieved and
// he is paid his audience red packet, his share of the seat's price, which the reply's result names in yuan ("%.2f").
// One of the audience at another step is refused. Nothing for any other evaluation, nor for a rater outside the
// audience. Under the world's call lock.
std::optional<ApiReply> rateSalonSpeaker(WorldStore& world, const nlohmann::json& evaluation,
                                         const std::function<ApiReply()>& keep);
// The user who rates a salon's participants: its seat holder, the publisher while nobody has bid; for another
// invitation its publisher; nobody ("") for no invitation.
std::string evaluatingUser(const nlohmann::json& invite);

}  // namespace demo
