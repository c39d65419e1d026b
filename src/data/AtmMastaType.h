#pragma once
// One level of the office's cash machine.
#include <cstdint>

#include "data/MasterText.h"

class AtmMastaType {
 public:
  explicit AtmMastaType(const MasterRow& cells);

  int getLv() const { return lv; }
  // Taps at this level before the next one raises it; 0 on the top level.
  int getMustExp() const { return mustCnt; }
  std::int64_t getValue() const { return myValue; }

 private:
  int lv;
  int mustCnt;
  std::int64_t myValue;
};
