#include "platform/render/soft_blend.h"

#include <algorithm>
#include <cstring>

#include "platform/render/pixel_vectors.h"

namespace platform {
namespace {
using namespace pixel_vectors;

// x / 255 rounded down, for every x up to 255 * 255, without a division.
constexpr std::uint32_t div255(std::uint32_t x) { return (x * 0x8081u) >> 23; }

// SDL's plain per-pixel blend: each channel (s * a >> 8) + (d * (255 - a) >> 8), the
// alpha channel's source counting as 255; clear pixels leave the target, opaque ones replace it.
std::uint32_t blendOne(std::uint32_t s, std::uint32_t a, std::uint32_t d) {
  if (a == 0) return d;
  if (a == 255) return s;
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    std::uint32_t sc = shift == 24 ? 255 : (s >> shift) & 255;
    out |= (((sc * a) >> 8) + ((((d >> shift) & 255) * (255 - a)) >> 8)) << shift;
  }
  return out;
}

// The same for a group of pixels; `alpha` holds each pixel's alpha in both of its 16-bit lanes.
KANO_VECTOR U32v blendGroup(U32v s, U16v alpha, U32v d) {
  U16v rest = 255 - alpha;
  U16v sv = lanes<U16v>(s | 0xFF000000u), dv = lanes<U16v>(d);
  U16v even = (((sv & 255) * alpha) >> 8) + (((dv & 255) * rest) >> 8);
  U16v odd = (((sv >> 8) * alpha) >> 8) + (((dv >> 8) * rest) >> 8);
  U32v mixed = lanes<U32v>(even | (odd << 8));
  U32v a = lanes<U32v>(alpha) & 255;
  auto clear = lanes<U32v>(a == 0), opaque = lanes<U32v>(a == 255);
  U32v opaqueSource = (s & 0x00FFFFFFu) | 0xFF000000u;
  return (d & clear) | (opaqueSource & opaque) | (mixed & ~(clear | opaque));
}

// Each pixel's alpha in both of its 16-bit lanes.
KANO_VECTOR U16v alphaLanes(U32v s) {
  U32v a = s >> 24;
  return lanes<U16v>(a | (a << 16));
}

// x / 255 rounded down in 16-bit lanes, for x up to 255 * 255.
KANO_VECTOR U16v div255(U16v x) { return (x + 1 + (x >> 8)) >> 8; }

KANO_VECTOR bool allZero(U16v v) {
  U64v w = lanes<U64v>(v);
  return (w[0] | w[1] | w[2] | w[3]) == 0;
}

// SDL's modulated blend: channels and alpha scaled by the modulation, colour premultiplied, then
// each channel s + d * (255 - a) / 255.
std::uint32_t blendModulated(std::uint32_t s, std::uint32_t d, const Modulation& m) {
  std::uint32_t sa = div255((s >> 24) * m.alpha);
  std::uint32_t sr = div255(((s >> 16) & 255) * m.red), sg = div255(((s >> 8) & 255) * m.green),
                sb = div255((s & 255) * m.blue);
  if (sa < 255) sr = div255(sr * sa), sg = div255(sg * sa), sb = div255(sb * sa);
  std::uint32_t rest = 255 - sa;
  std::uint32_t da = sa + div255(rest * (d >> 24)), dr = sr + div255(rest * ((d >> 16) & 255)),
                dg = sg + div255(rest * ((d >> 8) & 255)), db = sb + div255(rest * (d & 255));
  return (da << 24) | (dr << 16) | (dg << 8) | db;
}

std::uint32_t copyModulated(std::uint32_t s, const Modulation& m) {
  std::uint32_t sa = div255((s >> 24) * m.alpha);
  return (sa << 24) | (div255(((s >> 16) & 255) * m.red) << 16) | (div255(((s >> 8) & 255) * m.green) << 8) |
         div255((s & 255) * m.blue);
}

// Where the source lands, cut by the clip and the target; (sx, sy) is its first source pixel.
struct Span {
  PixelRect area;
  int sx = 0, sy = 0;
};

Span place(const PixelView& dst, const PixelRect& clip, const PixelView& src, int x, int y) {
  Span s;
  s.area = PixelRect{x, y, x + src.width, y + src.height}.intersect(clip).intersect(dst.bounds());
  s.sx = s.area.x0 - x;
  s.sy = s.area.y0 - y;
  return s;
}

template <class Row>
void eachRow(const PixelView& dst, const PixelView& src, const Span& s, Row&& row) {
  if (s.area.empty()) return;
  int n = s.area.x1 - s.area.x0;
  for (int y = s.area.y0; y < s.area.y1; ++y) {
    std::uint32_t* d = dst.pixels + static_cast<std::ptrdiff_t>(y) * dst.pitch + s.area.x0;
    const std::uint32_t* p = src.pixels + static_cast<std::ptrdiff_t>(s.sy + y - s.area.y0) * src.pitch + s.sx;
    row(d, p, n);
  }
}

// Blends a row, every alpha first scaled by `fade` / 255 unless it is 255.
void blendRow(std::uint32_t* d, const std::uint32_t* p, int n, std::uint32_t fade) {
  int i = 0;
  for (; i + kGroup <= n; i += kGroup) {
    U32v s = load(p + i);
    U16v alpha = alphaLanes(s);
    if (fade != 255) alpha = div255(alpha * static_cast<std::uint16_t>(fade));
    if (allZero(alpha)) continue;  // most of a picture's corners
    if (allZero(alpha ^ 255)) {
      store(d + i, s | 0xFF000000u);
      continue;
    }
    store(d + i, blendGroup(s, alpha, load(d + i)));
  }
  for (; i < n; ++i) {
    std::uint32_t a = fade == 255 ? p[i] >> 24 : div255((p[i] >> 24) * fade);
    d[i] = blendOne((p[i] & 0x00FFFFFFu) | (a << 24), a, d[i]);
  }
}
// SDL's modulated blend a group at a time. A premultiplying step at full alpha changes nothing
// (x * 255 / 255 is x), and a clear pixel leaves the target as it was, so no pixel needs a branch.
void blendModulatedRow(std::uint32_t* d, const std::uint32_t* p, int n, const Modulation& m) {
  const U16v modEven = lanes<U16v>(U32v{} + ((std::uint32_t{m.red} << 16) | m.blue));
  const U16v modGreen = lanes<U16v>(U32v{} + m.green);
  const U16v alphaLane = lanes<U16v>(U32v{} + 0xFFFF0000u);  // the alpha channel's lane among green's
  const auto modAlpha = static_cast<std::uint16_t>(m.alpha);
  int i = 0;
  for (; i + kGroup <= n; i += kGroup) {
    U32v s = load(p + i);
    U16v alpha = div255(alphaLanes(s) * modAlpha);
    if (allZero(alpha)) continue;
    U16v sv = lanes<U16v>(s), dv = lanes<U16v>(load(d + i));
    U16v rest = 255 - alpha;
    U16v even = div255(div255((sv & 255) * modEven) * alpha);
    U16v odd = (div255(div255((sv >> 8) * modGreen) * alpha) & ~alphaLane) | (alpha & alphaLane);
    even += div255((dv & 255) * rest);
    odd += div255((dv >> 8) * rest);
    store(d + i, lanes<U32v>(even | (odd << 8)));
  }
  for (; i < n; ++i)
    if (p[i] >> 24) d[i] = blendModulated(p[i], d[i], m);
}
}  // namespace

