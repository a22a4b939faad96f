#pragma once
// The demo server's salons: the salon calls of "inviteService" (lists, details, joining, the speaker auction,
// check-in and full attendance, inviting, leaving, cancelling, the server's time) and the venues of "sellerService"
// with the time slots of their conference rooms. Salons are seeded relative to the server's clock when it starts,
// so that every phase can be reached: one in each phase of a speaker salon, a meeting-mode salon whose phases pass
// within minutes, password salons (the Beijing one with five attendees, so that one more opens its auction, and a
// rival who answers each bid there once), one whose publisher holds the seat, and more than two pages of speaker
// salons in one city. Inviting into a salon leaves the invited user an "InvitationSalon" message.

#include <nlohmann/json.hpp>
#include <string>

namespace demo {

class ApiServer;
class WorldStore;

// Seeded salons a walk or a test opens by id.
inline constexpr const char* kSalonAuctionOpen = "s-3201";      // Shenzhen, password kDemoSalonPassword
inline constexpr const char* kSalonWithoutSpeaker = "s-3202";   // Beijing, open to join
inline constexpr const char* kSalonAuctionClosed = "s-3203";    // starts in two hours
inline constexpr const char* kSalonCheckIn = "s-3204";          // starts in half an hour
inline constexpr const char* kSalonFullAttendance = "s-3205";   // ended two minutes ago
inline constexpr const char* kSalonFinished = "s-3206";         // ended two days ago
inline constexpr const char* kSalonMeetingMode = "s-3207";      // "demo": starts four minutes after the seed
inline constexpr const char* kSalonPasswordBeijing = "s-3208";  // Beijing, password kDemoBeijingSalonPassword
inline constexpr const char* kDemoBeijingSalonPassword = "2580";
// Shanghai: its publisher holds the seat of the closed auction, so he may edit the theme; starts in two hours.
inline constexpr const char* kSalonOrganiserSpeaker = "s-3209";
// The most seats a salon has.
inline constexpr int kMostSalonSeats = 10;
// The city with more than two pages of speaker salons.
inline constexpr const char* kSalonCity = "110100";

void addSalonService(ApiServer& api, WorldStore& world);
// A salon as the salon lists show it to `viewerId` (venue with its distance from the position when one is given,
// speaker, attendees, auction state), for other parts that list salons among their rows.
nlohmann::json salonRow(WorldStore& world, const nlohmann::json& record, const std::string& viewerId,
                        const std::string& lat = "", const std::string& lon = "");

}  // namespace demo
