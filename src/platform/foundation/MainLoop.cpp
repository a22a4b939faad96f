/*
 * Keeps posted tasks in a queue and timers in a map ordered by (due time in clock ticks, id), with
 * a second map from id to key so cancel can find a timer by id. One mutex guards both maps, the
 * queue, the background counter and the quit flag, and a condition variable wakes waiters on post,
 * schedule, end of background work and quit. Each task is moved out under the lock and run after
 * it is released, so a task may post, schedule or cancel. runUntilIdle, advance, runUntil and run
 * drive the loop; Timer wraps one schedule call with a shared flag that silences its callback once
 * the Timer is invalidated or gone.
 */
#include "platform/foundation/MainLoop.h"

#include <string>

#include "platform/foundation/Application.h"
#include "platform/foundation/Check.h"

namespace plat {

namespace {
// Background work this long in flight is worth a note: every transfer ends at its own time-out, so the wait goes
// on, never aborts (a slow call must not kill the program).
constexpr auto kBackgroundStallNotice = std::chrono::seconds(60);
}  // namespace

// The constructing thread becomes the owner that isMainThread compares against.
MainLoop::MainLoop(Clock& clock) : clock_(clock), owner_(std::this_thread::get_id()) {}

void MainLoop::post(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    posted_.push_back(std::move(task));
  }
  cv_.notify_all();
}

TimerId MainLoop::postAfter(Duration delay, std::function<void()> task) {
  return schedule(delay, false, std::move(task));
}

TimerId MainLoop::schedule(Duration interval, bool repeats, std::function<void()> task) {
  // A negative delay is clamped, so such a timer is due at once.
  if (interval.count() < 0) interval = Duration(0);
  TimerId id;
  {
    std::lock_guard lock(mutex_);
    id = nextSeq_++;
    // The id doubles as the sequence, so timers due at the same tick fire by id: ids 4 and 5 both
    // due at now fire 4 first.
    TimerKey key{(clock_.now() + interval).count(), id};
    timers_.emplace(key, TimerEntry{id, interval, repeats, std::make_shared<std::function<void()>>(std::move(task))});
    timerIndex_.emplace(id, key);
  }
  cv_.notify_all();
  return id;
}

void MainLoop::cancel(TimerId id) {
  std::lock_guard lock(mutex_);
  auto it = timerIndex_.find(id);
  // An unknown id, or a one-shot that already fired, is ignored.
  if (it == timerIndex_.end()) return;
  timers_.erase(it->second);
  timerIndex_.erase(it);
}

void MainLoop::beginBackgroundWork() {
  std::lock_guard lock(mutex_);
  ++backgroundInFlight_;
}

void MainLoop::endBackgroundWork() {
  {
    std::lock_guard lock(mutex_);
    --backgroundInFlight_;
  }
  cv_.notify_all();
}

bool MainLoop::runPostedOnce() {
  std::function<void()> task;
  {
    std::lock_guard lock(mutex_);
    if (posted_.empty()) return false;
    task = std::move(posted_.front());
    posted_.pop_front();
  }
  task();
  return true;
}

// Fires only the earliest timer, and only if its due time is not after the clock's now.
bool MainLoop::fireOneDueTimer() {
  std::shared_ptr<std::function<void()>> task;
  {
    std::lock_guard lock(mutex_);
    if (timers_.empty()) return false;
    auto it = timers_.begin();
    if (it->first.first > clock_.now().count()) return false;
    // The entry leaves both maps before its task runs, and a repeating one is re-indexed first, so
    // a task may cancel its own id; the shared task pointer keeps the function alive after that.
    TimerEntry entry = std::move(it->second);
    timers_.erase(it);
    timerIndex_.erase(entry.id);
    task = entry.task;
    if (entry.repeats) {
      // A zero interval would spin forever on one instant; repeat at least a millisecond later.
      Duration step = entry.interval.count() > 0 ? entry.interval : Duration(std::chrono::milliseconds(1));
      // The next due time counts from now, not from the old due time: a 100 ms timer fired at 250
      // is next due at 350.
      TimerKey key{(clock_.now() + step).count(), entry.id};
      timerIndex_.emplace(entry.id, key);
      timers_.emplace(key, std::move(entry));
    }
  }
  (*task)();
  return true;
}

void MainLoop::waitForWork(std::unique_lock<std::mutex>& lock, Duration maxWait) {
  // Only posts and quit end the wait early; a newly due timer is noticed only when maxWait runs
  // out, so callers keep it short.
  cv_.wait_for(lock, maxWait, [&] { return !posted_.empty() || quit_; });
}

void MainLoop::runUntilIdle() {
  auto stallStart = std::chrono::steady_clock::now();
  for (;;) {
    bool didWork = false;
    while (runPostedOnce()) didWork = true;
    while (fireOneDueTimer()) {
      didWork = true;
      while (runPostedOnce()) {
      }
    }
    std::unique_lock lock(mutex_);
    if (!posted_.empty()) continue;
    if (backgroundInFlight_ == 0) return;
    // The stall timer restarts after every round that did work, so the notice measures time
    // without progress.
    if (didWork) stallStart = std::chrono::steady_clock::now();
    if (std::chrono::steady_clock::now() - stallStart > kBackgroundStallNotice) {
      std::fprintf(stderr, "runUntilIdle: background work still in flight after %lld s\n",
                   static_cast<long long>(kBackgroundStallNotice.count()));
      stallStart = std::chrono::steady_clock::now();
    }
    // The 50 ms cap lets timers that became due on a real clock be fired without a signal.
    cv_.wait_for(lock, std::chrono::milliseconds(50), [&] { return !posted_.empty() || backgroundInFlight_ == 0; });
  }
}

