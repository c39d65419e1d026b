#pragma once
// The look of each of the eight areas, read from assets/art/areas.json.
#include <string>
#include <vector>

#include "draw.h"

namespace artgen {

constexpr int kAreaCount = 8;

struct AreaTheme {
  int area = 1;
  std::string theme, floor, view, sign, shopSign, roof;
  Rgb accent, wall, trim, buildingColor;
  int floors = 1, buildingWidth = 200;
};

std::vector<AreaTheme> loadAreas(const std::string& jsonPath);

}  // namespace artgen
