#pragma once
// The stake of one claim, fixed when the claimer reaches the counter: the
// money a won shell game brings (the day's multiplier already in it) and the
// reputation it moves either way.
#include <cstdint>
#include <memory>

class BukkenData;

class AnteData {
 public:
  static constexpr std::int32_t PENALTY = 25;

  AnteData(std::int64_t reward, std::int32_t penalty) : reward(reward), penalty(penalty) {}

  // 5 x the property's sell value.
  static std::int64_t getBattleReward(const BukkenData& bukkendata);
  // The stake of a claim about that property on a day of that multiplier;
  // nullptr without a property (a claimer always carries one).
  static std::shared_ptr<AnteData> forClaim(const std::shared_ptr<BukkenData>& claimBukken, double toDayBairitsu);

  // 64-bit: five times a top property's value at 3x does not fit 32 bits.
  const std::int64_t reward;
  const std::int32_t penalty;
};
