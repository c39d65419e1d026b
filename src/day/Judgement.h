#pragma once
// The counter's rules: the chance of each offer, the roll against it, what
// the outcome does to the reputation and the price the customer pays.
#include <cstdint>
#include <memory>
#include <vector>

#include "data/BukkenData.h"
#include "data/Savedata.h"
#include "data/SeikouritsuMastaType.h"

class Judgement {
 public:
  using RateTable = std::vector<std::shared_ptr<SeikouritsuMastaType>>;

  // Outcomes of an offer.
  static constexpr int DUST = 0;        // thrown out
  static constexpr int TRIPLE_NG = 1;   // a 3x offer refused
  static constexpr int DOUBLE_NG = 2;   // a 2x offer refused
  static constexpr int TRIPLE_OK = 3;   // a 3x contract
  static constexpr int DOUBLE_OK = 4;   // a 2x contract
  static constexpr int NORMAL_OK = 5;   // a 1x contract

  // The rate of button 1, 2 or 3 at this reputation: the table's percentage
  // times the customer's correction factor, rounded down, at most 100.
  // 0 for any other button or a missing row.
  static int getSeikouritsu(const RateTable& table, int sinyou, int btnNo, double hoseichi);
  // r is the roll, 1..100. The 1x offer stands whatever its rate.
  static int getPattern(int btnNo, int r, int rate);
  static bool isSuccess(int pattern) { return pattern >= TRIPLE_OK; }
  static int getSinyouHenka(int pattern);
  // The figure's emotion clip number (0: none, the customer flies out).
  static int getEmotion(int pattern);
  // The multiplier the offer was made at.
  static int getBairitsu(int pattern);
  static std::int64_t getPrice(const BukkenData& bukken, int bairitsu, double toDayBairitsu);
  // What a judged offer brings: 0 for a refusal or a throw-out.
  static std::int64_t getUriage(const BukkenData& bukken, int pattern, double toDayBairitsu);
  static int clampSinyou(int sinyou);

  // One unit of the kind goes; a kind at 0 leaves both lists. The kind is
  // found by identity. False when it is not held.
  static bool takeOneStock(Savedata::BukkenList& have, Savedata::StockList& stock, const BukkenData* kind);
};
