/*
 * Settles one installment on the save data: both guards return before anything is changed, and
 * past them the money, the debt step and the save move together.
 */
#include "hensai/HensaiPayment.h"

#include "data/Savedata.h"
#include "common/ProgrammingError.h"

HensaiPayment::Outcome HensaiPayment::pay(Savedata& sd, std::int64_t next) {
  Outcome out;
  if (sd.getMoney() < static_cast<double>(next)) return out;
  if (next <= 0) {
    programmingError("完済しているのにインターフェースがでているぞ");
    out.result = Result::NothingDue;
    return out;
  }
  // Read before the step moves on, because the level is compared again afterwards: 2 here and 3
  // then sets newArea.
  int officeLv = sd.getOfficeUnlockLv();
  sd.setMoney(sd.getMoney() - static_cast<double>(next));
  sd.setDebtStep(sd.getDebtStep() + 1);
  out.saved = sd._save();
  out.result = Result::Paid;
  out.newArea = sd.getOfficeUnlockLv() > officeLv;
  out.cleared = sd.getNextHensaigaku() == 0;
  return out;
}
