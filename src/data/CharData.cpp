/*
 * Builds a customer from one row, cell by cell at fixed positions. In a short row the absent texts
 * become empty and the absent whole numbers 0, while the factor in the last cell has a fallback of
 * its own.
 */
#include "data/CharData.h"

#include <cmath>

namespace {
// A missing or broken factor would make every rate NaN; it means "no correction".
double correctionFactor(const MasterRow& cells) {
  // cellReal gives NaN when the cell is absent or starts with no number, and can pass infinity on;
  // both become 1.0. A factor of 0 is finite and is kept.
  double v = MasterText::cellReal(cells, 17);
  return std::isfinite(v) ? v : 1.0;
}
}  // namespace

CharData::CharData(const MasterRow& cells)
    : dataIndex(static_cast<int>(MasterText::cellInt(cells, 0))),
      _areaNo(static_cast<int>(MasterText::cellInt(cells, 1))),
      _areaName(MasterText::cellText(cells, 2)),
      _skinNo(static_cast<int>(MasterText::cellInt(cells, 3))),
      _job(MasterText::cellText(cells, 4)),
      _male(MasterText::cellText(cells, 5)),
      _age(static_cast<int>(MasterText::cellInt(cells, 6))),
      _name(MasterText::cellText(cells, 7)),
      _serifu_want(MasterText::cellText(cells, 8)),
      _serifu_success(MasterText::cellText(cells, 9)),
      _serifu_failure(MasterText::cellText(cells, 10)),
      _serifu_claim_tochi(MasterText::cellText(cells, 11)),
      _serifu_claim_jukyo(MasterText::cellText(cells, 12)),
      _serifu_claim_sisetsu(MasterText::cellText(cells, 13)),
      _serifu_battle_standby(MasterText::cellText(cells, 14)),
      _serifu_you_win(MasterText::cellText(cells, 15)),
      _serifu_you_lose(MasterText::cellText(cells, 16)),
      _hoseichi(correctionFactor(cells)) {}
