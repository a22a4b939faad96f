#pragma once
// The app mode (the normal mode, or the meeting mode that shortens the salon timings for a demonstration) and every
// salon timing that follows from it. The mode lives in the context's user defaults and is read on every question,
// so whatever sets it changes the timings of every salon page opened afterwards (and a test sets it as a page
// does). Times are wire times, "yyyy-MM-dd HH:mm:ss"; the server's time is always the one compared against. Any
// thread.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace ITSelectAppTypeUtils {

inline constexpr const char* kKeyShowAppModel = "kKeyShowAppModel";
inline constexpr const char* kShowNormalAppModel = "kShowNormalAppModel";
inline constexpr const char* kShowMettingAppType = "kShowMettingAppType";
// The mode numbers of selectAppModel and getCurrentAppModelType.
inline constexpr int32_t kNormalModel = 1;
inline constexpr int32_t kMeetingModel = 0;

// Stores the normal mode when no mode is stored yet (absent or empty); any other stored value stays.
void selectDefaultAppModel();
// kNormalModel or kMeetingModel stores that mode; any other number stores nothing.
void selectAppModel(int32_t model);
// kMeetingModel exactly when the meeting mode is stored; anything else reads as the normal mode.
int32_t getCurrentAppModelType();

// Seconds before a salon's start at which its speaker auction closes.
double getSalonAuctionEndTime();
// Seconds before a salon's start from which check-in is allowed.
double getSalonSigninStartTime();
// Seconds after a salon's end during which the full-attendance check-in is allowed.
double getSalonEndSigninStartTime();
// The offsets in seconds, as decimal texts, that publishing adds to the server's time: "startTime" and "endTime".
std::map<std::string, std::string> getMettingTime();

// Check-in is open: the start at most getSalonSigninStartTime seconds after the server's time, the end after it.
// False when any of the three is not a readable time.
bool isSalonCheckInTime(std::string_view startTime, std::string_view endTime, std::string_view serverTime);
// `time` minus the server's time in seconds (positive while `time` lies ahead); nothing when either is not a
// readable time, so that no phase rule holds on an unreadable one.
std::optional<double> getSalonEndTime(std::string_view time, std::string_view serverTime);

}  // namespace ITSelectAppTypeUtils
