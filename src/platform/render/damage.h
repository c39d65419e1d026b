#pragma once
// Where a frame differs from the last one: the output rectangles whose pixels
// may change, so only those are cleared and drawn again.
#include <vector>

#include "platform/render/draw_list.h"

namespace platform {

struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // half-open
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  long long area() const { return empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
  bool intersects(const PixelRect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  bool contains(const PixelRect& o) const { return x0 <= o.x0 && y0 <= o.y0 && x1 >= o.x1 && y1 >= o.y1; }
  PixelRect unite(const PixelRect& o) const;
  PixelRect intersect(const PixelRect& o) const;
  bool operator==(const PixelRect&) const = default;
};

// The output pixels a command can touch (a little wider than its rectangle,
// for SDL's rounding), within its clip.
PixelRect commandBounds(const DrawCommand& d);

// Disjoint rectangles covering every pixel that differs between drawing
// `before` and drawing `after`; none when the lists are equal, the whole
// output when the background or size changed or the change is most of it.
// A command SDL resamples (scaled, turned, flipped by SDL) is never cut by a
// rectangle: clipped, its samples would shift against a full redraw.
// `redraw` is drawn again however the lists compare.
std::vector<PixelRect> damagedRegions(const DrawList& before, const DrawList& after,
                                      const std::vector<PixelRect>& redraw = {});

}  // namespace platform
