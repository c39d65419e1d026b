#include "platform/render/soft_resample.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

using namespace platform;

namespace {
// The resampler as it was first written, a pixel at a time: the faster one must draw exactly what it drew.
namespace oracle {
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

PixelRect turnedOneByOne(const PixelView& dst, const PixelRect& clip, const PixelView& src, const Turn& at,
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

}  // namespace oracle

constexpr int kOutW = 173, kOutH = 131;

// A picture of `w` x `h`: clear corners, opaque middles and soft edges, or noise of every alpha.
std::vector<std::uint32_t> picture(int w, int h, int pitch, bool noisy, std::uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<std::uint32_t> v(static_cast<std::size_t>(pitch) * h, 0xDEADBEEFu);  // past a row's end: never read
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint32_t a;
      if (noisy) {
        a = rng() % 3 == 0 ? 0 : rng() % 2 ? 255 : rng() & 255;
      } else {
        double r = std::hypot(x - w / 2.0, y - h / 2.0) / (std::min(w, h) / 2.0);
        a = r < 0.7 ? 255 : r > 1 ? 0 : static_cast<std::uint32_t>((1 - r) / 0.3 * 255);
      }
      v[static_cast<std::size_t>(y) * pitch + x] = (a << 24) | (rng() & 0x00FFFFFFu);
    }
  return v;
}

struct Drawn {
  PixelRect box;
  std::vector<std::uint32_t> pixels;
};

template <class Draw>
Drawn drawWith(Draw draw, const PixelView& src, const Turn& at, const PixelRect& clip, const Modulation& m) {
  Drawn d;
  d.pixels.assign(static_cast<std::size_t>(kOutW) * kOutH, 0xFF3B6EA5u);
  PixelView out{d.pixels.data(), kOutW, kOutW, kOutH};
  d.box = draw(out, clip, src, at, m);
  return d;
}
}  // namespace

// Turned, scaled, mirrored, clipped, modulated, off the edge and tiny: the same pixels as before, bit for bit.
TEST(TurnedPixels, DrawExactlyWhatThePixelAtATimeResamplerDrew) {
  struct Placing {
    const char* what;
    Turn at;
  };
  const Placing placings[] = {
      {"turned", {20, 15, 120, 80, -10.2, false, false}},
      {"turned, grown", {10.3, 5.7, 150.5, 110.25, 33.3, false, false}},
      {"turned, shrunk", {60, 40, 37, 23, 157.5, false, false}},
      {"scaled, not turned", {12.5, 8.25, 140.7, 97.3, 0, false, false}},
      {"scaled to whole pixels", {15, 9, 128, 96, 0, false, false}},
      {"a quarter turn", {30, 20, 90, 70, 90, false, false}},
      {"mirrored across", {25, 10, 110, 90, -67.5, true, false}},
      {"mirrored both ways", {25, 10, 110, 90, 200, true, true}},
      {"half off the output", {120, -30, 100, 90, 45, false, false}},
      {"off the left edge", {-70, 20, 120, 60, -5, false, true}},
      {"a sliver", {40, 50, 3.4, 1.2, 12, false, false}},
  };
  const PixelRect clips[] = {{0, 0, kOutW, kOutH}, {33, 21, 101, 77}};
  const Modulation modulations[] = {{}, {255, 255, 255, 140}, {200, 120, 90, 255}};
  for (bool noisy : {false, true})
    for (int size : {0, 1, 2}) {
      const int w = size == 0 ? 61 : size == 1 ? 199 : 1, h = size == 0 ? 43 : size == 1 ? 80 : 5;
      const int pitch = w + 3;
      const auto pixels = picture(w, h, pitch, noisy, static_cast<std::uint32_t>(w * 7 + noisy));
      const PixelView src{const_cast<std::uint32_t*>(pixels.data()), pitch, w, h};
      for (const Placing& p : placings)
        for (const PixelRect& clip : clips)
          for (const Modulation& m : modulations) {
            Drawn want = drawWith(oracle::turnedOneByOne, src, p.at, clip, m);
            Drawn got = drawWith(drawTurnedPixels, src, p.at, clip, m);
            ASSERT_EQ(got.box, want.box) << p.what;
            auto differ = std::mismatch(got.pixels.begin(), got.pixels.end(), want.pixels.begin());
            ASSERT_TRUE(differ.first == got.pixels.end())
                << p.what << ", " << w << "x" << h << (noisy ? " noise" : " disc") << ", clip " << clip.x0
                << ", alpha " << int{m.alpha} << ": first differs at pixel " << differ.first - got.pixels.begin();
          }
    }
}
