// The day's offer: which tier positions each area's two items come from,
// with the collision redraws, the one-in-three double draw of an open high
// tier and the order by buy value, over scripted randomness.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/Pro.h"
#include "market/ShopOfferDraw.h"

namespace {
// Area 1 with ten rows: row k (1-based) costs the buy value given.
std::shared_ptr<Pro> areaTables(const std::vector<int>& buy) {
  std::string rows;
  for (std::size_t k = 0; k < buy.size(); ++k)
    rows += "1,区1,1,物件" + std::to_string(k + 1) + "," + std::to_string(buy[k]) + ",10," + std::to_string(k + 1) +
            ",説明,3,住居,傷\r";
  return std::make_shared<Pro>(std::map<std::string, std::string>{{"bukkenMasta", rows}});
}

// The shuffles hand out the scripted tables in turn (LOW first, then HIGH);
// taking pops the last entry.
ShopOfferDraw::Dice script(std::vector<std::vector<int>> tables, int roll, int* rolls) {
  auto queue = std::make_shared<std::vector<std::vector<int>>>(std::move(tables));
  return {[queue](const std::vector<int>& t) {
            if (queue->empty()) return t;
            auto next = queue->front();
            queue->erase(queue->begin());
            return next;
          },
          [roll, rolls](std::int64_t, std::int64_t) {
            ++*rolls;
            return static_cast<std::int64_t>(roll);
          }};
}
}  // namespace

TEST(ShopOfferDraw, TiersAreTheFirstAndLastFiveRows) {
  auto pro = areaTables({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  auto tiers = ShopOfferDraw::splitTiers(pro->getAreaBukkenMasta(1));
  ASSERT_EQ(tiers.low.size(), 5u);
  ASSERT_EQ(tiers.high.size(), 5u);
  EXPECT_EQ(tiers.low.front()->getIndex(), 1);
  EXPECT_EQ(tiers.high.front()->getIndex(), 6);
}

TEST(ShopOfferDraw, DrawTableCases) {
  // Rising prices, so the display order is the index order.
  auto pro = areaTables({10, 20, 30, 40, 50, 60, 70, 80, 90, 100});
  auto tiers = ShopOfferDraw::splitTiers(pro->getAreaBukkenMasta(1));
  struct Case {
    const char* what;
    bool highOpen;
    std::vector<int> low, high;
    int roll;
    std::vector<int> indexes;  // the two items' row indexes, in display order
    int rolls;
  };
  const Case cases[] = {
      {"closed: two low rows", false, {0, 2}, {0, 4}, 1, {3, 5}, 0},
      {"closed: b redrawn from HIGH while it equals a", false, {0, 1}, {0, 3, 1, 1}, 1, {2, 4}, 0},
      {"open, no double: one low, one high, even on equal positions", true, {0, 2}, {0, 2}, 2, {3, 8}, 1},
      {"open, no double (3)", true, {4, 1}, {4, 3}, 3, {2, 9}, 1},
      {"open, double: two high rows", true, {0, 0}, {0, 2}, 1, {6, 8}, 1},
      {"open, double: a redrawn from HIGH while it equals b", true, {0, 2}, {0, 4, 2, 2}, 1, {8, 10}, 1},
  };
  for (const auto& c : cases) {
    int rolls = 0;
    auto pair = ShopOfferDraw::drawArea(tiers, c.highOpen, script({c.low, c.high}, c.roll, &rolls));
    ASSERT_EQ(pair.size(), 2u) << c.what;
    EXPECT_EQ((std::vector<int>{pair[0]->getIndex(), pair[1]->getIndex()}), c.indexes) << c.what;
    EXPECT_EQ(rolls, c.rolls) << c.what;
  }
}

TEST(ShopOfferDraw, CheaperFirstAndOnATieTheSecondDrawnFirst) {
  auto pro = areaTables({50, 40, 30, 30, 10, 60, 70, 80, 90, 100});
  auto tiers = ShopOfferDraw::splitTiers(pro->getAreaBukkenMasta(1));
  int rolls = 0;
  // A = low[0] (50), B = low[1] (40): B is cheaper.
  auto pair = ShopOfferDraw::drawArea(tiers, false, script({{0}, {1}}, 1, &rolls));
  EXPECT_EQ(pair[0]->getIndex(), 2);
  EXPECT_EQ(pair[1]->getIndex(), 1);
  // A = low[2], B = low[3], both 30: B first.
  pair = ShopOfferDraw::drawArea(tiers, false, script({{2}, {3}}, 1, &rolls));
  EXPECT_EQ(pair[0]->getIndex(), 4);
  EXPECT_EQ(pair[1]->getIndex(), 3);
}

TEST(ShopOfferDraw, TheGameDiceAlwaysGiveTwoDifferentRowsWhereRequired) {
  Pro pro;
  auto dice = ShopOfferDraw::gameDice();
  for (int area = 1; area <= 8; ++area) {
    auto tiers = ShopOfferDraw::splitTiers(pro.getAreaBukkenMasta(area));
    for (int i = 0; i < 200; ++i) {
      auto closed = ShopOfferDraw::drawArea(tiers, false, dice);
      ASSERT_EQ(closed.size(), 2u);
      EXPECT_NE(closed[0]->getIndex(), closed[1]->getIndex());
      EXPECT_LE(closed[0]->getBuyValue(), closed[1]->getBuyValue());
      EXPECT_LE(closed[1]->getIndex(), 5) << "a closed high tier offers low rows only";
      auto open = ShopOfferDraw::drawArea(tiers, true, dice);
      ASSERT_EQ(open.size(), 2u);
      EXPECT_GE(std::max(open[0]->getIndex(), open[1]->getIndex()), 6) << "an open high tier offers a high row";
      EXPECT_NE(open[0]->getIndex(), open[1]->getIndex());
    }
  }
}

TEST(ShopOfferDraw, AShortTierIsClampedNotOverrun) {
  auto pro = areaTables({10, 20, 30, 40, 50, 60, 70});  // a low tier of two rows
  auto tiers = ShopOfferDraw::splitTiers(pro->getAreaBukkenMasta(1));
  int rolls = 0;
  auto pair = ShopOfferDraw::drawArea(tiers, false, script({{4}, {3}}, 1, &rolls));
  ASSERT_EQ(pair.size(), 2u);
  EXPECT_EQ(pair[0]->getIndex(), 2);
  EXPECT_EQ(pair[1]->getIndex(), 2);
  EXPECT_TRUE(ShopOfferDraw::drawArea({}, false, script({{0}, {1}}, 1, &rolls)).empty());
}
