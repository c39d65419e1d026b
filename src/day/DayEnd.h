#pragma once
// The closing rules of a business day: whether the press visit still comes,
// what it takes, and what the day writes into the game state.
#include <cstdint>
#include <memory>
#include <vector>

#include "data/BukkenData.h"
#include "data/CharData.h"
#include "data/Savedata.h"
#include "day/Judgement.h"

class DayEnd {
 public:
  // Called off when the closing reputation's row has no press rate.
  static bool isCalledOff(const Judgement::RateTable& table, int sinyou);
  // The press visitor's daily rate in percent at this reputation (0 without a row).
  static int pressRate(const Judgement::RateTable& table, int sinyou);
  // The draw at the day's start: r (1..100) strictly below the rate, never before day 8.
  static bool drawsPress(const Judgement::RateTable& table, int sinyou, std::int64_t r, std::int64_t days);

  // The running money around the quarter taken: `before` once the day's
  // sales are given back, `after` once a quarter of that is gone.
  struct Confiscation {
    double before = 0;
    double after = 0;
  };
  static Confiscation confiscate(double money, std::int64_t today_sellValue);

  // What the day writes at closing.
  struct Closing {
    int sinyou = 0;
    double money = 0;
    std::int64_t keiyaku_cnt = 0;
    std::int64_t atmExp = 0;
    int atmLv = 1;
    const std::vector<std::shared_ptr<BukkenData>>* keiyakuLog = nullptr;
    const std::vector<bool>* seikouLog = nullptr;
    const std::vector<std::shared_ptr<CharData>>* buyerLog = nullptr;
  };
  // The day's one save: reputation, money, the next day, the week's
  // contracts, the cash machine, the bonus flag on every seventh day, the
  // day's sales into the sell logs, the shop offer dropped; then the store.
  static bool save(Savedata& savedata, const Closing& day);

  // ceil(100 x contracts / offers); 0 without offers.
  static int successPercent(const std::vector<bool>& seikouLog);
  // Pages of five rows; 0 without offers.
  static int pageLimit(std::size_t offers);
};
