#pragma once
// The market's offer of the day: two properties for each of the eight
// areas, drawn from tier positions weighted towards the cheaper rows.
#include <cstdint>
#include <functional>
#include <vector>

#include "data/Savedata.h"

class ShopOfferDraw {
 public:
  // The tier positions (0-based within a tier of five rows) and their weights.
  static const std::vector<int>& LOW();
  static const std::vector<int>& HIGH();

  // Where the randomness comes from: the game's shared source, or a test's script.
  struct Dice {
    std::function<std::vector<int>(const std::vector<int>&)> shuffle;
    // A whole number from min to max, both included.
    std::function<std::int64_t(std::int64_t, std::int64_t)> random;
  };
  static Dice gameDice();

  struct Tiers {
    Savedata::BukkenList low, high;
  };
  // The last five rows are the high tier, the rest the low one.
  static Tiers splitTiers(const Savedata::BukkenList& rows);

  // One area's two items in display order (cheaper first; on a tie the second drawn first).
  static Savedata::BukkenList drawArea(const Tiers& tiers, bool highOpen, const Dice& dice);

  // Index = area 1..8 (0 and 9 stay empty).
  static Savedata::ShopOffer createShopData(Pro& pro, const Savedata& savedata, const Dice& dice);
};
