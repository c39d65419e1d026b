/*
 * Reads a debt step from four cells; the installment keeps 64 bits, the levels become int.
 */
#include "data/DebtMasta.h"

DebtMasta::DebtMasta(const MasterRow& cells)
    : pay_value(MasterText::cellInt(cells, 0)),
      maxOfficeLv(static_cast<int>(MasterText::cellInt(cells, 1))),
      lowKaihouLv(static_cast<int>(MasterText::cellInt(cells, 2))),
      highKaihouLv(static_cast<int>(MasterText::cellInt(cells, 3))) {}
