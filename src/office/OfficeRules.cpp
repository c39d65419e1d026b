/*
 * Decides from the save data whether an office is unlocked, owned or affordable, and carries out
 * the deal. cell() gathers these answers for drawing, while buyOrMove() changes the money,
 * ownership and current office.
 */
#include "office/OfficeRules.h"

#include "data/OfficeMastaType.h"
#include "data/Savedata.h"

bool OfficeRules::isUnlocked(int debtStep, const OfficeMastaType& office) { return debtStep >= office.getKaihouLv(); }

// A missing flag list or an out-of-range number counts as not bought.
bool OfficeRules::isBought(const Savedata& sd, int officeNo) {
  auto flags = sd.getBoughtOfficeData();
  return flags && officeNo >= 0 && static_cast<std::size_t>(officeNo) < flags->size() &&
         (*flags)[static_cast<std::size_t>(officeNo)].toInt() >= 1;
}

std::int64_t OfficeRules::stillToRepay(Savedata& sd, const OfficeMastaType& office) {
  // With a default debt of 1000, an unlock amount of 300 and 900 remaining, this gives 900 - 700 =
  // 200.
  return sd.getNokoriHensaigaku(sd.getDebtStep()) - (Savedata::DEFAULT_DEBT - office.getKaihouDebt());
}

OfficeRules::Cell OfficeRules::cell(Savedata& sd, const OfficeMastaType& office) {
  Cell c;
  c.officeNo = office.getIndex();
  c.unlocked = isUnlocked(sd.getDebtStep(), office);
  c.name = c.unlocked ? office.getOfficeName() : LOCKED_NAME;
  c.stillToRepay = stillToRepay(sd, office);
  c.bought = isBought(sd, c.officeNo);
  c.current = sd.stageNo == c.officeNo;
  return c;
}

OfficeRules::Deal OfficeRules::buyOrMove(Savedata& sd, const OfficeMastaType& office) {
  int n = office.getIndex();
  // Ownership is tested before money, so a move costs nothing.
  if (isBought(sd, n)) {
    sd.stageNo = n;
    sd._save();
    return Deal::Moved;
  }
  if (sd.getMoney() < static_cast<double>(office.getCost())) return Deal::Refused;
  sd.setMoney(sd.getMoney() - static_cast<double>(office.getCost()));
  sd.setBoughtOffice(n);
  sd.stageNo = n;
  sd._save();
  return Deal::Bought;
}
