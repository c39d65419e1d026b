#pragma once
// The fixer's price and the press-visit chance the bribe screen shows.
#include <cstdint>
#include <memory>
#include <vector>

class SeikouritsuMastaType;

class WairoRules {
 public:
  // A worse reputation pays the whole base; a fair one a discount.
  static double factor(int credit);
  // floor(base × factor), in double as the price always was.
  static std::int64_t cost(std::int64_t base, int credit);
  // The font colour of the press chance: white, yellow from 5, orange from 10, red from 30.
  static const char* chanceColor(int percent);
  // The day's press-visit percent for the reputation: row 100 − credit. A
  // reputation outside 0..100 or a short table is clamped to a real row and
  // logged; an empty table gives 0.
  static int pressChance(const std::vector<std::shared_ptr<SeikouritsuMastaType>>& rows, int credit);
};
