#include "day/ClaimSettlement.h"

#include <algorithm>
#include <limits>

#include "app/Main.h"
#include "data/Savedata.h"
#include "day/AnteData.h"

ClaimSettlement::Outcome ClaimSettlement::settle(const AnteData* anteData, bool battleResult, Savedata& savedata,
                                                 double& money, std::int32_t& today_coinValue, int& sinyou) {
  Outcome out;
  if (!anteData) return out;
  out.settled = true;
  out.won = battleResult;
  if (battleResult) {
    out.money = anteData->reward;
    auto m = static_cast<double>(out.money);
    savedata.setMoney(savedata.getMoney() + m);
    money = std::clamp(money + m, 0.0, Main::INFINITY_MONEY);
    // The day's sum is 32-bit; a huge stake saturates it rather than wrapping.
    std::int64_t sum = std::int64_t{today_coinValue} + out.money;
    today_coinValue = static_cast<std::int32_t>(std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max()));
    out.henka = anteData->penalty;
  } else {
    out.henka = -anteData->penalty;
  }
  sinyou = std::clamp(sinyou + out.henka, 0, Savedata::SINYOU_LIMIT);
  return out;
}
