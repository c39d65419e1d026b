#include "platform/render/soft_resample.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {
namespace {
constexpr int kShift = 16;  // source coordinates in 16.16 fixed point
constexpr int kOne = 1 << kShift;
constexpr int kWeightBits = 7;  // each axis's weight in 0..128: four weights sum to 1 << 14

// Where along a row stepping `step` from `start` stays within [lo, hi): the steps i in [first, last).
void within(double start, double step, double lo, double hi, double& first, double& last) {
  if (step == 0) {
    if (start < lo || start >= hi) first = last = 0;
    return;
  }
  double a = (lo - start) / step, b = (hi - start) / step;
  if (a > b) std::swap(a, b);
  first = std::max(first, std::ceil(a));
  last = std::min(last, std::ceil(b));
}

std::uint32_t texel(const PixelView& src, int x, int y) {
  // Past the edge the edge goes on, as SDL stretches it: the picture ends where its rectangle does.
  x = std::clamp(x, 0, src.width - 1);
  y = std::clamp(y, 0, src.height - 1);
  return src.pixels[static_cast<std::ptrdiff_t>(y) * src.pitch + x];
}

inline std::uint32_t lerp(std::uint32_t p00, std::uint32_t p10, std::uint32_t p01, std::uint32_t p11, std::uint32_t wx,
                          std::uint32_t wy, int shift) {
  constexpr std::uint32_t full = 1u << kWeightBits;
  std::uint32_t c00 = (p00 >> shift) & 255, c10 = (p10 >> shift) & 255, c01 = (p01 >> shift) & 255, c11 = (p11 >> shift) & 255;
  return (((c00 * (full - wx) + c10 * wx) * (full - wy) + (c01 * (full - wx) + c11 * wx) * wy) + (1u << 13)) >> 14;
}

inline std::uint32_t sample(const PixelView& src, int fu, int fv) {
  int x = fu >> kShift, y = fv >> kShift;  // floor, negative included
  std::uint32_t wx = static_cast<std::uint32_t>(fu >> (kShift - kWeightBits)) & ((1u << kWeightBits) - 1);
  std::uint32_t wy = static_cast<std::uint32_t>(fv >> (kShift - kWeightBits)) & ((1u << kWeightBits) - 1);
  std::uint32_t p00, p10, p01, p11;
  if (x >= 0 && y >= 0 && x < src.width - 1 && y < src.height - 1) {
    const std::uint32_t* row = src.pixels + static_cast<std::ptrdiff_t>(y) * src.pitch + x;
    p00 = row[0], p10 = row[1], p01 = row[src.pitch], p11 = row[src.pitch + 1];
  } else {
    p00 = texel(src, x, y), p10 = texel(src, x + 1, y), p01 = texel(src, x, y + 1), p11 = texel(src, x + 1, y + 1);
  }
  if ((p00 & p10 & p01 & p11) >> 24 == 255)
    return 0xFF000000u | (lerp(p00, p10, p01, p11, wx, wy, 16) << 16) | (lerp(p00, p10, p01, p11, wx, wy, 8) << 8) |
           lerp(p00, p10, p01, p11, wx, wy, 0);
  // Weighted by alpha, so a clear pixel's colour does not bleed into its neighbours.
  constexpr std::uint32_t full = 1u << kWeightBits;
  const std::uint32_t p[4] = {p00, p10, p01, p11};
  const std::uint32_t w[4] = {(full - wx) * (full - wy), wx * (full - wy), (full - wx) * wy, wx * wy};
  std::uint32_t a = 0, r = 0, g = 0, b = 0;
  for (int i = 0; i < 4; ++i) {
    std::uint32_t wa = w[i] * (p[i] >> 24);  // at most 2^14 * 255
    a += wa;
    r += wa * ((p[i] >> 16) & 255);
    g += wa * ((p[i] >> 8) & 255);
    b += wa * (p[i] & 255);
  }
  if (a == 0) return 0;
  float inv = 1.0f / static_cast<float>(a);
  auto channel = [inv](std::uint32_t sum) { return static_cast<std::uint32_t>(static_cast<float>(sum) * inv + 0.5f); };
  std::uint32_t alpha = (a + (1u << 13)) >> 14;
  return (alpha << 24) | (channel(r) << 16) | (channel(g) << 8) | channel(b);
}
}  // namespace

PixelRect drawTurnedPixels(const PixelView& dst, const PixelRect& clip, const PixelView& src, const Turn& at,
                           const Modulation& m) {
  if (at.w <= 0 || at.h <= 0 || src.width <= 0 || src.height <= 0 || m.alpha == 0) return {};
  const double turn = at.angle * M_PI / 180, c = std::cos(turn), s = std::sin(turn);
  const double hw = at.w / 2.0, hh = at.h / 2.0, cx = at.x + hw, cy = at.y + hh;
  const double reachX = std::fabs(hw * c) + std::fabs(hh * s), reachY = std::fabs(hw * s) + std::fabs(hh * c);
  PixelRect box{static_cast<int>(std::floor(cx - reachX)) - 1, static_cast<int>(std::floor(cy - reachY)) - 1,
                static_cast<int>(std::ceil(cx + reachX)) + 1, static_cast<int>(std::ceil(cy + reachY)) + 1};
  box = box.intersect(clip).intersect(dst.bounds());
  if (box.empty()) return {};
  // An output pixel's centre, turned back into the picture: source pixels per output pixel along each axis.
  const double kx = src.width / static_cast<double>(at.w), ky = src.height / static_cast<double>(at.h);
  const double dux = c * kx * (at.flipX ? -1 : 1), dvx = -s * ky * (at.flipY ? -1 : 1);  // per output pixel along a row
  thread_local std::vector<std::uint32_t> row;
  row.resize(static_cast<std::size_t>(box.x1 - box.x0));
  for (int py = box.y0; py < box.y1; ++py) {
    double dx = box.x0 + 0.5 - cx, dy = py + 0.5 - cy;
    double u = (dx * c + dy * s + hw) * kx, v = (-dx * s + dy * c + hh) * ky;
    if (at.flipX) u = src.width - u;
    if (at.flipY) v = src.height - v;
    u -= 0.5, v -= 0.5;  // to texel centres
    // Only the output pixels whose centres fall within the picture's rectangle.
    double first = 0, last = box.x1 - box.x0;
    within(u, dux, -0.5, src.width - 0.5, first, last);
    within(v, dvx, -0.5, src.height - 0.5, first, last);
    if (first >= last) continue;
    int i0 = static_cast<int>(first), i1 = static_cast<int>(last);
    int fu = static_cast<int>(std::lround((u + dux * i0) * kOne)), fv = static_cast<int>(std::lround((v + dvx * i0) * kOne));
    const int du = static_cast<int>(std::lround(dux * kOne)), dv = static_cast<int>(std::lround(dvx * kOne));
    for (int i = i0; i < i1; ++i, fu += du, fv += dv) row[static_cast<std::size_t>(i)] = sample(src, fu, fv);
    PixelView line{row.data() + i0, i1 - i0, i1 - i0, 1};
    drawPixels(dst, clip, line, box.x0 + i0, py, m, true);
  }
  return box;
}

}  // namespace platform
