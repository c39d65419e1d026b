/*
 * Builds a property from one row by reading each cell at a fixed position, and keeps the row
 * itself beside the fields. Prices are held as the table gives them and scaled only when read.
 */
#include "data/BukkenData.h"

#include "data/Money.h"

BukkenData::BukkenData(const MasterRow& cells)
    : mySource(cells),
      _areaNo(static_cast<int>(MasterText::cellInt(cells, 0))),
      _areaName(MasterText::cellText(cells, 1)),
      _rarerity(static_cast<int>(MasterText::cellInt(cells, 2))),
      _name(MasterText::cellText(cells, 3)),
      _buy_value(MasterText::cellInt(cells, 4)),
      _sell_value(MasterText::cellInt(cells, 5)),
      _dataIndex(static_cast<int>(MasterText::cellInt(cells, 6))),
      _detailText(MasterText::cellText(cells, 7)),
      _defaultStock(static_cast<int>(MasterText::cellInt(cells, 8))),
      genre_str(MasterText::cellText(cells, 9)),
      accident(MasterText::cellText(cells, 10)) {}

// Scaling here leaves _buy_value and mySource unscaled, so a copy built from mySource is not
// multiplied twice.
std::int64_t BukkenData::getBuyValue() const {
  return _buy_value * Money::GameBairitsu;
}
std::int64_t BukkenData::getSellValue() const {
  return _sell_value * Money::GameBairitsu;
}
