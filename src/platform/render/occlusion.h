#pragma once
// What opaque pictures above hide need not be rasterised, uploaded or drawn:
// under the closed loading cover a whole new scene would otherwise be drawn
// in the frame it is built, unseen. A hidden picture is made ready a few at a
// time instead, so the frame the cover opens on finds it uploaded.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/raster.h"
#include "platform/render/damage.h"
#include "platform/render/draw_list.h"

namespace platform {

// The fully opaque rectangle of a raster's pixels (a few rows or columns of
// soft edge trimmed); empty when it has none.
PixelRect opaqueCore(const Raster& r);

// Whether every pixel of `r` lies in one of `covers`.
bool coveredBy(const PixelRect& r, const std::vector<PixelRect>& covers);

// The opaque rectangles of the commands above the one being looked at (the
// largest few).
class CoverSet {
 public:
  void add(const PixelRect& cover);
  bool overlaps(const PixelRect& r) const;
  bool hides(const PixelRect& r) const;

 private:
  std::vector<PixelRect> m_covers;
};

class Occlusion {
 public:
  // Rasters smaller than this never hide anything worth skipping.
  static constexpr long long kSmallestCover = 128 * 128;

  // Notes the opaque part of a large raster while its pixels are at hand.
  void learn(const Raster& r);
  // The output pixels `d` paints over whatever lies below, for certain.
  PixelRect coverOf(const DrawCommand& d) const;
  // Forgets the rasters that are gone.
  void dropGone();

 private:
  struct Core {
    std::uint64_t version = 0;
    PixelRect core;
    std::weak_ptr<const bool> alive;
  };
  std::unordered_map<const Raster*, Core> m_cores;
};

}  // namespace platform
