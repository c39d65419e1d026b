#pragma once
// Measurements shared by the tests that look at rendered or generated samples.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "voice.h"

namespace soundgen::testing {

inline float peakOf(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
  float p = 0;
  for (size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::abs(s[i]));
  return p;
}

// The jump from the last sample to the first one played again (at `from`),
// set against the steepest step in the 10 ms on either side of the seam.
inline void expectSeamless(const std::vector<float>& s, size_t from) {
  const size_t span = kRate / 100;
  ASSERT_GT(s.size(), from + 2 * span);
  float steepest = 0;
  for (size_t i = 0; i + 1 < span; ++i) {
    steepest = std::max(steepest, std::abs(s[from + i + 1] - s[from + i]));
    steepest = std::max(steepest, std::abs(s[s.size() - 1 - i] - s[s.size() - 2 - i]));
  }
  EXPECT_LE(std::abs(s[from] - s.back()), 1.5f * steepest + 0.002f) << "click at the loop seam";
}

}  // namespace soundgen::testing
