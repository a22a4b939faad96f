#pragma once
// The main thread's queue of tasks and timers. Tasks may be posted from any thread; they and the timers run on the
// thread that owns the loop. On a virtual clock time moves only through advance().

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/foundation/Clock.h"

namespace plat {

using TimerId = uint64_t;

class MainLoop {
 public:
  explicit MainLoop(Clock& clock);
  MainLoop(const MainLoop&) = delete;
  MainLoop& operator=(const MainLoop&) = delete;

  Clock& clock() { return clock_; }
  bool isMainThread() const { return std::this_thread::get_id() == owner_; }

  // Thread-safe.
  void post(std::function<void()> task);
  TimerId postAfter(Duration delay, std::function<void()> task);
  TimerId schedule(Duration interval, bool repeats, std::function<void()> task);
  void cancel(TimerId id);

  // Work started elsewhere that will post back (background tasks); runUntilIdle waits for it.
  void beginBackgroundWork();
  void endBackgroundWork();

  // Runs posted tasks and timers due now, waiting for background work in flight to post back, until nothing is left.
  void runUntilIdle();
  // Virtual clock: moves time forward by `d`, firing due timers in order with the clock at their due time.
  void advance(Duration d);
  // Runs (advancing a virtual clock timer by timer) until the predicate holds or `limit` of clock time passed.
  bool runUntil(const std::function<bool()>& predicate, Duration limit);
  // Real clock: runs until quit().
  void run();
  void quit();

  // The due time of the earliest timer, if any.
  bool nextTimerDue(TimePoint& due) const;
  size_t pendingTimers() const;

  // Every timer scheduled from now on has an id at least this mark.
  TimerId timerMark() const;
  // The latest due time, no later than `until`, of the one-shot timers with an id at least `mark` and a delay of
  // at most `maxDelay`; nothing when there is none.
  std::optional<TimePoint> lastShortTimerDue(TimerId mark, Duration maxDelay, TimePoint until) const;

 private:
  struct TimerEntry {
    TimerId id;
    Duration interval;
    bool repeats;
    std::shared_ptr<std::function<void()>> task;
  };
  using TimerKey = std::pair<int64_t, uint64_t>;  // due time, sequence: equal due times fire in creation order

  bool runPostedOnce();
  bool fireOneDueTimer();
  void waitForWork(std::unique_lock<std::mutex>& lock, Duration maxWait);
  void runUntilIdleNoWait();

  Clock& clock_;
  std::thread::id owner_;
  mutable std::mutex mutex_;
  std::condition_variable cv_;
  std::deque<std::function<void()>> posted_;
  std::map<TimerKey, TimerEntry> timers_;
  std::map<TimerId, TimerKey> timerIndex_;
  uint64_t nextSeq_ = 1;
  int backgroundInFlight_ = 0;
  bool quit_ = false;
};

// A timer owned by its page: stops when invalidated or destroyed.
class Timer {
 public:
  static std::unique_ptr<Timer> scheduled(Duration interval, bool repeats, std::function<void()> task);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;
  void invalidate();
  bool isValid() const;

 private:
  Timer() = default;
  MainLoop* loop_ = nullptr;
  TimerId id_ = 0;
  std::shared_ptr<bool> valid_;
};

}  // namespace plat
