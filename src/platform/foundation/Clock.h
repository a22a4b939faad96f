#pragma once
// The one clock every timer, delay and animation reads: steady real time in the simulator, virtual in tests.
// Lives on the main thread; now() may be read from any thread.

#include <atomic>
#include <chrono>

namespace plat {

using Duration = std::chrono::nanoseconds;
using TimePoint = Duration;  // time since the clock started
using WallTime = std::chrono::system_clock::time_point;

enum class ClockKind { Real, Virtual };

class Clock {
 public:
  explicit Clock(ClockKind kind);

  ClockKind kind() const { return kind_; }
  bool isVirtual() const { return kind_ == ClockKind::Virtual; }

  // Monotonic time since the clock started.
  TimePoint now() const;
  // The calendar "now" that dates read. A virtual clock starts at a fixed instant and moves with advance().
  WallTime wallNow() const;
  // Virtual clock only: the calendar instant that now() corresponds to from here on.
  void setWallNow(WallTime t);
  // Virtual clock only: moves time forward to `t` (never backwards).
  void setVirtualNow(TimePoint t);

 private:
  ClockKind kind_;
  std::chrono::steady_clock::time_point realStart_;
  std::atomic<int64_t> virtualNow_{0};
  std::atomic<int64_t> wallBaseNs_{0};  // wall time at virtual zero
};

}  // namespace plat
