#pragma once
// What each master table must look like: its cell count, its row count where
// the screens index it by a fixed range, its number cells and the range of
// those that feed sums. A table that strays is told in the log, one line per
// fault naming table, row and column; the game reads it on as before, with
// a number past its range clamped into it.
#include <cstdint>
#include <string>
#include <vector>

#include "data/MasterText.h"

class MasterShape {
 public:
  // The faults found, each already logged. Out-of-range numbers in `rows`
  // are rewritten to the nearest value in range.
  static std::vector<std::string> repair(const std::string& table, std::vector<MasterRow>& rows);
};
