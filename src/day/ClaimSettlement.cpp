/*
 * Applies a fought-out claim to the saved money, the day's money, the collected sum and the
 * reputation, and returns the changes for display. Without a stake nothing is touched and settled
 * stays false.
 */
#include "day/ClaimSettlement.h"

#include <algorithm>
#include <limits>

#include "app/Main.h"
#include "data/Savedata.h"
#include "day/AnteData.h"

ClaimSettlement::Outcome ClaimSettlement::settle(const AnteData* anteData, bool battleResult, Savedata& savedata,
                                                 double& money, std::int64_t& today_coinValue, int& sinyou) {
  Outcome out;
  if (!anteData) return out;
  out.settled = true;
  out.won = battleResult;
  if (battleResult) {
    out.money = anteData->reward;
    auto m = static_cast<double>(out.money);
    savedata.setMoney(savedata.getMoney() + m);
    money = std::clamp(money + m, 0.0, Main::INFINITY_MONEY);
    // A sum near the top saturates rather than wrapping.
    today_coinValue = out.money > std::numeric_limits<std::int64_t>::max() - today_coinValue
                          ? std::numeric_limits<std::int64_t>::max()
                          : today_coinValue + out.money;
    out.henka = anteData->penalty;
  } else {
    out.henka = -anteData->penalty;
  }
  // Only the reputation itself is clamped: with a limit of 100, winning 10 at 95 gives 100, while
  // henka still reports 10.
  sinyou = std::clamp(sinyou + out.henka, 0, Savedata::SINYOU_LIMIT);
  return out;
}
