#include "platform/render/texture_pixels.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace platform {
namespace {
// value * 255 / alpha, capped, for every (alpha, value): three divisions a pixel become three look-ups.
using UnpremultiplyTable = std::array<std::array<std::uint8_t, 256>, 256>;

const UnpremultiplyTable& unpremultiplyTable() {
  static const UnpremultiplyTable table = [] {
    UnpremultiplyTable t{};
    for (unsigned a = 1; a < 256; ++a)
      for (unsigned v = 0; v < 256; ++v) t[a][v] = static_cast<std::uint8_t>(std::min(v * 255 / a, 255u));
    return t;
  }();
  return table;
}

// Four pixels at a time: opaque ones and black ones (a shade) are their own straight alpha.
using U32x4 = std::uint32_t __attribute__((vector_size(16)));

bool unchangedByUnpremultiplying(const std::uint32_t* p) {
  U32x4 v;
  std::memcpy(&v, p, sizeof v);
  auto keep = ((v >> 24) == 255) | ((v & 0x00FFFFFFu) == 0);
  return keep[0] && keep[1] && keep[2] && keep[3];
}

const std::uint32_t* row(const Raster& r, int y) {
  return reinterpret_cast<const std::uint32_t*>(r.pixels.data() + static_cast<size_t>(y) * r.stride);
}


std::uint32_t unpremultiplied(std::uint32_t p, const UnpremultiplyTable& table) {
  std::uint32_t a = p >> 24;
  if (a == 0 || a == 255) return a == 0 ? 0 : p;
  if ((p & 0x00FFFFFFu) == 0) return p;  // a shade: black at any alpha stays so
  const auto& t = table[a];
  return (a << 24) | (std::uint32_t{t[(p >> 16) & 255]} << 16) | (std::uint32_t{t[(p >> 8) & 255]} << 8) | t[p & 255];
}
}  // namespace

bool unpremultiply(const Raster& r, std::vector<std::uint8_t>& out) {
  out.resize(static_cast<size_t>(r.width) * r.height * 4);
  return unpremultiplyInto(r, reinterpret_cast<std::uint32_t*>(out.data()), r.width);
}

bool unpremultiplyInto(const Raster& r, std::uint32_t* out, int pitch) {
  const UnpremultiplyTable& table = unpremultiplyTable();
  std::uint32_t allAlpha = 0xFFu;
  for (int y = 0; y < r.height; ++y) {
    const std::uint32_t* src = row(r, y);
    std::uint32_t* dst = out + static_cast<std::ptrdiff_t>(y) * pitch;
    int x = 0;
    for (; x + 4 <= r.width; x += 4) {
      if (unchangedByUnpremultiplying(src + x)) {
        for (int k = 0; k < 4; ++k) allAlpha &= src[x + k] >> 24;
        std::memcpy(dst + x, src + x, 16);
        continue;
      }
      for (int k = x; k < x + 4; ++k) {
        allAlpha &= src[k] >> 24;
        dst[k] = unpremultiplied(src[k], table);
      }
    }
    for (; x < r.width; ++x) {
      allAlpha &= src[x] >> 24;
      dst[x] = unpremultiplied(src[x], table);
    }
  }
  return allAlpha == 0xFFu;
}

void unpremultiplyPixels(std::uint32_t* pixels, std::size_t count) {
  const UnpremultiplyTable& table = unpremultiplyTable();
  // A layer is mostly runs of one colour (a translucent panel over the shade): the last pixel's result
  // serves the run.
  std::uint32_t lastIn = 0, lastOut = 0;
  auto convert = [&](std::uint32_t& p) {
    if (p != lastIn) {
      lastIn = p;
      lastOut = unpremultiplied(p, table);
    }
    p = lastOut;
  };
  std::size_t i = 0;
  for (; i + 4 <= count; i += 4)
    if (!unchangedByUnpremultiplying(pixels + i))
      for (std::size_t k = i; k < i + 4; ++k) convert(pixels[k]);
  for (; i < count; ++i) convert(pixels[i]);
}

void fadePixels(const std::uint32_t* in, std::uint32_t* out, std::size_t count, std::uint8_t alpha) {
  // a * alpha / 255, cut as SDL's alpha modulation cuts it, without a division or a table so the loop
  // vectorises: x / 255 is (x * 0x8081) >> 23 for every x below 65536.
  std::uint32_t k = alpha;
  for (std::size_t i = 0; i < count; ++i) {
    std::uint32_t a = in[i] >> 24;
    out[i] = (((a * k * 0x8081u) >> 23) << 24) | (in[i] & 0x00FFFFFFu);
  }
}

void silhouettePixels(const Raster& r, std::vector<std::uint8_t>& out) {
  out.resize(static_cast<size_t>(r.width) * r.height * 4);
  for (int y = 0; y < r.height; ++y) {
    const std::uint32_t* src = row(r, y);
    std::uint32_t* dst = reinterpret_cast<std::uint32_t*>(out.data() + static_cast<size_t>(y) * r.width * 4);
    for (int x = 0; x < r.width; ++x) dst[x] = (src[x] & 0xFF000000u) | 0x00FFFFFFu;
  }
}

void mirrorPixels(std::vector<std::uint8_t>& pixels, int width, int height, Mirror mirror) {
  auto* p = reinterpret_cast<std::uint32_t*>(pixels.data());
  auto w = static_cast<size_t>(width);
  if (static_cast<int>(mirror) & static_cast<int>(Mirror::Horizontal))
    for (int y = 0; y < height; ++y) std::reverse(p + y * w, p + (y + 1) * w);
  if (static_cast<int>(mirror) & static_cast<int>(Mirror::Vertical))
    for (int y = 0; y < height / 2; ++y) std::swap_ranges(p + y * w, p + (y + 1) * w, p + (height - 1 - y) * w);
}

}  // namespace platform
