/*
 * Checks the arithmetic behind a sale and the close of a day, without a runtime or a scene. A sale
 * is followed in the order of its steps: the rate is read from a table, a roll against it gives a
 * pattern, and the pattern decides reputation, emotion and sales. The day-end tests cover
 * confiscation, the called-off press, the success percentage and the page count. Rate tables are
 * built by hand, so the expected numbers don't depend on the shipped data.
 */
#include "day/Judgement.h"

#include <gtest/gtest.h>

#include "day/DayEnd.h"

namespace {
Judgement::RateTable table(int normal, int dbl, int triple, int press = 0) {
  Judgement::RateTable t;
  // The row index runs from 0 to 100, hence 101 rows. They are all alike, so a test that uses this
  // table sees only the choice of column, not of row.
  for (int i = 0; i <= 100; ++i)
    t.push_back(std::make_shared<SeikouritsuMastaType>(
        MasterRow{std::to_string(normal), std::to_string(dbl), std::to_string(triple), std::to_string(press)}));
  return t;
}
}  // namespace

TEST(JudgementRules, RateIsTheRowTimesTheFactorRoundedDownAtMostAHundred) {
  struct Case {
    int normal, dbl, triple, btn;
    double hoseichi;
    int rate;
  };
  // Button 1 reads the normal column, 2 the double and 3 the triple. The product is cut down, not
  // rounded: 33 x 0.5 = 16.5 gives 16. The cap comes into play at 95 x 1.5 = 142.5, which gives
  // 100.
  const Case cases[] = {
      {100, 50, 30, 2, 1.15, 57},   // 57.4999... in doubles
      {100, 70, 30, 2, 1.1, 77},    // 77.0000...1
      {100, 50, 30, 3, 1.0, 30},
      {100, 50, 30, 1, 1.2, 100},   // never above 100
      {100, 95, 30, 2, 1.5, 100},
      {100, 50, 0, 3, 2.0, 0},
      {100, 50, 30, 0, 1.0, 0},     // throw-out has no rate
      {100, 50, 33, 3, 0.5, 16},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Judgement::getSeikouritsu(table(c.normal, c.dbl, c.triple), 80, c.btn, c.hoseichi), c.rate)
        << c.btn << " x " << c.hoseichi;
}

TEST(JudgementRules, RowIsHundredMinusReputation) {
  Judgement::RateTable t;
  // The double column holds the row's own index, so button 2 with factor 1 returns the number of
  // the row that was read.
  for (int i = 0; i <= 100; ++i)
    t.push_back(std::make_shared<SeikouritsuMastaType>(MasterRow{"100", std::to_string(i), "0", "0"}));
  EXPECT_EQ(Judgement::getSeikouritsu(t, 100, 2, 1), 0);
  EXPECT_EQ(Judgement::getSeikouritsu(t, 0, 2, 1), 100);
  EXPECT_EQ(Judgement::getSeikouritsu(t, 75, 2, 1), 25);
  EXPECT_EQ(Judgement::getSeikouritsu(t, 130, 2, 1), 0);  // read as 100
  EXPECT_EQ(Judgement::getSeikouritsu({}, 50, 1, 1), 0);
}

