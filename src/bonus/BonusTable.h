#pragma once
// The three boxes' multipliers, chosen by the contracts counted since the
// last weekly bonus: a busier week fills the boxes with bigger presents.
#include <cstdint>
#include <vector>

class BonusTable {
 public:
  static std::vector<int> forCount(std::int64_t weekly_norma_cnt);
  // The table for the count in random order; box i holds entry i - 1.
  static std::vector<int> shuffled(std::int64_t weekly_norma_cnt);
};
