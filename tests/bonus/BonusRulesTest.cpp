/*
 * Pins down two small rules with literal expectations: which three-value table a count selects,
 * and which three rows of a list become samples. The shuffle test draws from the shared random
 * source, seeded first so that its result can be repeated.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <memory>
#include <string>

#include "bonus/BonusTable.h"
#include "bonus/StorySamples.h"
#include "data/BukkenData.h"
#include "platform/time/random.h"

TEST(BonusTable, TableByWeeklyCount) {
  struct Case {
    std::int64_t count;
    std::vector<int> table;
  };
  // The counts straddle each boundary: 25 is the lowest to give {2, 2, 3} and 15 the lowest to
  // give {1, 2, 3}. A negative count gets the same table as 0.
  for (const auto& c : {Case{30, {2, 2, 3}}, Case{25, {2, 2, 3}}, Case{24, {1, 2, 3}}, Case{15, {1, 2, 3}},
                        Case{14, {1, 1, 2}}, Case{0, {1, 1, 2}}, Case{-3, {1, 1, 2}}})
    EXPECT_EQ(BonusTable::forCount(c.count), c.table) << c.count;
}

TEST(BonusTable, ShuffleKeepsTheTableAndReachesEveryOrder) {
  platform::sharedRandom().seed(7);
  std::set<std::vector<int>> seen;
  for (int i = 0; i < 60; ++i) {
    auto t = BonusTable::shuffled(20);
    auto sorted = t;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(sorted, (std::vector<int>{1, 2, 3}));
    seen.insert(t);
  }
  // Three different values have 3! = 6 orders, and 60 draws must meet them all.
  EXPECT_EQ(seen.size(), 6u);
}

TEST(StorySamples, LowShowsTierRowsTwoToFourAndHighSevenToNine) {
  std::vector<std::shared_ptr<BukkenData>> rows;
  for (int i = 1; i <= 10; ++i)
    rows.push_back(std::make_shared<BukkenData>(MasterRow{"3", "町", "1", std::string("p").append(std::to_string(i)), "10", "5",
                                                          std::to_string(i), "d", "1", "住居", "a"}));
  auto names = [](const auto& picked) {
    std::vector<std::string> n;
    for (const auto& b : picked) n.push_back(b ? b->getBukkenName() : "-");
    return n;
  };
  EXPECT_EQ(names(StorySamples::pick(rows, false)), (std::vector<std::string>{"p2", "p3", "p4"}));
  EXPECT_EQ(names(StorySamples::pick(rows, true)), (std::vector<std::string>{"p7", "p8", "p9"}));
  rows.resize(8);
  // High takes indexes 6, 7 and 8. With eight rows left, index 8 does not exist, so the third slot
  // is null and prints as "-".
  EXPECT_EQ(names(StorySamples::pick(rows, true)), (std::vector<std::string>{"p7", "p8", "-"}));
}
