/*
 * Prices a claim from the property's sell value and the day's multiplier.
 */
#include "day/AnteData.h"

#include <cmath>

#include "common/ProgrammingError.h"
#include "data/BukkenData.h"

std::int64_t AnteData::getBattleReward(const BukkenData& bukkendata) { return 5 * bukkendata.getSellValue(); }

std::shared_ptr<AnteData> AnteData::forClaim(const std::shared_ptr<BukkenData>& claimBukken, double toDayBairitsu) {
  if (!claimBukken) {
    programmingError("怒っているのに理由となる物件がない！");
    return nullptr;
  }
  // The fraction is dropped after multiplying: a sell value of 101 at 1.5 gives 505 x 1.5 = 757.5,
  // so 757.
  auto reward = static_cast<std::int64_t>(std::floor(static_cast<double>(getBattleReward(*claimBukken)) * toDayBairitsu));
  return std::make_shared<AnteData>(reward, PENALTY);
}
