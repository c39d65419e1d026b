/*
 * Builds one machine level from the first three cells of its row.
 */
#include "data/AtmMastaType.h"

AtmMastaType::AtmMastaType(const MasterRow& cells)
    : lv(static_cast<int>(MasterText::cellInt(cells, 0))),
      mustCnt(static_cast<int>(MasterText::cellInt(cells, 1))),
      myValue(MasterText::cellInt(cells, 2)) {}
