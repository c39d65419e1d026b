#include "zukan/ZukanLayout.h"

#include <optional>

ZukanLayout::Placement ZukanLayout::place(const std::vector<int>& rarities, double cellHeight,
                                          const std::function<double(int)>& headingHeight) {
  Placement out;
  double y = 0;
  std::optional<int> current;
  int column = 1, row = 0;
  double headingY = 0;
  for (int r : rarities) {
    if (r != current) {
      // Half a cell clears the previous rarity's last row; the first heading
      // has none above it, whatever its rarity.
      y += headingHeight(r) / 2 + 30 + (current ? cellHeight / 2 : 0);
      headingY = y;
      out.headings.push_back({r, y});
      current = r;
      row = 0;
      column = 1;
    }
    const double cellY = headingY + cellHeight / 2 + row * cellHeight + 10;
    out.cells.push_back({COLUMN_X[column - 1], cellY});
    y = cellY;
    if (++column > 3) {
      column = 1;
      ++row;
    }
  }
  return out;
}
