#pragma once
// One debt step: the installment that completes it and what it unlocks.
#include <cstdint>

#include "data/MasterText.h"

class DebtMasta {
 public:
  explicit DebtMasta(const MasterRow& cells);

  std::int64_t getPayValue() const { return pay_value; }
  int getMaxOfficeLv() const { return maxOfficeLv; }
  int getLowLv() const { return lowKaihouLv; }
  int getHighLv() const { return highKaihouLv; }

 private:
  std::int64_t pay_value;
  int maxOfficeLv;
  int lowKaihouLv;
  int highKaihouLv;
};
