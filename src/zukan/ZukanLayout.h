#pragma once
// Where the book's cells and rarity headings go for one tab: a heading at
// each change of rarity, then its entries three to a row below it.
#include <functional>
#include <vector>

class ZukanLayout {
 public:
  static constexpr double HEADING_X = -188;
  static constexpr double COLUMN_X[3] = {-175, -3, 170};

  struct Spot {
    double x = 0, y = 0;
  };
  struct Heading {
    int rarity = 0;
    double y = 0;
  };
  struct Placement {
    std::vector<Spot> cells;
    std::vector<Heading> headings;
  };

  // `rarities`: the tab's entries in order; `headingHeight(r)`: the drawn
  // height of heading r.
  static Placement place(const std::vector<int>& rarities, double cellHeight,
                         const std::function<double(int)>& headingHeight);
};
