/*
 * Checks the bribe price, the chance colour and the press chance against tables of inputs, and the
 * tap and tick counting of WairoClose. The tables put values on both sides of each band edge, so a
 * shifted threshold fails. The WairoClose tests depend on call order, because no() starts the
 * count that later taps and ticks act on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/TextColor.h"
#include "data/SeikouritsuMastaType.h"
#include "wairo/WairoClose.h"
#include "wairo/WairoRules.h"

TEST(WairoRules, PriceByReputationBand) {
  struct Case {
    std::int64_t base;
    int credit;
    std::int64_t cost;
  };
  // Fractions are dropped: a base of 7 costs 2 at 80, where 35% is 2.45, and 4 at 50, where 60% is
  // 4.2.
  for (const auto& c : {Case{1000, 0, 1000}, Case{1000, 49, 1000}, Case{1000, 50, 600}, Case{1000, 79, 600},
                        Case{1000, 80, 350}, Case{1000, 100, 350}, Case{7, 80, 2}, Case{7, 50, 4}, Case{0, 10, 0}})
    EXPECT_EQ(WairoRules::cost(c.base, c.credit), c.cost) << c.base << " at " << c.credit;
}

TEST(WairoRules, ChanceColourByThreshold) {
  struct Case {
    int percent;
    const char* color;
  };
  for (const auto& c : {Case{0, TextColor::WHITE}, Case{4, TextColor::WHITE}, Case{5, TextColor::YELLOW},
                        Case{9, TextColor::YELLOW}, Case{10, TextColor::ORANGE}, Case{29, TextColor::ORANGE},
                        Case{30, TextColor::RED}, Case{100, TextColor::RED}})
    EXPECT_STREQ(WairoRules::chanceColor(c.percent), c.color) << c.percent;
}

TEST(WairoRules, PressChanceReadsRowForReputationAndClampsOutsideIt) {
  std::vector<std::shared_ptr<SeikouritsuMastaType>> rows;
  // Row i carries i in its last column, so the result tells which row was read: 100 minus the
  // reputation, hence 20 for 80.
  for (int i = 0; i <= 100; ++i)
    rows.push_back(std::make_shared<SeikouritsuMastaType>(MasterRow{"90", "50", "30", std::to_string(i)}));
  EXPECT_EQ(WairoRules::pressChance(rows, 100), 0);
  EXPECT_EQ(WairoRules::pressChance(rows, 80), 20);
  EXPECT_EQ(WairoRules::pressChance(rows, 0), 100);
  EXPECT_EQ(WairoRules::pressChance(rows, 130), 0);
  EXPECT_EQ(WairoRules::pressChance(rows, -5), 100);
  // With ten rows left, reputation 20 asks for row 80 and gets the last one, 9.
  rows.resize(10);
  EXPECT_EQ(WairoRules::pressChance(rows, 20), 9);
  EXPECT_EQ(WairoRules::pressChance({}, 20), 0);
}

TEST(WairoClose, NoThenTheBubblingTapReachesThreeAndLeavesAfter31Ticks) {
  WairoClose c;
  EXPECT_FALSE(c.panelTap());  // a tap on "yes" bubbles with the count at 0
  EXPECT_FALSE(c.tick());
  c.no();
  EXPECT_FALSE(c.panelTap());
  EXPECT_FALSE(c.panelTap());
  EXPECT_EQ(c.pushNoBtnFlg, 3);
  for (int t = 1; t <= 30; ++t) ASSERT_FALSE(c.tick()) << t;
  EXPECT_TRUE(c.tick());
  EXPECT_EQ(c.close_cnt, 0);
}

TEST(WairoClose, APanelTapAfterNoLeavesAtOnce) {
  WairoClose c;
  c.no();
  c.panelTap();
  c.panelTap();
  c.tick();
  // One tick into the countdown, a further panel tap returns true without waiting for the
  // remaining ticks.
  EXPECT_TRUE(c.panelTap());
}
