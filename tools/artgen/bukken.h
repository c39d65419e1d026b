#pragma once
// The property pictures: what each of the 80 properties is, read from the
// property master where it has the row, and the card drawn for it.
#include <cairo.h>

#include <string>
#include <vector>

#include "areas.h"

namespace artgen {

constexpr int kBukkenW = 240, kBukkenH = 180;
constexpr int kBukkenPerArea = 10;

struct Property {
  int area = 1, index = 1, rarity = 1;
  std::string genre, name, kind;
};

// Cells of a master text: rows by line ends, cells by commas, empty cells dropped.
std::vector<std::vector<std::string>> masterRows(const std::string& text);

// All 8 x 10 properties. Rows missing from the master (or a missing master)
// take the rarity of their index and a genre cycling 住居, 施設, 土地.
std::vector<Property> loadProperties(const std::string& masterPath, const std::string& kindsJsonPath);

void drawBukken(cairo_t* cr, const Property& p, const AreaTheme& area);

}  // namespace artgen
