/*
 * Splits a master text into rows and cells and converts single cells on request. parse settles
 * line breaks first, then cuts rows, then cells; the cell readers take a position and give a
 * default instead of failing.
 */
#include "data/MasterText.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// The search resumes behind the inserted text, so a replacement is not itself replaced. from must
// not be empty, or the loop would not end.
void replaceAll(std::string& s, const std::string& from, const std::string& to) {
  for (auto pos = s.find(from); pos != std::string::npos; pos = s.find(from, pos + to.size())) {
    s.replace(pos, from.size(), to);
  }
}

// Dropping empties closes gaps: 'a,,b' gives a and b, so b moves to position 1. A cell has to hold
// some text for later cells to keep their places.
std::vector<std::string> splitDroppingEmpty(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start <= s.size()) {
    auto end = s.find(sep, start);
    if (end == std::string::npos) end = s.size();
    if (end > start) out.push_back(s.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

}  // namespace

std::vector<MasterRow> MasterText::parse(const std::string& text) {
  // Files written on any system read like the text fields' own "\r".
  std::string normal = text;
  replaceAll(normal, "\r\n", "\r");
  replaceAll(normal, "\n", "\r");
  std::vector<MasterRow> rows;
  for (std::string row : splitDroppingEmpty(normal, '\r')) {
    // Done after the rows are cut; earlier, the inserted break would split the row in two.
    replaceAll(row, "@", "\r");
    replaceAll(row, "＠", "\r");
    if (row.find(',') != std::string::npos) {
      rows.push_back(splitDroppingEmpty(row, ','));
    } else {
      rows.push_back({row});
    }
  }
  return rows;
}

// Takes the leading number and drops its fraction: '12.9' reads 12, '-3.7' reads -3, 'abc' reads
// 0.
std::int64_t MasterText::cellInt(const MasterRow& row, std::size_t i) {
  if (i >= row.size()) return 0;
  const char* s = row[i].c_str();
  char* end = nullptr;
  errno = 0;
  double v = std::strtod(s, &end);
  if (end == s || !std::isfinite(v)) return 0;
  // Caught before the cast, which is undefined for a double outside the 64-bit range.
  if (v >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
  if (v <= -9.2e18) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(std::trunc(v));
}

double MasterText::cellReal(const MasterRow& row, std::size_t i) {
  if (i >= row.size()) return std::numeric_limits<double>::quiet_NaN();
  const char* s = row[i].c_str();
  char* end = nullptr;
  double v = std::strtod(s, &end);
  if (end == s) return std::numeric_limits<double>::quiet_NaN();
  return v;
}

std::string MasterText::cellText(const MasterRow& row, std::size_t i) {
  return i < row.size() ? row[i] : "";
}
