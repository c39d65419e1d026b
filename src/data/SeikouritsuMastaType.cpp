/*
 * Reads one reputation's four rates from cells 0 to 3 of its row, in that order.
 */
#include "data/SeikouritsuMastaType.h"

SeikouritsuMastaType::SeikouritsuMastaType(const MasterRow& cells)
    : _normal(static_cast<int>(MasterText::cellInt(cells, 0))),
      _double(static_cast<int>(MasterText::cellInt(cells, 1))),
      _triple(static_cast<int>(MasterText::cellInt(cells, 2))),
      _hassei(static_cast<int>(MasterText::cellInt(cells, 3))) {}