TEST(JudgementRules, OutcomeOfEveryButtonAgainstTheRoll) {
  struct Case {
    int btn, r, rate, pattern;
  };
  // A roll succeeds when it is at most the rate: 50 against 50 passes, 51 fails. With rolls from 1
  // to 100, a rate of 0 never succeeds and 100 always does.
  const Case cases[] = {
      {1, 100, 0, 5}, {1, 1, 0, 5},                     // 1x stands whatever its rate
      {2, 50, 50, 4}, {2, 51, 50, 2}, {2, 1, 0, 2}, {2, 100, 100, 4},
      {3, 30, 30, 3}, {3, 31, 30, 1}, {3, 1, 0, 1}, {3, 100, 100, 3},
      {0, 1, 100, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Judgement::getPattern(c.btn, c.r, c.rate), c.pattern) << c.btn << " r" << c.r << " rate" << c.rate;
}

TEST(JudgementRules, WhatEachOutcomeDoes) {
  struct Case {
    int pattern, henka, emotion, bairitsu;
    bool success;
    std::int64_t uriage;  // sell value 100 on a 2x day
  };
  // Sales are value x multiplier x day factor on a success, so pattern 3 gives 100 x 3 x 2 = 600.
  // A failure sells nothing yet still reports the multiplier that was tried, as patterns 2 and 1
  // show.
  const Case cases[] = {
      {5, 4, 5, 1, true, 200},  {4, -4, 4, 2, true, 400},  {2, -10, 2, 2, false, 0},
      {3, -7, 4, 3, true, 600}, {1, -20, 1, 3, false, 0},  {0, 0, 0, 1, false, 0},
  };
  BukkenData b(MasterRow{"1", "区1", "1", "物件", "100", "100", "1", "説明", "3", "住居", "傷"});
  for (const auto& c : cases) {
    EXPECT_EQ(Judgement::getSinyouHenka(c.pattern), c.henka) << c.pattern;
    EXPECT_EQ(Judgement::getEmotion(c.pattern), c.emotion) << c.pattern;
    EXPECT_EQ(Judgement::getBairitsu(c.pattern), c.bairitsu) << c.pattern;
    EXPECT_EQ(Judgement::isSuccess(c.pattern), c.success) << c.pattern;
    EXPECT_EQ(Judgement::getUriage(b, c.pattern, 2), c.uriage) << c.pattern;
  }
  EXPECT_EQ(Judgement::clampSinyou(15 - 20), 0);
  EXPECT_EQ(Judgement::clampSinyou(98 + 4), 100);
}

TEST(JudgementRules, TheLastUnitTakesTheKindOffBothLists) {
  MasterRow row{"1", "区1", "1", "物件", "100", "10", "1", "説明", "3", "住居", "傷"};
  auto a = std::make_shared<BukkenData>(row), b = std::make_shared<BukkenData>(row);
  Savedata::BukkenList have{a, b};
  // The two lists run in parallel: a has two units and b one. An entry must leave both at once, or
  // the later counts would belong to the wrong kind.
  Savedata::StockList stock{2, 1};
  EXPECT_TRUE(Judgement::takeOneStock(have, stock, b.get()));  // found by identity, not by equal rows
  EXPECT_EQ(have, (Savedata::BukkenList{a}));
  EXPECT_EQ(stock, (Savedata::StockList{2}));
  EXPECT_TRUE(Judgement::takeOneStock(have, stock, a.get()));
  EXPECT_EQ(stock, (Savedata::StockList{1}));
  // b is already gone, so the call reports false and leaves the lists as they were.
  EXPECT_FALSE(Judgement::takeOneStock(have, stock, b.get()));
  EXPECT_EQ(have.size(), 1u);
}

// The sales come off first, 1320 - 300 = 1020, and a quarter of that, 255, leaves 765. The quarter
// is rounded down, so with 3 left nothing more is taken.
TEST(DayEndRules, ConfiscationTakesTheSalesThenAQuarter) {
  // Opening 1,000, a 300 contract, 20 from the cash machine.
  auto c = DayEnd::confiscate(1320, 300);
  EXPECT_EQ(c.before, 1020);
  EXPECT_EQ(c.after, 765);
  c = DayEnd::confiscate(303, 300);
  EXPECT_EQ(c.before, 3);
  EXPECT_EQ(c.after, 3);
  // Sales worth more than the running money never leave it below 0.
  c = DayEnd::confiscate(100, 300);
  EXPECT_EQ(c.before, 0);
  EXPECT_EQ(c.after, 0);
}

TEST(DayEndRules, PressIsCalledOffOnARowWithoutPressRate) {
  EXPECT_TRUE(DayEnd::isCalledOff(table(100, 50, 30, 0), 50));
  EXPECT_TRUE(DayEnd::isCalledOff(table(100, 50, 30, -3), 50));
  EXPECT_FALSE(DayEnd::isCalledOff(table(100, 50, 30, 1), 50));
  // An empty table has no row to read and counts as called off.
  EXPECT_TRUE(DayEnd::isCalledOff({}, 50));
}

TEST(DayEndRules, SuccessPercentRoundsUpAndPagesHoldFive) {
  struct Case {
    std::vector<bool> log;
    int percent;
  };
  // One success in three is 33.3 percent and shows as 34; five in seven, 71.4, show as 72. An
  // empty log gives 0 instead of dividing by zero.
  const Case cases[] = {{{}, 0},
                        {{false, false}, 0},
                        {{true, false, false}, 34},
                        {{true, true, false}, 67},
                        {{true, true, true, true, true, false, false}, 72},
                        {{true}, 100}};
  for (const auto& c : cases) EXPECT_EQ(DayEnd::successPercent(c.log), c.percent) << c.log.size();
  // A started page counts as a whole one, so 5 offers fit on one page and 6 need two; no offers
  // means no pages.
  const std::pair<std::size_t, int> pages[] = {{0, 0}, {1, 1}, {5, 1}, {6, 2}, {7, 2}, {10, 2}, {11, 3}};
  for (auto [offers, limit] : pages) EXPECT_EQ(DayEnd::pageLimit(offers), limit) << offers;
}
