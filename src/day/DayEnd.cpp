/*
 * Holds the closing arithmetic and the writing of a finished day into the saved state. The
 * functions keep no state of their own: DayFlow passes in figures from its ledger, and only save()
 * changes anything, namely the Savedata it is given.
 */
#include "day/DayEnd.h"

#include <algorithm>
#include <cmath>

int DayEnd::pressRate(const Judgement::RateTable& table, int sinyou) {
  // Rows run from the highest reputation down: the limit itself is row 0, one point less is row 1.
  // Clamping comes first because a negative difference would wrap to a huge index.
  auto row = static_cast<std::size_t>(Savedata::SINYOU_LIMIT - Judgement::clampSinyou(sinyou));
  return row < table.size() && table[row] ? table[row]->getBossyuHasseiritsu() : 0;
}

bool DayEnd::isCalledOff(const Judgement::RateTable& table, int sinyou) { return pressRate(table, sinyou) <= 0; }

// With a rate of 5, r from 1 to 4 draws the visit and 5 does not.
bool DayEnd::drawsPress(const Judgement::RateTable& table, int sinyou, std::int64_t r, std::int64_t days) {
  return r < pressRate(table, sinyou) && days > 7;
}

DayEnd::Confiscation DayEnd::confiscate(double money, std::int64_t today_sellValue) {
  Confiscation c;
  // The sales were added to the running money the same day; never below 0.
  c.before = std::max(0.0, money - static_cast<double>(today_sellValue));
  // The part taken is rounded down, so 10 loses 2 and leaves 8.
  c.after = c.before - std::floor(c.before / 4);
  return c;
}

bool DayEnd::save(Savedata& sd, const Closing& day) {
  sd.credit = Judgement::clampSinyou(day.sinyou);
  sd.setMoney(std::floor(day.money));
  sd.days += 1;
  sd.weekly_norma_cnt += day.keiyaku_cnt;
  sd.atm_tapCnt = day.atmExp;
  sd.atmLv = day.atmLv;
  // Tested after the day count has moved on: closing day 6 makes it 7 and sets the flag.
  if (sd.days % 7 == 0) sd.bonusFlg = 1;
  if (day.keiyakuLog && day.seikouLog && day.buyerLog) {
    // The three logs are matched by index, so the shortest one bounds the loop.
    std::size_t n = std::min({day.keiyakuLog->size(), day.seikouLog->size(), day.buyerLog->size()});
    for (std::size_t i = 0; i < n; ++i) {
      const auto& b = (*day.keiyakuLog)[i];
      const auto& c = (*day.buyerLog)[i];
      if ((*day.seikouLog)[i] && b && c) sd.setSellLog(c->getDataIndex(), b->getAreaNo(), b->getIndex());
    }
  }
  // Cleared before the store is written, so that the cleared state is what gets saved.
  sd.shopdata_clear();
  return sd._save();
}

int DayEnd::successPercent(const std::vector<bool>& seikouLog) {
  if (seikouLog.empty()) return 0;
  auto ok = static_cast<std::int64_t>(std::count(seikouLog.begin(), seikouLog.end(), true));
  auto n = static_cast<std::int64_t>(seikouLog.size());
  // Adding n - 1 rounds up: 1 of 3 gives 102 / 3 = 34.
  return static_cast<int>((100 * ok + n - 1) / n);
}

int DayEnd::pageLimit(std::size_t offers) { return static_cast<int>((offers + 4) / 5); }
