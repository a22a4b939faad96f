#pragma once
// The one view of a person: every reply of the demo server that carries a user (a profile, a row of a list, the
// publisher, applicant, bidder, writer or sender of a record) builds him here, for the reader the token names. The
// view names what it lets out: a member it does not name never leaves the server, whatever a seed or a later change
// stores on the user. Under the world's call lock, like every part.

#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace demo {

class WorldStore;

// What a profile counts of a person's meetings and salons (its 赴约, 邀约, 爽约 and the salon record's 主讲, 爽约,
// 参与, 迟到, 早退), each counted by the server as it happens (addToCount) on top of what a seeded user came with: his
// seeded number is his history before the world began. A count he has none of reads "0" in every view.
// - "inviteCount": invitations he published, open or to one person (not salons); an edit, a cancel or a delete
//   takes none back.
// - "KAACount": meetings he kept: as an applicant, each at which he met its publisher (both signed in at the place and
//   with each other); as a publisher, each of his meetings at which he met at least one of those he took.
// - "failsCount": meetings he missed (DemoInvitationWorld's closeAfterItsEnd).
// - "salonAttendCount": salons he checked in at, at their venue, as one of the audience (a speaker's own check-in is
//   his "salonCount"); "salonLateCount": salons he checked in at after the start.
// - "salonCount": speaker salons held with him as their speaker (their seat holder, the publisher while nobody bid),
//   once the salon is over, someone checked in at it and he did not miss it; "salonFailsCount": salons whose seat he
//   held and never checked in at; "leaveEarlyCount": speaker salons he checked in at and left without confirming his
//   full attendance. These three are counted when the salon's full-attendance check-in has closed (DemoSalons'
//   tallySalonsPastTheirEnd).
inline constexpr const char* kActivityCounts[] = {"KAACount",       "inviteCount",     "failsCount",
                                                  "salonCount",     "salonFailsCount", "salonAttendCount",
                                                  "salonLateCount", "leaveEarlyCount"};
// One more of the user's count (one of kActivityCounts). Under the world's call lock, inside the call that made it
// happen, so that a refused call counts nothing.
void addToCount(WorldStore& world, const std::string& userId, const char* count);

// The user record as `readerId` may see it ("" for a call without a known token); null for no record.
// - Himself: his own record, never his password or token.
// - Anyone else: what the pages show of another person (his name, portrait, age, records and scores, certification
//   badges, the kind of his profile's gate), and the restricted sections of his profile (the fixed assets, the basic
//   information below the name and age, the introduction, the education and the work) only while gateOpen holds,
//   together with every other member that tells one of them (his requirement records of his sex, education and
//   fixed assets). Never his number, position, identity, balance or any other member.
nlohmann::json personFor(const WorldStore& world, const nlohmann::json& user, const std::string& readerId);

// The person as a row of a list carries him (a search's result, the publisher, applicant, bidder, writer or sender of
// a record): of personFor's view, only what the rows and cells read (his name, portrait, age, sex where the view has
// it, scores, badges and the requirement records the view carries), never the long texts of his sections, which
// only his profile shows.
nlohmann::json personRowFor(const WorldStore& world, const nlohmann::json& user, const std::string& readerId);
// The row of a view personFor made: what personRowFor gives for it.
nlohmann::json rowOf(const nlohmann::json& view);

// Whether a people search finds the person by the keyword: whether one of the members of his view (personFor, for
// the searcher) holds it, so that no search matches a word of a section closed to its reader. An empty keyword
// finds everyone.
bool viewMatches(const nlohmann::json& view, const std::string& keyword, std::initializer_list<const char*> members);
// Whether the keyword is the user's mobile number, typed whole: what every people search whose field offers 手机号
// finds a person by besides his view, and the follow lists hand his number back for. A part of a number finds
// nobody, so that no run of searches rebuilds one; the number itself never leaves in a row.
bool isWholeNumberOf(const nlohmann::json& user, const std::string& keyword);
// The rule of a people search whose field offers 手机号: the view matches (viewMatches) or the keyword is the
// person's whole number (isWholeNumberOf). `user` is the stored record, `view` his view for the searcher.
bool personFound(const nlohmann::json& user, const nlohmann::json& view, const std::string& keyword,
                 std::initializer_list<const char*> members);

// Whether the owner lets the reader see his restricted sections, on the server's own records: the owner himself, his
// choice ("all", and any word the profile page reads as "all"), a look request he accepted, a right answer recorded
// for his question, his standing requirements met by the reader's own profile, or an application of his to an
// invitation or salon the reader published (the publisher reads his applicant's profile from its message).
bool gateOpen(const WorldStore& world, const nlohmann::json& owner, const std::string& readerId);

// How far the user is from the reader, measured between the squares of the grid (gridCentre) that hold the positions
// their phones last reported to the server (never a point a call names), as the people lists write it: metres on the
// wire, in steps of 100 m (at least 100) below a kilometre, whole kilometres from there on; "" when either position is
// unknown. Whatever the reader does with his own position, no run of distances places anyone closer than his square.
std::string distanceFor(const WorldStore& world, const nlohmann::json& user, const std::string& readerId);
// The centre of the square of the 0.01° grid (about a kilometre) that holds the position, as the wire writes a
// position; nothing for a text that is no latitude or longitude. The demo keeps and measures people's positions so.
struct GridPosition {
  std::string latitude, longitude;
};
std::optional<GridPosition> gridCentre(const std::string& latitude, const std::string& longitude);
// Whole metres as a people list shows them, rounded as distanceFor rounds; "" for anything that is no distance.
std::string roundedMetres(const std::string& metres);

}  // namespace demo
