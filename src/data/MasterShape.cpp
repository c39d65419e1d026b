/*
 * Checks parsed master rows against a fixed description of each table and corrects numbers that
 * are out of range. repair looks the table up by name, compares row and cell counts, then tests
 * each listed number column. Count mismatches are only reported; numbers are rewritten in the
 * caller's rows, so it has to run before objects are built from them.
 */
#include "data/MasterShape.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>

#include "platform/core/log.h"

namespace {

// Money and counts: the money cap in units of 10,000 yen (as Main's) and the
// count cap the game state keeps too, so no sum of them can overflow.
constexpr double kMoney = 999'999'999'999.0;
constexpr double kCount = 999'999'999.0;
constexpr double kDebt = 1'000'000'000.0;
// Stands for no bound: a column listed without limits is checked for being a number but not for
// its size.
constexpr double kAny = std::numeric_limits<double>::infinity();

// Columns count from 0 here and from 1 in the log lines.
struct Number {
  std::size_t column;
  double lo = -kAny, hi = kAny;
};

struct Shape {
  std::size_t cells;
  std::size_t rows;  // 0: any number of rows, at least one
  std::vector<Number> numbers;
};

const std::map<std::string, Shape>& shapes() {
  static const std::map<std::string, Shape> s{
      {"bukkenMasta", {11, 0, {{0}, {2}, {4, 0, kMoney}, {5, 0, kMoney}, {6}, {8, 0, kCount}}}},
      {"charactorMasta", {18, 0, {{0}, {1}, {3}, {6}, {17}}}},
      {"masscomMasta", {3, 0, {}}},
      {"debtMasta", {4, 0, {{0, 0, kDebt}, {1}, {2}, {3}}}},
      {"shopMasta", {9, 8, {{0}, {2}}}},
      {"officeMasta", {7, 8, {{0}, {2}, {3}, {6, 0, kMoney}}}},
      {"atmMasta", {3, 0, {{0}, {1, 0, kCount}, {2, 0, kMoney}}}},
      {"seikouritsuMasta", {4, 101, {{0}, {1}, {2}, {3}}}},
  };
  return s;
}

// The whole cell as a finite number, or nothing.
bool parseNumber(const std::string& cell, double& out) {
  // strtod stops at the first character it cannot use, so '12x' leaves end at the x and fails, as
  // do an empty cell and an infinite value.
  const char* s = cell.c_str();
  char* end = nullptr;
  out = std::strtod(s, &end);
  return end != s && *end == '\0' && std::isfinite(out);
}

// to_string writes six decimals, so the zeros and then a bare point are cut: 12.500000 becomes
// 12.5 and 0.000000 becomes 0.
std::string shortText(double v) {
  std::string s = std::to_string(v);
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

}  // namespace

std::vector<std::string> MasterShape::repair(const std::string& table, std::vector<MasterRow>& rows) {
  std::vector<std::string> faults;
  auto fault = [&](std::string line) {
    platform::logWarn(line);
    faults.push_back(std::move(line));
  };
  auto it = shapes().find(table);
  // An unknown table name is no fault; its rows pass unchecked.
  if (it == shapes().end()) return faults;
  const Shape& shape = it->second;
  if (rows.empty()) {
    fault(table + ": the table is empty");
    return faults;
  }
  if (shape.rows && rows.size() != shape.rows)
    fault(table + ": " + std::to_string(rows.size()) + " rows, expected " + std::to_string(shape.rows));
  for (std::size_t r = 0; r < rows.size(); ++r) {
    MasterRow& row = rows[r];
    const std::string at = table + " row " + std::to_string(r + 1);
    if (row.size() != shape.cells)
      fault(at + ": " + std::to_string(row.size()) + " cells, expected " + std::to_string(shape.cells));
    for (const Number& n : shape.numbers) {
      // The cell count check above has already reported a row too short for this column.
      if (n.column >= row.size()) continue;
      const std::string cell = at + " column " + std::to_string(n.column + 1);
      double v = 0;
      if (!parseNumber(row[n.column], v)) {
        fault(cell + ": '" + row[n.column] + "' is not a number");
        // The readers take the number it starts with, if any: keep that in range too.
        v = MasterText::cellReal(row, n.column);
        // For a column starting at 0, '-5x' reads as -5 and is rewritten to 0, while '12x' stays
        // as it is and still reads 12.
        if (std::isfinite(v) && (v < n.lo || v > n.hi)) row[n.column] = shortText(std::clamp(v, n.lo, n.hi));
        continue;
      }
      if (v >= n.lo && v <= n.hi) continue;
      double kept = std::clamp(v, n.lo, n.hi);
      // Reported before the cell is overwritten, so the line can quote the original text.
      fault(cell + ": " + row[n.column] + " is outside " + shortText(n.lo) + ".." + shortText(n.hi) + "; it reads " +
            shortText(kept));
      row[n.column] = shortText(kept);
    }
  }
  return faults;
}