KANO_PIXEL_KERNEL void drawPixels(const PixelView& dst, const PixelRect& clip, const PixelView& src, int x, int y, const Modulation& m,
                bool blend) {
  Span span = place(dst, clip, src, x, y);
  if (!blend && m.none()) {
    eachRow(dst, src, span, [](std::uint32_t* d, const std::uint32_t* p, int n) {
      std::memcpy(d, p, static_cast<std::size_t>(n) * 4);
    });
  } else if (!blend) {
    eachRow(dst, src, span, [&](std::uint32_t* d, const std::uint32_t* p, int n) {
      for (int i = 0; i < n; ++i) d[i] = copyModulated(p[i], m);
    });
  } else if (m.none()) {
    eachRow(dst, src, span, [](std::uint32_t* d, const std::uint32_t* p, int n) { blendRow(d, p, n, 255); });
  } else {
    eachRow(dst, src, span, [&](std::uint32_t* d, const std::uint32_t* p, int n) { blendModulatedRow(d, p, n, m); });
  }
}

KANO_PIXEL_KERNEL void drawFadedPixels(const PixelView& dst, const PixelRect& clip, const PixelView& src, int x, int y,
                     std::uint8_t fade) {
  Span span = place(dst, clip, src, x, y);
  eachRow(dst, src, span, [fade](std::uint32_t* d, const std::uint32_t* p, int n) { blendRow(d, p, n, fade); });
}

