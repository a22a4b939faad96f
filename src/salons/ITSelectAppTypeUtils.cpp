/*
 * The mode is a string stored under kKeyShowAppModel in the user defaults. getCurrentAppModelType
 * maps it to a mode number, and timings() picks the matching set of durations, so every getter
 * rereads the defaults. The time functions parse wire times with ITTimeUtil and measure them
 * against the server's time.
 */
#include "salons/ITSelectAppTypeUtils.h"

#include "core/ITTimeUtil.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/UserDefaults.h"

namespace ITSelectAppTypeUtils {

namespace {

// The timings of each mode, in seconds.
struct Timings {
  double auctionEnd;
  double signinStart;
};
// In the normal mode the auction closes 10800 seconds (three hours) before the start and check-in
// opens 3600 seconds before it; the meeting mode shortens both to 120 seconds.
constexpr Timings kNormal{10800, 3600};
constexpr Timings kMeeting{120, 120};
// The end check-in window is the same in both modes.
constexpr double kEndSigninWindow = 600;
// The publishing offsets are fixed texts and do not depend on the mode.
constexpr const char* kPublishStartOffset = "420";
constexpr const char* kPublishEndOffset = "720";

plat::UserDefaults& defaults() { return plat::Application::current().userDefaults(); }

const Timings& timings() { return getCurrentAppModelType() == kMeetingModel ? kMeeting : kNormal; }

}  // namespace

void selectDefaultAppModel() {
  // An empty stored string counts as unset, so it is overwritten too.
  if (!defaults().stringForKey(kKeyShowAppModel).empty()) return;
  defaults().setString(kKeyShowAppModel, kShowNormalAppModel);
  defaults().synchronize();
}

void selectAppModel(int32_t model) {
  if (model == kNormalModel) defaults().setString(kKeyShowAppModel, kShowNormalAppModel);
  // At most one of the two ifs applies, because the mode numbers differ. Any other number writes
  // nothing, yet synchronize still runs.
  if (model == kMeetingModel) defaults().setString(kKeyShowAppModel, kShowMettingAppType);
  defaults().synchronize();
}

int32_t getCurrentAppModelType() {
  return defaults().stringForKey(kKeyShowAppModel) == kShowMettingAppType ? kMeetingModel : kNormalModel;
}

double getSalonAuctionEndTime() { return timings().auctionEnd; }
double getSalonSigninStartTime() { return timings().signinStart; }
double getSalonEndSigninStartTime() { return kEndSigninWindow; }

std::map<std::string, std::string> getMettingTime() {
  return {{"startTime", kPublishStartOffset}, {"endTime", kPublishEndOffset}};
}

std::optional<double> getSalonEndTime(std::string_view time, std::string_view serverTime) {
  auto at = ITTimeUtil::dateToStr_v10(time);
  auto server = ITTimeUtil::dateToStr_v10(serverTime);
  if (!at || !server) return std::nullopt;
  // The server's time goes first so that the result is `time` minus the server's time.
  return ITTimeUtil::compareTime(*server, *at);
}

bool isSalonCheckInTime(std::string_view startTime, std::string_view endTime, std::string_view serverTime) {
  auto toStart = getSalonEndTime(startTime, serverTime);
  auto toEnd = getSalonEndTime(endTime, serverTime);
  // For example, in the normal mode a salon starting 3000 seconds after the server's time is open
  // (3000 <= 3600), but one starting 4000 seconds after it is not yet. A start already past gives
  // a negative value, so check-in stays open while the end is still ahead.
  return toStart && toEnd && *toEnd > 0 && *toStart <= getSalonSigninStartTime();
}

}  // namespace ITSelectAppTypeUtils
