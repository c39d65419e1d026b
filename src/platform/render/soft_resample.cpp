#include "platform/render/soft_resample.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/render/pixel_vectors.h"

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

using namespace pixel_vectors;
using I32v = std::int32_t __attribute__((vector_size(32)));
using F32v = float __attribute__((vector_size(32)));

KANO_VECTOR U32v gather(const std::uint32_t* p, I32v at) {
  U32v v;
  for (int k = 0; k < kGroup; ++k) v[k] = p[at[k]];
  return v;
}

// Whether every lane of a comparison's result holds.
KANO_VECTOR bool allOf(I32v holds) {
  U64v w = lanes<U64v>(holds);
  return (w[0] & w[1] & w[2] & w[3]) == ~std::uint64_t{0};
}

KANO_VECTOR I32v channel(U32v p, int shift) { return lanes<I32v>((p >> shift) & 255u); }

// Eight bilinear samples at 16.16 source coordinates (fu, fv). Past the edge the edge goes on, as SDL
// stretches it: the picture ends where its rectangle does. All four texels opaque, the channels are
// mixed by the weights alone; otherwise weighted by alpha too, so that a clear pixel's colour does not
// bleed into its neighbours.
KANO_VECTOR U32v sampleGroup(const PixelView& src, I32v fu, I32v fv) {
  constexpr int full = 1 << kWeightBits;
  const I32v x = fu >> kShift, y = fv >> kShift;  // floor, negative included
  const I32v wx = (fu >> (kShift - kWeightBits)) & (full - 1), wy = (fv >> (kShift - kWeightBits)) & (full - 1);
  auto clamp = [](I32v v, int hi) {
    v = v < 0 ? 0 : v;
    return v > hi ? hi : v;
  };
  const I32v x0 = clamp(x, src.width - 1), x1 = clamp(x + 1, src.width - 1);
  const I32v row0 = clamp(y, src.height - 1) * src.pitch, row1 = clamp(y + 1, src.height - 1) * src.pitch;
  const U32v p00 = gather(src.pixels, row0 + x0), p10 = gather(src.pixels, row0 + x1),
             p01 = gather(src.pixels, row1 + x0), p11 = gather(src.pixels, row1 + x1);
  const U32v any = (p00 | p10 | p01 | p11) >> 24;
  const I32v opaque = lanes<I32v>((p00 & p10 & p01 & p11) >> 24) == 255;
  if (allOf(any == 0)) return U32v{};  // a picture's clear corners
  const I32v w00 = (full - wx) * (full - wy), w10 = wx * (full - wy), w01 = (full - wx) * wy, w11 = wx * wy;
  auto mixed = [&](int shift) {
    return (channel(p00, shift) * w00 + channel(p10, shift) * w10 + channel(p01, shift) * w01 +
            channel(p11, shift) * w11 + (1 << 13)) >> 14;
  };
  const I32v plain = lanes<I32v>(0xFF000000u | lanes<U32v>((mixed(16) << 16) | (mixed(8) << 8) | mixed(0)));
  if (allOf(opaque)) return lanes<U32v>(plain);
  const I32v a00 = w00 * channel(p00, 24), a10 = w10 * channel(p10, 24), a01 = w01 * channel(p01, 24),
             a11 = w11 * channel(p11, 24);  // each at most 2^14 * 255
  const I32v a = a00 + a10 + a01 + a11;
  const F32v inv = 1.0f / __builtin_convertvector(a == 0 ? 1 : a, F32v);
  auto weighted = [&](int shift) {
    I32v sum = a00 * channel(p00, shift) + a10 * channel(p10, shift) + a01 * channel(p01, shift) +
               a11 * channel(p11, shift);
    F32v scaled = __builtin_convertvector(sum, F32v) * inv;
    return __builtin_convertvector(scaled + 0.5f, I32v);
  };
  const U32v alpha = lanes<U32v>((a + (1 << 13)) >> 14);
  const I32v blended = lanes<I32v>(alpha << 24) | (weighted(16) << 16) | (weighted(8) << 8) | weighted(0);
  return lanes<U32v>(opaque ? plain : a == 0 ? 0 : blended);
}

// Samples `n` output pixels stepping (du, dv) from (fu, fv) into `out`.
KANO_PIXEL_KERNEL void sampleRow(const PixelView& src, int fu, int fv, int du, int dv, int n, std::uint32_t* out) {
  const U32v step{0, 1, 2, 3, 4, 5, 6, 7};
  const auto du32 = static_cast<std::uint32_t>(du), dv32 = static_cast<std::uint32_t>(dv);
  // Stepped as unsigned lanes: a lane past the row's end may go anywhere, the clamp keeps it on the picture.
  U32v u = static_cast<std::uint32_t>(fu) + step * du32, v = static_cast<std::uint32_t>(fv) + step * dv32;
  const std::uint32_t groupU = du32 * kGroup, groupV = dv32 * kGroup;
  int i = 0;
  for (; i + kGroup <= n; i += kGroup, u += groupU, v += groupV)
    store(out + i, sampleGroup(src, lanes<I32v>(u), lanes<I32v>(v)));
  if (i < n) {
    U32v last = sampleGroup(src, lanes<I32v>(u), lanes<I32v>(v));
    std::memcpy(out + i, &last, static_cast<std::size_t>(n - i) * 4);
  }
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
    sampleRow(src, fu, fv, du, dv, i1 - i0, row.data() + i0);
    PixelView line{row.data() + i0, i1 - i0, i1 - i0, 1};
    drawPixels(dst, clip, line, box.x0 + i0, py, m, true);
  }
  return box;
}

}  // namespace platform
