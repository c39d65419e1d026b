/*
 * Builds small catalogues from made-up master rows and checks how they are sorted into tabs, how
 * completion is counted and how ownership states are looked up. Tabs 1, 2 and 3 hold the genres
 * 住居, 施設 and 土地. In the ownership table, indexed by area and then index, 0 is not owned, 1 is new
 * and 2 is already seen.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/BukkenData.h"
#include "zukan/ZukanCatalog.h"

namespace {
// The name spells out area and index, as in "a1i2", so a wrong order shows up readably in a failed
// comparison.
std::shared_ptr<BukkenData> row(int area, int index, int rarity, const std::string& genre) {
  return std::make_shared<BukkenData>(MasterRow{std::to_string(area), "町", std::to_string(rarity),
                                                std::string("a").append(std::to_string(area)).append("i").append(std::to_string(index)), "10", "5",
                                                std::to_string(index), "d", "1", genre, "x"});
}
std::vector<std::string> names(const ZukanCatalog::Entries& e) {
  std::vector<std::string> n;
  for (const auto& b : e) n.push_back(b->getBukkenName());
  return n;
}
}  // namespace

TEST(ZukanCatalog, TabsRunByRarityThenFromTheLastAreaBack) {
  ZukanCatalog c({row(1, 1, 1, "住居"), row(1, 2, 2, "住居"), row(1, 3, 1, "施設"), row(1, 4, 1, "住居"),
                  row(2, 1, 2, "住居"), row(2, 2, 1, "住居"), row(2, 3, 6, "土地"), row(2, 4, 1, "倉庫")});
  // Rarity 1 comes first, and within one rarity the input order is reversed: a2i2, a1i4, a1i1,
  // then a2i1 and a1i2 of rarity 2.
  EXPECT_EQ(names(c.genreBukkenData(1)), (std::vector<std::string>{"a2i2", "a1i4", "a1i1", "a2i1", "a1i2"}));
  EXPECT_EQ(names(c.genreBukkenData(2)), (std::vector<std::string>{"a1i3"}));
  EXPECT_EQ(names(c.genreBukkenData(3)), (std::vector<std::string>{"a2i3"}));
  EXPECT_TRUE(c.genreBukkenData(0).empty());
  EXPECT_TRUE(c.genreBukkenData(4).empty());
  EXPECT_EQ(c.MAX_LENGTH(), 5u);
  EXPECT_EQ(c.size(), 7u);  // the unknown genre is left out
}

TEST(ZukanCatalog, CompletionOverBookStates) {
  ZukanCatalog::Entries source;
  for (int a = 1; a <= 8; ++a)
    for (int i = 1; i <= 10; ++i) source.push_back(row(a, i, 1 + i % 6, i % 2 ? "住居" : "土地"));
  // Growing to 100 appends twenty null pointers, so the size check that follows also proves that
  // nulls are skipped.
  source.resize(100 - 20 + 20);  // 80 rows
  ZukanCatalog c(source);
  ASSERT_EQ(c.size(), 80u);
  struct Case {
    int owned;
    int newOnes;
    int percent;
  };
  // Percentages are floored: 1 of 80 is 1.25 and gives 1, 79 of 80 is 98.75 and gives 98. New and
  // seen entries count alike.
  for (const auto& k : {Case{0, 0, 0}, Case{1, 0, 1}, Case{40, 5, 50}, Case{79, 0, 98}, Case{80, 80, 100}}) {
    Savedata::ZukanTable t{};
    int n = 0;
    for (std::size_t a = 1; a <= 8 && n < k.owned; ++a)
      for (std::size_t i = 1; i <= 10 && n < k.owned; ++i, ++n) t[a][i] = n < k.newOnes ? 1 : 2;
    // Area 0 and indices past 10 never count.
    t[0][1] = 2;
    t[1][11] = 2;
    EXPECT_EQ(c.completion(t), k.percent) << k.owned;
  }
}

TEST(ZukanCatalog, DivisionFirstFloorsTwentyNineOfAHundredToTwentyEight) {
  ZukanCatalog::Entries source;
  for (int a = 1; a <= 8; ++a)
    for (int i = 1; i <= 13; ++i) source.push_back(row(a, i, 1, "住居"));
  source.resize(100);
  ZukanCatalog c(source);
  Savedata::ZukanTable t{};
  int n = 0;
  for (std::size_t a = 1; a <= 8; ++a)
    for (std::size_t i = 1; i <= 10 && n < 29; ++i, ++n) t[a][i] = 2;
  // In doubles 29 / 100 * 100 is just under 29, so flooring yields 28. Multiplying before dividing
  // would give 29 and change what players see.
  EXPECT_EQ(c.completion(t), 28);
  // An empty catalogue reports 0 even though the table has owned cells.
  EXPECT_EQ(ZukanCatalog({}).completion(t), 0);
}

TEST(ZukanCatalog, TabMarksAndStatesReadOnlyRealCells) {
  ZukanCatalog c({row(1, 1, 1, "住居"), row(1, 2, 1, "施設"), row(9, 1, 1, "土地"), row(1, 25, 1, "土地")});
  Savedata::ZukanTable t{};
  t[1][1] = 2;
  t[1][2] = 1;
  EXPECT_FALSE(c.tabHasNew(1, t));
  EXPECT_TRUE(c.tabHasNew(2, t));
  EXPECT_FALSE(c.tabHasNew(3, t));
  // Area 9, index 25 and index -1 have no cell in the table, so they must read as not owned
  // instead of indexing outside it.
  EXPECT_EQ(ZukanCatalog::state(t, *row(9, 1, 1, "土地")), 0);
  EXPECT_EQ(ZukanCatalog::state(t, *row(1, 25, 1, "土地")), 0);
  EXPECT_EQ(ZukanCatalog::state(t, *row(1, -1, 1, "土地")), 0);
}
