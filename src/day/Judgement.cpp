/*
 * Works out a sale from a reputation and a chosen button: the chance of success, the outcome
 * pattern, and from that pattern the reputation change, emotion, multiplier and proceeds. The
 * functions keep no state; takeOneStock alone changes the lists it is given.
 */
#include "day/Judgement.h"

#include <algorithm>
#include <cmath>

int Judgement::getSeikouritsu(const RateTable& table, int sinyou, int btnNo, double hoseichi) {
  // The table starts at the highest reputation: SINYOU_LIMIT reads row 0, and zero reads row
  // SINYOU_LIMIT.
  auto row = static_cast<std::size_t>(Savedata::SINYOU_LIMIT - clampSinyou(sinyou));
  if (row >= table.size() || !table[row]) return 0;
  const auto& r = *table[row];
  int base = btnNo == 1 ? r.getNormalSeikouritsu()
             : btnNo == 2 ? r.getDoubleSeikouritsu()
             : btnNo == 3 ? r.getTripleSeikouritsu()
                          : 0;
  // A base of 45 with a factor of 1.5 gives 67.5 and so 67; 80 with 1.5 gives 120 and is capped at
  // 100.
  double v = std::floor(base * hoseichi);
  if (!(v > 0)) return 0;
  return v >= 100 ? 100 : static_cast<int>(v);
}

int Judgement::getPattern(int btnNo, int r, int rate) {
  switch (btnNo) {
    case 1: return NORMAL_OK;
    // An equal roll succeeds: with a rate of 30, 30 passes and 31 fails.
    case 2: return r <= rate ? DOUBLE_OK : DOUBLE_NG;
    case 3: return r <= rate ? TRIPLE_OK : TRIPLE_NG;
    default: return DUST;
  }
}

int Judgement::getSinyouHenka(int pattern) {
  switch (pattern) {
    case NORMAL_OK: return 4;
    case DOUBLE_OK: return -4;
    case DOUBLE_NG: return -10;
    case TRIPLE_OK: return -7;
    case TRIPLE_NG: return -20;
    default: return 0;
  }
}

int Judgement::getEmotion(int pattern) {
  switch (pattern) {
    case TRIPLE_NG: return 1;
    case DOUBLE_NG: return 2;
    case TRIPLE_OK:
    case DOUBLE_OK: return 4;
    case NORMAL_OK: return 5;
    default: return 0;
  }
}

// Depends on what was asked, not on whether it worked; getUriage is what turns a failure into 0.
int Judgement::getBairitsu(int pattern) {
  switch (pattern) {
    case DOUBLE_NG:
    case DOUBLE_OK: return 2;
    case TRIPLE_NG:
    case TRIPLE_OK: return 3;
    default: return 1;
  }
}

std::int64_t Judgement::getPrice(const BukkenData& bukken, int bairitsu, double toDayBairitsu) {
  return bukken.getSellValue() * bairitsu * static_cast<std::int64_t>(toDayBairitsu);
}

std::int64_t Judgement::getUriage(const BukkenData& bukken, int pattern, double toDayBairitsu) {
  return isSuccess(pattern) ? getPrice(bukken, getBairitsu(pattern), toDayBairitsu) : 0;
}

int Judgement::clampSinyou(int sinyou) { return std::clamp(sinyou, 0, Savedata::SINYOU_LIMIT); }

bool Judgement::takeOneStock(Savedata::BukkenList& have, Savedata::StockList& stock, const BukkenData* kind) {
  // Matches the very same object, not an equal one.
  auto it = std::find_if(have.begin(), have.end(), [kind](const auto& b) { return b.get() == kind; });
  if (it == have.end()) return false;
  auto at = static_cast<std::size_t>(it - have.begin());
  if (at >= stock.size()) return false;
  // Two left becomes one and the entry stays. At zero both lists lose the same index, since
  // stock[i] must go on counting have[i].
  if (--stock[at] > 0) return true;
  have.erase(it);
  stock.erase(stock.begin() + static_cast<std::ptrdiff_t>(at));
  return true;
}
