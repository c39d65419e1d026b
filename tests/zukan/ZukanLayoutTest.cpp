/*
 * Checks where headings and cells land for a list of rarities, with 200-unit cells and a callback
 * that gives each heading's height. Coordinates are centres, so each expected y adds half of the
 * element above and half of the element below to the gaps.
 */
#include <gtest/gtest.h>

#include "zukan/ZukanLayout.h"

TEST(ZukanLayout, HeadingsAtEachRarityAndThreeCellsARow) {
  // Cells 200 tall, headings 40.
  auto p = ZukanLayout::place({1, 1, 1, 1, 3}, 200, [](int) { return 40.0; });
  // Five entries of rarities 1 and 3 give two headings: one for each change of rarity, not one for
  // each entry.
  ASSERT_EQ(p.headings.size(), 2u);
  EXPECT_EQ(p.headings[0].rarity, 1);
  EXPECT_DOUBLE_EQ(p.headings[0].y, 20 + 30);
  ASSERT_EQ(p.cells.size(), 5u);
  EXPECT_DOUBLE_EQ(p.cells[0].x, -175);
  EXPECT_DOUBLE_EQ(p.cells[1].x, -3);
  EXPECT_DOUBLE_EQ(p.cells[2].x, 170);
  EXPECT_DOUBLE_EQ(p.cells[0].y, 50 + 100 + 10);
  EXPECT_DOUBLE_EQ(p.cells[3].x, -175);
  EXPECT_DOUBLE_EQ(p.cells[3].y, 50 + 100 + 200 + 10);
  // The next rarity starts below the last row: half a cell, then the heading.
  EXPECT_EQ(p.headings[1].rarity, 3);
  EXPECT_DOUBLE_EQ(p.headings[1].y, p.cells[3].y + 100 + 20 + 30);
  EXPECT_DOUBLE_EQ(p.cells[4].x, -175);
}

TEST(ZukanLayout, ATabWithoutRarityOneStartsAtTheTopAndEmptyTabsPlaceNothing) {
  auto p = ZukanLayout::place({2, 2}, 200, [](int) { return 40.0; });
  ASSERT_EQ(p.headings.size(), 1u);
  EXPECT_DOUBLE_EQ(p.headings[0].y, 50);
  // An empty list yields no headings either, so callers need no special case for an empty tab.
  auto none = ZukanLayout::place({}, 200, [](int) { return 40.0; });
  EXPECT_TRUE(none.cells.empty());
  EXPECT_TRUE(none.headings.empty());
}
