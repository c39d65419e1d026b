/*
 * Pins down when TimerQueue runs its callbacks. The tests step a virtual clock and call runDue,
 * which fires what is due by due time and, for equal times, in the order added. Callbacks made by
 * note() append a name and the running time to a shared list, so one comparison checks order and
 * timing together. The last test uses a queue built without a clock, which follows the platform's
 * current one.
 */
#include "platform/time/timer_queue.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/time/virtual_clock.h"

using platform::TimerId;
using platform::TimerQueue;
using platform::VirtualClock;

class TimerQueueTest : public ::testing::Test {
 protected:
  // Steps the clock to `ms` and runs what is due, recording the fires.
  void runAt(std::int64_t ms) {
    // advance takes a difference, so the target time is converted. A time already past gives a
    // negative step, which the clock ignores.
    clock.advance(ms - clock.runningMs());
    timers.runDue();
  }
  std::function<void()> note(std::string name) {
    // The time is read when the callback fires, so the label shows the pass that ran it, not when
    // it was due: the tick due at 200 is recorded as tick@260.
    return [this, name] { fired.push_back(name + "@" + std::to_string(clock.runningMs())); };
  }

  VirtualClock clock{1'700'000'000'000};
  // Built from clock, so it must stay declared after it.
  TimerQueue timers{clock};
  std::vector<std::string> fired;
};

TEST_F(TimerQueueTest, FiresInDueOrderAndRepeatsOnSchedule) {
  timers.addRepeating(100, note("tick"));
  timers.addOnce(250, note("once"));
  timers.addOnce(100, note("tie"));  // same moment as the first tick: added later, fires later
  timers.addOnce(0, note("now"));
  timers.runDue();
  runAt(99);
  runAt(100);
  runAt(260);  // late: the tick at 200 fires once, the one at 300 stays at 300
  runAt(300);
  runAt(1000);  // 400..1000 missed: one fire, no burst
  runAt(1099);
  runAt(1100);
  EXPECT_EQ(fired, (std::vector<std::string>{"now@0", "tick@100", "tie@100", "tick@260", "once@260",
                                             "tick@300", "tick@1000", "tick@1100"}));
  EXPECT_EQ(timers.pendingCount(), 1u);
}

TEST_F(TimerQueueTest, CancelWorksFromInsideCallbacks) {
  // Declared ahead of the timers because the callbacks capture them by reference; both are filled
  // in before the first pass runs.
  TimerId self = 0;
  TimerId victim = 0;
  int selfRuns = 0;
  self = timers.addRepeating(10, [&] {
    ++selfRuns;
    EXPECT_TRUE(timers.cancel(self));
  });
  // Due at the same moment as the victim but added earlier, so it runs first and has to stop a
  // timer that the current pass would still reach.
  timers.addOnce(10, [&] { EXPECT_TRUE(timers.cancel(victim)); });
  victim = timers.addOnce(10, note("victim"));
  runAt(10);
  runAt(100);
  EXPECT_EQ(selfRuns, 1);
  EXPECT_TRUE(fired.empty());
  EXPECT_EQ(timers.pendingCount(), 0u);
  EXPECT_FALSE(timers.cancel(self));
}

TEST_F(TimerQueueTest, TimerAddedDuringAPassWaitsUnlessAlreadyDue) {
  timers.addOnce(10, [&] {
    timers.addOnce(0, note("due-now"));
    timers.addOnce(5, note("later"));
    timers.addRepeating(1, note("repeat"));
  });
  runAt(10);
  EXPECT_EQ(fired, std::vector<std::string>{"due-now@10"});
  runAt(11);
  runAt(15);
  // At 15 the repeat is overdue since 12 and the other timer is due at 15, so the repeat comes
  // first, and only once.
  EXPECT_EQ(fired, (std::vector<std::string>{"due-now@10", "repeat@11", "repeat@15", "later@15"}));
}

TEST_F(TimerQueueTest, NextDueTellsTheLoopHowLongItMayBlock) {
  EXPECT_FALSE(timers.nextDueMs());
  EXPECT_FALSE(timers.msUntilNext());
  auto a = timers.addOnce(500, [] {});
  timers.addRepeating(200, [] {});
  EXPECT_EQ(timers.nextDueMs(), 200);
  runAt(150);
  EXPECT_EQ(timers.msUntilNext(), 50);
  runAt(450);
  // The late pass at 450 fires the repeat once and moves it to 600, the next multiple of 200 still
  // ahead, which leaves the single timer at 500 as the nearest.
  EXPECT_EQ(timers.nextDueMs(), 500);
  EXPECT_TRUE(timers.cancel(a));
  EXPECT_EQ(timers.nextDueMs(), 600);
  clock.advance(1000);
  // The clock stands at 1450, well past 600; the wait is held at 0 rather than going to -850.
  EXPECT_EQ(timers.msUntilNext(), 0);
}

TEST_F(TimerQueueTest, ThrowingCallbackIsLoggedAndOthersStillRun) {
  std::vector<std::string> lines;
  platform::setLogSink([&](platform::LogLevel, std::string_view m) { lines.emplace_back(m); });
  timers.addRepeating(10, [] { throw std::runtime_error("boom"); });
  timers.addOnce(10, note("after"));
  runAt(10);
  runAt(20);
  // The sink writes to a local vector, so it is removed before that vector goes away.
  platform::setLogSink({});
  EXPECT_EQ(fired, std::vector<std::string>{"after@10"});
  // One line per throw, at 10 and at 20: a throwing repeat stays scheduled.
  EXPECT_EQ(lines.size(), 2u);
  EXPECT_EQ(timers.pendingCount(), 1u);
}

TEST(TimerQueueShared, FollowsTheCurrentClock) {
  auto clock = std::make_shared<VirtualClock>(0, 5000);
  auto previous = platform::setCurrentClock(clock);
  TimerQueue timers;
  int runs = 0;
  timers.addOnce(100, [&] { ++runs; });
  // The clock's running time starts at 5000, and due times are absolute on that scale: 5000 + 100.
  EXPECT_EQ(timers.nextDueMs(), 5100);
  clock->advance(100);
  EXPECT_EQ(timers.runDue(), 1u);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(&platform::currentClock(), clock.get());
  platform::setCurrentClock(previous);
}
