/*
 * Works out, from the reputation alone or with a table, the fixer's price and the press chance
 * with its colour; nothing is kept between calls.
 */
#include "wairo/WairoRules.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/TextColor.h"
#include "data/SeikouritsuMastaType.h"
#include "platform/core/log.h"

double WairoRules::factor(int credit) {
  if (credit >= 80) return 0.35;
  if (credit >= 50) return 0.6;
  return 1;
}

std::int64_t WairoRules::cost(std::int64_t base, int credit) {
  // A base of 1001 at credit 50 gives 600.6, so 600 is charged.
  return static_cast<std::int64_t>(std::floor(static_cast<double>(base) * factor(credit)));
}

const char* WairoRules::chanceColor(int percent) {
  if (percent >= 30) return TextColor::RED;
  if (percent >= 10) return TextColor::ORANGE;
  if (percent >= 5) return TextColor::YELLOW;
  return TextColor::WHITE;
}

int WairoRules::pressChance(const std::vector<std::shared_ptr<SeikouritsuMastaType>>& rows, int credit) {
  // Tested first because the clamp below needs a last row of at least 0.
  if (rows.empty()) {
    platform::logWarn("the success-rate table is empty: no press chance to show");
    return 0;
  }
  // Credit 30 reads row 70; credit 120 gives -20 and falls back to row 0.
  const long row = 100L - credit;
  const long last = static_cast<long>(rows.size()) - 1;
  const long used = std::clamp(row, 0L, last);
  if (used != row)
    platform::logWarn("press chance row " + std::to_string(row) + " is outside the table; row " +
                      std::to_string(used) + " is shown");
  const auto& r = rows[static_cast<std::size_t>(used)];
  return r ? r->getBossyuHasseiritsu() : 0;
}
