#pragma once
// The shell game's rules that need no display: the next arrangement of the
// cups, the pace of the swaps and the hint's countdown text.
#include <array>
#include <cstdint>
#include <string>

class GumbleRules {
 public:
  // The countdown text of the hint for t ms since its last use.
  static std::string countdownText(std::int64_t elapsedMs);
  // A new arrangement (present[k]: the spot cup k stands on): uniform over
  // the five that differ from the present one.
  static std::array<int, 3> drawArrangement(const std::array<int, 3>& present);
  // Seconds of the n-th swap (1-based).
  static double swapSeconds(int n);
};