KANO_PIXEL_KERNEL void fillPixels(const PixelView& dst, const PixelRect& rect, std::uint32_t rgb, std::uint8_t alpha, FillBlend how) {
  PixelRect r = rect.intersect(dst.bounds());
  if (r.empty() || alpha == 0) return;
  int n = r.x1 - r.x0;
  auto rowAt = [&](int y) { return dst.pixels + static_cast<std::ptrdiff_t>(y) * dst.pitch + r.x0; };
  rgb &= 0x00FFFFFFu;
  if (alpha == 255) {
    for (int y = r.y0; y < r.y1; ++y) std::fill_n(rowAt(y), n, 0xFF000000u | rgb);
    return;
  }
  const std::uint32_t a = alpha;
  if (how == FillBlend::Sheet) {
    // d + ((s - d) * a >> 8) a channel, two channels to a word, as SDL blends a surface at one alpha.
    const std::uint32_t s1 = rgb & 0xFF00FFu, s2 = rgb & 0xFF00u;
    for (int y = r.y0; y < r.y1; ++y) {
      std::uint32_t* d = rowAt(y);
      int i = 0;
      for (; i + kGroup <= n; i += kGroup) {
        U32v v = load(d + i);
        U32v d1 = v & 0xFF00FFu, d2 = v & 0xFF00u;
        d1 = (d1 + (((s1 - d1) * a) >> 8)) & 0xFF00FFu;
        d2 = (d2 + (((s2 - d2) * a) >> 8)) & 0xFF00u;
        store(d + i, d1 | d2 | 0xFF000000u);
      }
      for (; i < n; ++i) {
        std::uint32_t d1 = d[i] & 0xFF00FFu, d2 = d[i] & 0xFF00u;
        d1 = (d1 + ((s1 - d1) * a >> 8)) & 0xFF00FFu;
        d2 = (d2 + ((s2 - d2) * a >> 8)) & 0xFF00u;
        d[i] = 0xFF000000u | d1 | d2;
      }
    }
    return;
  }
  // SDL's blended fill: the colour premultiplied, each channel c + d * (255 - a) / 255.
  const std::uint32_t rest = 255 - a;
  const std::uint32_t pr = div255(((rgb >> 16) & 255) * a), pg = div255(((rgb >> 8) & 255) * a),
                      pb = div255((rgb & 255) * a);
  auto one = [&](std::uint32_t v) {
    return ((a + div255(rest * (v >> 24))) << 24) | ((pr + div255(rest * ((v >> 16) & 255))) << 16) |
           ((pg + div255(rest * ((v >> 8) & 255))) << 8) | (pb + div255(rest * (v & 255)));
  };
  // A group of pixels at once: blue and red in the even byte lanes, green and alpha in the odd ones.
  const U16v even = lanes<U16v>(U32v{} + ((pr << 16) | pb)), odd = lanes<U16v>(U32v{} + ((a << 16) | pg));
  const auto restLanes = static_cast<std::uint16_t>(rest);
  for (int y = r.y0; y < r.y1; ++y) {
    std::uint32_t* d = rowAt(y);
    int i = 0;
    for (; i + kGroup <= n; i += kGroup) {
      U16v v = lanes<U16v>(load(d + i));
      U16v lo = even + div255((v & 255) * restLanes), hi = odd + div255((v >> 8) * restLanes);
      store(d + i, lanes<U32v>(lo | (hi << 8)));
    }
    for (; i < n; ++i) d[i] = one(d[i]);
  }
}

}  // namespace platform
