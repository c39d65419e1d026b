#pragma once
#include <string>
#include <vector>

#include "catalog.h"

namespace artgen {

// Lays the pictures of one group out on a grid with their names, reading each
// from the first root that has bitmaps/<name>.png (as the game does).
bool writeSheet(const std::string& group, const std::string& outPath, const std::vector<Picture>& all,
                const std::vector<std::string>& roots);

}  // namespace artgen
