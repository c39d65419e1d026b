/*
 * Checks the clocks and the random source that other code takes its time and chance from. The
 * virtual clock is stepped by hand and the system clock is only checked for unit and direction.
 * Random is held to known values for a fixed seed, and its range is tested by overriding nextU32,
 * from which nextReal builds its result.
 */
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "platform/time/random.h"
#include "platform/time/system_clock.h"
#include "platform/time/virtual_clock.h"

using platform::Random;

TEST(Clock, VirtualMovesOnlyForwardAndWallCanJump) {
  platform::VirtualClock clock(1'700'000'000'000);
  EXPECT_EQ(clock.runningMs(), 0);
  clock.advance(1500);
  // A negative step is ignored, so running time stays at 1500 instead of falling to 1100.
  clock.advance(-400);
  EXPECT_EQ(clock.runningMs(), 1500);
  EXPECT_EQ(clock.wallMs(), 1'700'000'001'500);
  // Setting the wall time leaves the running time alone, while a later advance moves both: 5
  // becomes 6 and 1500 becomes 1501.
  clock.setWallMs(5);
  clock.advance(1);
  EXPECT_EQ(clock.wallMs(), 6);
  EXPECT_EQ(clock.runningMs(), 1501);
}

TEST(Clock, SystemWallIsUnixMillisecondsAndRunningIsMonotonic) {
  platform::SystemClock clock;
  EXPECT_GT(clock.wallMs(), 1'600'000'000'000);  // after 2020, in ms not s
  auto a = clock.runningMs();
  // Both reads may fall in the same millisecond, so equal values must pass.
  auto b = clock.runningMs();
  EXPECT_GE(a, 0);
  EXPECT_GE(b, a);
}

TEST(Random, RealIsDeterministicForASeed) {
  // Worked out once from the mt19937 sequence for seed 5489 (its first draw
  // is 3499211612): (d0 >> 5) * 2^26 + (d1 >> 6), over 2^53.
  Random random(5489);
  EXPECT_DOUBLE_EQ(random.nextReal(), 0.8147236863931789);
  EXPECT_DOUBLE_EQ(random.nextReal(), 0.9057919370756192);
  EXPECT_DOUBLE_EQ(random.nextReal(), 0.1269868162935061);
  // Reseeding starts the sequence over, so the next draw is the first one again although the three
  // reals have used up draws.
  random.seed(5489);
  EXPECT_EQ(random.nextU32(), 3499211612u);
  Random a(42), b(42);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(a.nextReal(), b.nextReal());
}

namespace {
// Draws that push the real to its two ends.
class Scripted : public Random {
 public:
  explicit Scripted(std::vector<std::uint32_t> draws) : m_draws(std::move(draws)) {}
  // The list starts over when it runs out. It must not be empty, as the modulo would then divide
  // by zero.
  std::uint32_t nextU32() override { return m_draws[m_next++ % m_draws.size()]; }

 private:
  std::vector<std::uint32_t> m_draws;
  std::size_t m_next = 0;
};
}  // namespace

TEST(Random, RealStaysInsideZeroToOne) {
  EXPECT_EQ(Scripted({0, 0}).nextReal(), 0.0);
  double top = Scripted({0xFFFFFFFFu, 0xFFFFFFFFu}).nextReal();
  EXPECT_LT(top, 1.0);
  // All-ones draws give (2^27 - 1) * 2^26 + (2^26 - 1) = 2^53 - 1. Over 2^53 that is the largest
  // double below 1.
  EXPECT_EQ(top, 1.0 - 1.0 / 9007199254740992.0);
  Random random(7);
  double low = 1, high = 0;
  for (int i = 0; i < 20000; ++i) {
    double r = random.nextReal();
    ASSERT_GE(r, 0.0);
    ASSERT_LT(r, 1.0);
    low = std::min(low, r);
    high = std::max(high, r);
  }
  EXPECT_LT(low, 0.001);
  EXPECT_GT(high, 0.999);
}

TEST(Random, SharedSourceCanBeReplacedAndSeeded) {
  // The shared source outlives this test, so the previous one is kept and put back at the end.
  auto previous = platform::setSharedRandom(std::make_shared<Random>(5489));
  EXPECT_EQ(platform::sharedRandom().nextU32(), 3499211612u);
  platform::sharedRandom().seed(5489);
  EXPECT_DOUBLE_EQ(platform::sharedRandom().nextReal(), 0.8147236863931789);
  platform::setSharedRandom(previous);
}
