// The main loop's contract, kept on both clocks: the virtual one every page test runs on, and the real one the
// simulator runs on. Times are counted in a unit of each clock's own, short on the real clock so that the suite
// waits little; the virtual clock also shows each timer firing with the clock at exactly its due time.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/MainLoop.h"
#include "support/platform/TestContext.h"

using namespace std::chrono_literals;
using testing_support::TestContext;

namespace {

struct ClockCase {
  plat::ClockKind kind;
  plat::Duration unit;
  const char* name;
};

class MainLoopContract : public ::testing::TestWithParam<ClockCase> {
 protected:
  MainLoopContract() : t({}, {}, GetParam().kind) {}

  plat::MainLoop& loop() { return t.app().mainLoop(); }
  bool isVirtual() const { return GetParam().kind == plat::ClockKind::Virtual; }
  plat::Duration units(double n) const { return std::chrono::duration_cast<plat::Duration>(GetParam().unit * n); }
  // Lets `n` units pass: the virtual clock jumps, the real one waits while the loop runs.
  void pass(double n) { loop().advance(units(n)); }
  // Runs the loop until `done` holds, for at most `n` units.
  bool runUntil(const std::function<bool()>& done, double n) { return loop().runUntil(done, units(n)); }
  // A timer fires at its due time on the virtual clock, and never before it on either.
  void expectFiredAt(plat::TimePoint firedAt, double dueUnits) const {
    if (isVirtual()) {
      EXPECT_EQ(firedAt, units(dueUnits));
    } else {
      EXPECT_GE(firedAt, units(dueUnits));
    }
  }

  TestContext t;
};

TEST_P(MainLoopContract, TimersFireInDueOrderWithEqualDueTimesInTheOrderTheyWereSet) {
  std::vector<std::pair<std::string, plat::TimePoint>> fired;
  auto record = [&](std::string name) { return [&, name] { fired.emplace_back(name, loop().clock().now()); }; };
  loop().postAfter(units(3), record("c"));
  loop().postAfter(units(1), record("a"));
  loop().postAfter(units(1), record("b"));
  loop().postAfter(units(50), record("late"));
  ASSERT_TRUE(runUntil([&] { return fired.size() >= 3; }, 10));
  ASSERT_EQ(fired.size(), 3u);
  EXPECT_EQ(fired[0].first, "a");
  EXPECT_EQ(fired[1].first, "b");
  EXPECT_EQ(fired[2].first, "c");
  expectFiredAt(fired[0].second, 1);
  expectFiredAt(fired[1].second, 1);
  expectFiredAt(fired[2].second, 3);
  ASSERT_TRUE(runUntil([&] { return fired.size() == 4; }, 80));
  EXPECT_EQ(fired[3].first, "late");
  expectFiredAt(fired[3].second, 50);
}

TEST_P(MainLoopContract, AdvancingFiresOnlyTheTimersDueWithinIt) {
  if (!isVirtual()) GTEST_SKIP() << "only the virtual clock stops exactly where it is told";
  std::vector<std::string> fired;
  loop().postAfter(units(3), [&] { fired.push_back("c"); });
  loop().postAfter(units(1), [&] { fired.push_back("a"); });
  loop().postAfter(units(20), [&] { fired.push_back("late"); });
  pass(10);
  EXPECT_EQ(fired, (std::vector<std::string>{"a", "c"}));
  pass(10);
  EXPECT_EQ(fired, (std::vector<std::string>{"a", "c", "late"}));
}

TEST_P(MainLoopContract, ACancelledTimerNeverFires) {
  bool cancelledFired = false;
  bool laterFired = false;
  auto id = loop().postAfter(units(1), [&] { cancelledFired = true; });
  loop().postAfter(units(2), [&] { laterFired = true; });
  loop().cancel(id);
  ASSERT_TRUE(runUntil([&] { return laterFired; }, 10));
  EXPECT_FALSE(cancelledFired);
}

TEST_P(MainLoopContract, RepeatingTimerStopsWhenDestroyed) {
  int ticks = 0;
  std::vector<plat::TimePoint> at;
  auto timer = plat::Timer::scheduled(units(1), true, [&] {
    ++ticks;
    at.push_back(loop().clock().now());
  });
  if (isVirtual()) {
    pass(3.5);
    EXPECT_EQ(ticks, 3);
  } else {
    ASSERT_TRUE(runUntil([&] { return ticks >= 3; }, 50));
  }
  for (size_t k = 0; k < at.size(); ++k) expectFiredAt(at[k], static_cast<double>(k + 1));
  const int before = ticks;
  timer.reset();
  pass(5);
  EXPECT_EQ(ticks, before);
}

TEST_P(MainLoopContract, OneShotTimerIsInvalidAfterFiring) {
  bool fired = false;
  auto timer = plat::Timer::scheduled(units(2), false, [&] { fired = true; });
  EXPECT_TRUE(timer->isValid());
  if (isVirtual()) {
    pass(2);
  } else {
    ASSERT_TRUE(runUntil([&] { return fired; }, 50));
  }
  EXPECT_TRUE(fired);
  EXPECT_FALSE(timer->isValid());
}

TEST_P(MainLoopContract, RunUntilIdleWaitsForBackgroundWorkToPostBack) {
  std::atomic<bool> onMain{false};
  bool delivered = false;
  plat::dispatch::global([&] {
    std::this_thread::sleep_for(20ms);
    plat::dispatch::main([&] {
      onMain = loop().isMainThread();
      delivered = true;
    });
  });
  t.runUntilIdle();
  EXPECT_TRUE(delivered);
  EXPECT_TRUE(onMain);
}

INSTANTIATE_TEST_SUITE_P(BothClocks, MainLoopContract,
                         ::testing::Values(ClockCase{plat::ClockKind::Virtual, 100ms, "Virtual"},
                                           ClockCase{plat::ClockKind::Real, 10ms, "Real"}),
                         [](const ::testing::TestParamInfo<ClockCase>& clock) { return clock.param.name; });

}  // namespace
