/*
 * Finds the output pixels that opaque pictures are certain to paint, so that whatever lies wholly
 * under them can be skipped. Occlusion::learn scans a raster while its pixels are in memory and
 * keeps the opaque rectangle per version; coverOf later maps it to the output without reading
 * pixels. CoverSet collects such rectangles and tests whether together they hide another. In doubt
 * a cover comes out smaller or empty, which costs a needless draw but no missing picture.
 */
#include "platform/render/occlusion.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {
namespace {
constexpr std::size_t kMostCovers = 8;  // the largest are enough; the test is exponential in their count
constexpr int kFlipHorizontal = 1, kFlipVertical = 2;  // SDL_RendererFlip bits

std::uint32_t alphaAt(const Raster& r, int x, int y) {
  std::uint32_t v;
  std::memcpy(&v, &r.pixels[static_cast<std::size_t>(y) * r.stride + static_cast<std::size_t>(x) * 4], 4);
  return v >> 24;
}

bool rowOpaque(const Raster& r, int y, int x0, int x1) {
  for (int x = x0; x < x1; ++x)
    if (alphaAt(r, x, y) != 255) return false;
  return true;
}

// Cuts the first cover that touches r out of it and tests the up to four disjoint strips left
// against later covers only, since earlier ones missed r altogether. With r 0,0 to 100,100 and a
// cover 0,0 to 100,60, only 0,60 to 100,100 remains to be covered.
bool coveredFrom(const PixelRect& r, const std::vector<PixelRect>& covers, std::size_t from) {
  if (r.empty()) return true;
  for (std::size_t i = from; i < covers.size(); ++i) {
    PixelRect c = covers[i].intersect(r);
    if (c.empty()) continue;
    // What lies outside this cover must lie inside the others.
    return coveredFrom({r.x0, r.y0, r.x1, c.y0}, covers, i + 1) &&
           coveredFrom({r.x0, c.y1, r.x1, r.y1}, covers, i + 1) &&
           coveredFrom({r.x0, c.y0, c.x0, c.y1}, covers, i + 1) &&
           coveredFrom({c.x1, c.y0, r.x1, c.y1}, covers, i + 1);
  }
  return false;
}
}  // namespace

PixelRect opaqueCore(const Raster& r) {
  // alphaAt checks no bounds, so stride and buffer size must be proved here first.
  if (r.solid || r.empty() || r.stride < r.width * 4 ||
      r.pixels.size() < static_cast<std::size_t>(r.stride) * r.height)
    return {};
  // The opaque run through the centre across and down, then every row of it checked: a soft edge (a
  // shadow, an outline) is left outside.
  const int cx = r.width / 2, cy = r.height / 2;
  if (alphaAt(r, cx, cy) != 255) return {};
  PixelRect c{cx, cy, cx + 1, cy + 1};
  while (c.x0 > 0 && alphaAt(r, c.x0 - 1, cy) == 255) --c.x0;
  while (c.x1 < r.width && alphaAt(r, c.x1, cy) == 255) ++c.x1;
  while (c.y0 > 0 && alphaAt(r, cx, c.y0 - 1) == 255) --c.y0;
  while (c.y1 < r.height && alphaAt(r, cx, c.y1) == 255) ++c.y1;
  if (c.area() * 2 < static_cast<long long>(r.width) * r.height) return {};  // mostly soft: not a cover
  // The runs prove only the centre row and column; one translucent pixel elsewhere rejects the
  // rectangle rather than shrinking it.
  for (int y = c.y0; y < c.y1; ++y)
    if (!rowOpaque(r, y, c.x0, c.x1)) return {};
  return c;
}

bool coveredBy(const PixelRect& r, const std::vector<PixelRect>& covers) {
  return coveredFrom(r, covers, 0);
}

void Occlusion::learn(const Raster& r) {
  if (r.solid || static_cast<long long>(r.width) * r.height < kSmallestCover) return;
  auto it = m_cores.find(&r);
  if (it != m_cores.end() && it->second.version == r.version) return;
  // An empty core is stored too, so an unsuitable raster is not scanned again until its version
  // changes.
  m_cores[&r] = Core{r.version, opaqueCore(r), r.alive};
}

PixelRect Occlusion::coverOf(const DrawCommand& d) const {
  if (d.layer || !d.raster || d.alpha != 255 || d.angle != 0) return {};
  const Raster& r = *d.raster;
  double x0 = d.x, y0 = d.y, x1 = d.x + d.w, y1 = d.y + d.h;
  if (r.solid) {
    if ((r.solidArgb >> 24) != 255) return {};
  } else {
    auto it = m_cores.find(&r);
    // A core learnt from another version says nothing about the present pixels.
    if (it == m_cores.end() || it->second.version != r.version || it->second.core.empty()) return {};
    const PixelRect& c = it->second.core;
    double sx = d.w / r.width, sy = d.h / r.height;
    bool mirrorX = (d.flip & kFlipHorizontal) != 0, mirrorY = (d.flip & kFlipVertical) != 0;
    // Mirroring swaps the margins: in a raster 100 wide, a core from 10 to 80 lands at 20 to 90.
    x0 = d.x + (mirrorX ? r.width - c.x1 : c.x0) * sx;
    x1 = d.x + (mirrorX ? r.width - c.x0 : c.x1) * sx;
    y0 = d.y + (mirrorY ? r.height - c.y1 : c.y0) * sy;
    y1 = d.y + (mirrorY ? r.height - c.y0 : c.y1) * sy;
  }
  // Placed on whole pixels and unscaled, a picture's pixels land exactly; otherwise one pixel of its
  // edge may blend, so that pixel is not counted.
  bool exact = !d.resampled && x0 == std::floor(x0) && y0 == std::floor(y0) && x1 == std::floor(x1) &&
               y1 == std::floor(y1);
  int inset = exact ? 0 : 1;
  // Rounds inward: edges at 10.4 and 50.6 give 12 to 49, while exact edges at 10 and 50 stay.
  PixelRect cover{static_cast<int>(std::ceil(x0)) + inset, static_cast<int>(std::ceil(y0)) + inset,
                  static_cast<int>(std::floor(x1)) - inset, static_cast<int>(std::floor(y1)) - inset};
  if (d.clip.active) cover = cover.intersect({d.clip.x, d.clip.y, d.clip.x + d.clip.w, d.clip.y + d.clip.h});
  return cover.empty() ? PixelRect{} : cover;
}

void CoverSet::add(const PixelRect& cover) {
  // This also drops the empty rectangle coverOf returns for no cover.
  if (cover.area() < Occlusion::kSmallestCover) return;
  m_covers.push_back(cover);
  if (m_covers.size() <= kMostCovers) return;
  std::sort(m_covers.begin(), m_covers.end(),
            [](const PixelRect& a, const PixelRect& b) { return a.area() > b.area(); });
  m_covers.pop_back();
}

bool CoverSet::overlaps(const PixelRect& r) const {
  return std::any_of(m_covers.begin(), m_covers.end(), [&](const PixelRect& c) { return c.intersects(r); });
}

bool CoverSet::hides(const PixelRect& r) const {
  return overlaps(r) && coveredBy(r, m_covers);
}

void Occlusion::dropGone() {
  // The key may dangle by now, so only the weak pointer is consulted.
  std::erase_if(m_cores, [](const auto& entry) { return entry.second.alive.expired(); });
}

}  // namespace platform