bool MainLoop::nextTimerDue(TimePoint& due) const {
  std::lock_guard lock(mutex_);
  if (timers_.empty()) return false;
  due = Duration(timers_.begin()->first.first);
  return true;
}

size_t MainLoop::pendingTimers() const {
  std::lock_guard lock(mutex_);
  return timers_.size();
}

TimerId MainLoop::timerMark() const {
  std::lock_guard lock(mutex_);
  return nextSeq_;
}

// Timers are walked in due order and the last match kept, so the result is the latest due:
// one-shots with mark 10, ids 12 due at 3 s and 15 due at 4 s, both within maxDelay and until,
// give 4 s.
std::optional<TimePoint> MainLoop::lastShortTimerDue(TimerId mark, Duration maxDelay, TimePoint until) const {
  std::lock_guard lock(mutex_);
  std::optional<TimePoint> last;
  for (const auto& [key, entry] : timers_) {
    if (key.first > until.count()) break;
    if (!entry.repeats && entry.id >= mark && entry.interval <= maxDelay) last = Duration(key.first);
  }
  return last;
}

void MainLoop::advance(Duration d) {
  // On a real clock this just runs for `d` of wall time with a predicate that never holds.
  if (!clock_.isVirtual()) {
    runUntil([] { return false; }, d);
    return;
  }
  const TimePoint target = clock_.now() + d;
  runUntilIdle();
  for (;;) {
    TimePoint due;
    // The clock steps to each due time in turn, so each task sees now equal to its due time and
    // timers those tasks add inside the window fire too.
    if (!nextTimerDue(due) || due > target) break;
    clock_.setVirtualNow(due);
    runUntilIdle();
  }
  // The clock ends at the target even when no timer fired.
  clock_.setVirtualNow(target);
  runUntilIdle();
}

bool MainLoop::runUntil(const std::function<bool()>& predicate, Duration limit) {
  const TimePoint end = clock_.now() + limit;
  runUntilIdle();
  while (!predicate()) {
    if (clock_.isVirtual()) {
      TimePoint due;
      // With no timer due before the limit, the clock jumps to the limit and the predicate decides
      // the result.
      if (!nextTimerDue(due) || due > end) {
        clock_.setVirtualNow(end);
        runUntilIdle();
        return predicate();
      }
      clock_.setVirtualNow(due);
      runUntilIdle();
    } else {
      if (clock_.now() >= end) return false;
      {
        std::unique_lock lock(mutex_);
        Duration wait = end - clock_.now();
        // An overdue timer gives a non-positive wait, which skips waiting.
        if (!timers_.empty()) wait = std::min(wait, Duration(timers_.begin()->first.first) - clock_.now());
        if (posted_.empty() && wait.count() > 0)
          waitForWork(lock, std::min(wait, Duration(std::chrono::milliseconds(20))));
      }
      // Unlike runUntilIdle this never waits for background work, so each slice stays bounded.
      runUntilIdleNoWait();
    }
  }
  return true;
}

void MainLoop::runUntilIdleNoWait() {
  while (runPostedOnce()) {
  }
  while (fireOneDueTimer()) {
    while (runPostedOnce()) {
    }
  }
}

void MainLoop::run() {
  {
    std::lock_guard lock(mutex_);
    // A quit() made before run() starts is cleared here.
    quit_ = false;
  }
  for (;;) {
    runUntilIdleNoWait();
    std::unique_lock lock(mutex_);
    if (quit_) return;
    if (!posted_.empty()) continue;
    Duration wait = std::chrono::milliseconds(100);
    if (!timers_.empty()) wait = std::min(wait, Duration(timers_.begin()->first.first) - clock_.now());
    if (wait.count() > 0) waitForWork(lock, wait);
  }
}

void MainLoop::quit() {
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
  }
  cv_.notify_all();
}

std::unique_ptr<Timer> Timer::scheduled(Duration interval, bool repeats, std::function<void()> task) {
  std::unique_ptr<Timer> timer(new Timer());
  // The timer is bound to the current application's main loop.
  timer->loop_ = &Application::current().mainLoop();
  timer->valid_ = std::make_shared<bool>(true);
  std::weak_ptr<bool> valid = timer->valid_;
  timer->id_ = timer->loop_->schedule(interval, repeats, [valid, repeats, task = std::move(task)] {
    auto flag = valid.lock();
    if (!flag || !*flag) return;
    // A one-shot clears its flag before its task runs, so isValid is already false inside the
    // task.
    if (!repeats) *flag = false;
    task();
  });
  return timer;
}

Timer::~Timer() { invalidate(); }

void Timer::invalidate() {
  if (valid_ && *valid_) {
    *valid_ = false;
    // The loop entry is cancelled only while the application and its loop still exist; otherwise
    // the flag alone silences the callback.
    if (Application::currentOrNull() && loop_ == &Application::current().mainLoop()) loop_->cancel(id_);
  } else if (valid_ && Application::currentOrNull() && loop_ == &Application::current().mainLoop()) {
    loop_->cancel(id_);
  }
}

bool Timer::isValid() const { return valid_ && *valid_; }

}  // namespace plat
