#pragma once
// The shared format of the master texts: rows on line breaks, cells on
// commas, empty rows and cells dropped, "@" and "＠" a line break in a cell.
#include <cstdint>
#include <string>
#include <vector>

using MasterRow = std::vector<std::string>;

class MasterText {
 public:
  static std::vector<MasterRow> parse(const std::string& text);

  // A cell past the end of the row reads 0, NaN or "".
  static std::int64_t cellInt(const MasterRow& row, std::size_t i);
  static double cellReal(const MasterRow& row, std::size_t i);
  static std::string cellText(const MasterRow& row, std::size_t i);
};
