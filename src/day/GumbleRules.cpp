/*
 * Draws cup arrangements by rejection and turns counts and times into pace and text.
 */
#include "day/GumbleRules.h"

#include <cstdio>
#include <vector>

#include "common/Utility.h"
#include "data/Savedata.h"

std::array<int, 3> GumbleRules::drawArrangement(const std::array<int, 3>& present) {
  const std::vector<int> spots = {0, 1, 2};
  for (;;) {
    auto order = Utility::shuffle(spots);
    int stay = 0;
    for (std::size_t k = 0; k < 3; ++k) stay += order[k] == present[k] ? 1 : 0;
    // The unchanged order scores 3 and is redrawn; a two-cup swap scores 1, a full rotation 0.
    if (stay <= 1) return {order[0], order[1], order[2]};
  }
}

double GumbleRules::swapSeconds(int n) {
  if (n <= 15) return 7.0 / 24;
  if (n <= 23) return 6.0 / 24;
  return 4.0 / 24;
}

std::string GumbleRules::countdownText(std::int64_t elapsedMs) {
  if (elapsedMs >= Savedata::MIYABURU_CT_MS) return "使用できます";
  // Fractions are cut: 61500 ms left gives s = 61 and shows 1:01.
  std::int64_t s = (Savedata::MIYABURU_CT_MS - elapsedMs) / 1000;
  char sec[8];
  std::snprintf(sec, sizeof sec, "%02d", static_cast<int>(s % 60));
  return "あと" + std::to_string(s / 60) + ":" + sec + "で使用可能";
}
