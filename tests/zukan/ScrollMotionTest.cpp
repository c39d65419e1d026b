/*
 * Drives the scrolling arithmetic by hand, with no display: press, move and release set the
 * position and the last step, and each tick then glides or springs the list. Positions grow
 * downward, so scrolling towards the end of the list lowers y from MAX_Y to MIN_Y. The expected
 * values are worked out from the decay factor 0.92 and the spring divisor 8.
 */
#include <gtest/gtest.h>

#include "zukan/ScrollMotion.h"

namespace {
// A list resting at y 100, 1000 tall, in a view 400 tall: it scrolls from 100 up to -500.
ScrollMotion list() {
  ScrollMotion m;
  m.setLimits(100, 100, 1000, 400);
  m.y = 100;
  return m;
}
}  // namespace

TEST(ScrollMotion, LimitsAndShortContent) {
  auto m = list();
  // The lower limit is 100 + 400 - 1000 = -500, where the list's bottom edge meets the view's.
  EXPECT_DOUBLE_EQ(m.MIN_Y, -500);
  EXPECT_DOUBLE_EQ(m.MAX_Y, 100);
  EXPECT_DOUBLE_EQ(m.DISTANCE, 600);
  ScrollMotion shortList;
  shortList.setLimits(100, 100, 300, 400);
  EXPECT_DOUBLE_EQ(shortList.MIN_Y, 100);
  EXPECT_DOUBLE_EQ(shortList.MAX_Y, 100);
  EXPECT_DOUBLE_EQ(shortList.depth(), -1);  // never divides by a zero distance
}

TEST(ScrollMotion, DragStartsPastTenUnitsAndTakesTheWholeDistance) {
  struct Case {
    double to;
    int state;
    double y;
  };
  // At 10.5 units the press is still a press; at 11 it becomes a drag and y moves by the full 11,
  // not just the excess. The last case shows a drag may pull the list beyond MAX_Y.
  for (const auto& c : {Case{490, 1, 100}, Case{489.5, 1, 100}, Case{489, 3, 89}, Case{520, 3, 120}}) {
    auto m = list();
    m.press(500);
    m.move(c.to);
    EXPECT_EQ(m.mouseDownFlg, c.state) << c.to;
    EXPECT_DOUBLE_EQ(m.y, c.y) << c.to;
  }
}

TEST(ScrollMotion, GlideDecaysByPointNineTwoAndStopsBelowPointTwo) {
  auto m = list();
  m.press(500);
  m.move(480);  // y 80
  m.move(460);  // y 60, last step 20
  m.release();
  m.tick();
  EXPECT_DOUBLE_EQ(m.loopMovementY, -20 * 0.92);
  EXPECT_DOUBLE_EQ(m.y, 60 - 20 * 0.92);
  int ticks = 1;
  // The glide adds up to at most 20 * 0.92 / 0.08 = 230 units, so it rests near -170, well before
  // MIN_Y. The limit of 500 ticks keeps a glide that never stops from hanging the test.
  while (m.loopMovementY != 0 && ticks < 500) {
    m.tick();
    ++ticks;
  }
  EXPECT_LT(ticks, 500);
  EXPECT_GT(m.y, m.MIN_Y);
  const double rest = m.y;
  m.tick();
  EXPECT_DOUBLE_EQ(m.y, rest);
}

TEST(ScrollMotion, FlingPastTheTopSpringsBackAndSnaps) {
  auto m = list();
  m.press(500);
  m.move(560);  // y 160: 60 past MAX_Y, last step -60
  m.release();
  m.tick();
  EXPECT_EQ(m.zeroFlg, 2);
  EXPECT_DOUBLE_EQ(m.loopMovementY, -60.0 / 8 * 0.92);
  // The first step of 6.9 decays to a total reach of 86.25, more than the 60 to cover, so the list
  // gets to MAX_Y and snaps there.
  for (int i = 0; i < 200 && m.y != m.MAX_Y; ++i) m.tick();
  EXPECT_DOUBLE_EQ(m.y, m.MAX_Y);
  EXPECT_EQ(m.zeroFlg, 0);
}

TEST(ScrollMotion, SlowReleasePastTheEndRecomputesTheSpringEachTick) {
  auto m = list();
  m.y = -520;  // 20 beyond MIN_Y, no drag step
  m.tick();
  EXPECT_DOUBLE_EQ(m.y, -520 + 20.0 / 8 * 0.92);
  EXPECT_EQ(m.zeroFlg, 0);  // worked out again next tick
  for (int i = 0; i < 300; ++i) m.tick();
  EXPECT_LT(m.y, m.MIN_Y);
  // The step, overshoot / 8 * 0.92, falls under 0.2 at about 1.74 units beyond the end, so the
  // list rests slightly outside the limit.
  EXPECT_GT(m.y, m.MIN_Y - 1.75);
}

TEST(ScrollMotion, PressStopsTheGlideAndOrderDepthMapsTheBar) {
  auto m = list();
  m.loopMovementY = -10;
  m.press(300);
  m.tick();
  EXPECT_DOUBLE_EQ(m.y, 100);
  EXPECT_EQ(m.loopMovementY, 0);
  m.orderDepth(0);
  EXPECT_DOUBLE_EQ(m.y, -500);
  EXPECT_DOUBLE_EQ(m.depth(), 0);
  m.orderDepth(1);
  EXPECT_DOUBLE_EQ(m.depth(), 1);
}
