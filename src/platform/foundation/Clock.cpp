/*
 * Keeps the program's time either as real steady time or as a virtual counter that only moves
 * forward. Calendar time is derived from that counter plus a base, so moving the counter moves the
 * calendar with it.
 */
#include "platform/foundation/Clock.h"

namespace plat {

namespace {
// 2026-01-05 09:30:00 +08:00, a Monday morning in Shanghai: fixed so that tests reading dates are repeatable.
constexpr int64_t kVirtualWallStartSeconds = 1767576600;
}  // namespace

// Real now() counts from this construction, so it starts near zero just as the virtual counter
// does.
Clock::Clock(ClockKind kind) : kind_(kind), realStart_(std::chrono::steady_clock::now()) {
  wallBaseNs_ = kVirtualWallStartSeconds * 1'000'000'000LL;
}

TimePoint Clock::now() const {
  if (kind_ == ClockKind::Real) return std::chrono::steady_clock::now() - realStart_;
  return Duration(virtualNow_.load());
}

WallTime Clock::wallNow() const {
  if (kind_ == ClockKind::Real) return std::chrono::system_clock::now();
  // Virtual calendar time is the base plus the counter: five virtual seconds after the start,
  // wallNow() is the fixed start instant plus five seconds.
  return WallTime(std::chrono::duration_cast<WallTime::duration>(Duration(wallBaseNs_.load() + virtualNow_.load())));
}

void Clock::setWallNow(WallTime t) {
  auto ns = std::chrono::duration_cast<Duration>(t.time_since_epoch()).count();
  // The base is chosen so that base plus the current counter equals `t`; later advances then move
  // on from `t`.
  wallBaseNs_ = ns - virtualNow_.load();
}

void Clock::setVirtualNow(TimePoint t) {
  if (kind_ != ClockKind::Virtual) return;
  // A `t` equal to or earlier than the current value leaves the clock unchanged.
  if (t.count() > virtualNow_.load()) virtualNow_ = t.count();
}

}  // namespace plat
