/*
 * Turns a count into three multipliers: 14 gives 1, 1, 2 and 15 gives 1, 2, 3.
 */
#include "bonus/BonusTable.h"

#include "common/Utility.h"

std::vector<int> BonusTable::forCount(std::int64_t cnt) {
  if (cnt >= 25) return {2, 2, 3};
  if (cnt >= 15) return {1, 2, 3};
  return {1, 1, 2};
}

std::vector<int> BonusTable::shuffled(std::int64_t cnt) { return Utility::shuffle(forCount(cnt)); }
