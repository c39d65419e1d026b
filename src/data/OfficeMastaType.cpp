/*
 * Reads an office from its row and adds up the repayments that lead to its unlocking.
 */
#include "data/OfficeMastaType.h"

OfficeMastaType::OfficeMastaType(const MasterRow& cells,
                                 const std::vector<std::shared_ptr<DebtMasta>>& debtRows)
    : idx(static_cast<int>(MasterText::cellInt(cells, 0))),
      areaName(MasterText::cellText(cells, 1)),
      imageNo(static_cast<int>(MasterText::cellInt(cells, 2))),
      kaihouStepLv(static_cast<int>(MasterText::cellInt(cells, 3))),
      officeName(MasterText::cellText(cells, 4)),
      officeDetail(MasterText::cellText(cells, 5)),
      cost(MasterText::cellInt(cells, 6)) {
  // Step 3 sums rows 0 to 3. A negative step sums nothing, and one past the table sums the rows
  // there are.
  for (int s = 0; s <= kaihouStepLv && s < static_cast<int>(debtRows.size()); ++s) {
    kaihouDebt += debtRows[static_cast<std::size_t>(s)]->getPayValue();
  }
}
