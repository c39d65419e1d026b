/*
 * Copies three neighbouring rows of an area's list, leaving out the tier's first row.
 */
#include "bonus/StorySamples.h"

#include <string>

#include "data/BukkenData.h"
#include "platform/core/log.h"

std::vector<std::shared_ptr<BukkenData>> StorySamples::pick(const std::vector<std::shared_ptr<BukkenData>>& rows,
                                                            bool highMode) {
  const std::size_t s = highMode ? 5 : 0;
  std::vector<std::shared_ptr<BukkenData>> out(COUNT);
  for (std::size_t i = 1; i <= COUNT; ++i) {
    // The low tier reads rows 1 to 3, the high tier 6 to 8. With seven rows the high tier fills
    // only out[0].
    if (s + i < rows.size()) out[i - 1] = rows[s + i];
    else platform::logWarn("story sample row " + std::to_string(s + i) + " is missing from the area's properties");
  }
  return out;
}
