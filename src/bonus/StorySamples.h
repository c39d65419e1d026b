#pragma once
// The three properties a shop's story call shows: the 2nd to 4th rows of the
// story's tier among the area's rows in master order.
#include <memory>
#include <vector>

class BukkenData;

class StorySamples {
 public:
  static constexpr int COUNT = 3;
  // Missing rows (a short area table) stay empty and are logged.
  static std::vector<std::shared_ptr<BukkenData>> pick(const std::vector<std::shared_ptr<BukkenData>>& areaRows,
                                                       bool highMode);
};
