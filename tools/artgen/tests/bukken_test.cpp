/*
 * Tests how the property list is built from master text and the kinds file. masterRows() is
 * checked on its own first; loadProperties() is then run without a master, to pin the fallback
 * values, and with a small temporary one, to show which cells override them.
 */
#include "bukken.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace artgen {
namespace {

const std::string kKinds = std::string(KANO_SOURCE_ASSETS) + "/art/properties.json";

// Returns a reference into the caller's vector, which must outlive it. The exception makes the
// test fail when the property is absent.
const Property& find(const std::vector<Property>& all, int area, int index) {
  for (const Property& p : all) {
    if (p.area == area && p.index == index) return p;
  }
  throw std::runtime_error("missing property");
}

TEST(MasterRows, SplitsLinesAndDropsEmptyCells) {
  const auto rows = masterRows("1,a,,b\r\n\n2,,c\n");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"1", "a", "b"}));
  EXPECT_EQ(rows[1], (std::vector<std::string>{"2", "c"}));
}

TEST(Properties, WithoutAMasterFallBackToIndexRarityAndCyclingGenre) {
  const auto all = loadProperties("/nonexistent/bukkenMasta.txt", kKinds);
  ASSERT_EQ(all.size(), 80u);
  const int rarity[] = {1, 1, 2, 2, 3, 4, 4, 5, 5, 6};
  const char* genre[] = {"住居", "施設", "土地"};
  // Index 4, for example, expects rarity 2 and the genre at (4 - 1) % 3 = 0, the first one.
  for (int i = 1; i <= 10; ++i) {
    const Property& p = find(all, 3, i);
    EXPECT_EQ(p.rarity, rarity[i - 1]) << i;
    EXPECT_EQ(p.genre, genre[(i - 1) % 3]) << i;
    EXPECT_FALSE(p.kind.empty());
  }
}

TEST(Properties, MasterRowsSetGenreRarityAndTheKindFromTheName) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "artgen_bukken_test.txt";
  {
    // The inner block closes the stream, so the text is on disk before loadProperties() opens it.
    std::ofstream out(path);
    out << "area,name,rarity,header row is skipped\n"
           "1,町,6,商店街まるごと一区画,475,500,10,説明,1,土地,事故\r\n"
           "2,町,3,,,駅前の銭湯,100,50,4,説明,3,施設,事故\n"  // empty cells are dropped
           "4,町,9,範囲外のレア度,1,1,5,説明,1,住居,事故\n"
           "5,町,2,知らない分類,1,1,6,説明,1,倉庫,事故\n";
  }
  const auto all = loadProperties(path.string(), kKinds);
  std::filesystem::remove(path);
  // "店" appears in the name, but only land kinds are looked for on land.
  EXPECT_EQ(find(all, 1, 10).kind, "plot");
  EXPECT_EQ(find(all, 1, 10).rarity, 6);
  EXPECT_EQ(find(all, 2, 4).genre, "施設");
  EXPECT_EQ(find(all, 2, 4).rarity, 3);
  EXPECT_EQ(find(all, 2, 4).kind, "bathhouse");
  // Rows with a rarity or genre out of range keep the fallback.
  EXPECT_EQ(find(all, 4, 5).rarity, 3);
  // Index 6 falls back to the genre at (6 - 1) % 3 = 2, the third one.
  EXPECT_EQ(find(all, 5, 6).genre, "土地");
}

}  // namespace
}  // namespace artgen
