/*
 * Counts up atomically from 1; 0 is left to unnumbered rasters.
 */
#include "platform/core/raster.h"

#include <atomic>

namespace platform {

std::uint64_t nextRasterVersion() {
  static std::atomic<std::uint64_t> counter{0};
  return ++counter;
}

}  // namespace platform
