#include "platform/render/texture_pixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

using namespace platform;

// Straight alpha from premultiplied pixels, every alpha with every value, in
// runs that take the four-at-a-time shortcut (opaque, black) and runs that
// mix kinds, and runs of one translucent colour: each pixel as the per-channel formula gives it.
TEST(TexturePixels, UnpremultiplyEveryAlphaAndValue) {
  std::vector<std::uint32_t> in;
  for (std::uint32_t a = 0; a < 256; ++a)
    for (std::uint32_t v = 0; v <= a; ++v) in.push_back((a << 24) | (v << 16) | ((a - v) << 8) | (v / 2));
  for (int i = 0; i < 64; ++i) in.push_back(0xFF000000u | static_cast<std::uint32_t>(i * 977));  // opaque runs
  for (int i = 0; i < 64; ++i) in.push_back(static_cast<std::uint32_t>(i * 4) << 24);            // shade runs
  for (std::uint32_t p : {0x80402010u, 0x80402011u, 0x80402010u, 0x00000000u, 0x7F3F1F0Fu})  // translucent runs
    in.insert(in.end(), 7, p);
  auto want = [](std::uint32_t p) {
    std::uint32_t a = p >> 24;
    if (a == 0) return std::uint32_t{0};
    auto c = [&](int shift) { return std::min(((p >> shift) & 255) * 255 / a, 255u) << shift; };
    return (a << 24) | c(16) | c(8) | c(0);
  };
  for (std::size_t offset : {0u, 1u, 2u, 3u}) {  // every alignment of the runs
    std::vector<std::uint32_t> got(in.begin() + static_cast<std::ptrdiff_t>(offset), in.end());
    unpremultiplyPixels(got.data(), got.size());
    for (std::size_t i = 0; i < got.size(); ++i) ASSERT_EQ(got[i], want(in[i + offset])) << "pixel " << i + offset;
    Raster r;
    r.width = static_cast<int>(got.size()), r.height = 1, r.stride = r.width * 4;
    r.pixels.resize(static_cast<std::size_t>(r.stride));
    std::memcpy(r.pixels.data(), in.data() + offset, r.pixels.size());
    std::vector<std::uint8_t> out;
    EXPECT_FALSE(unpremultiply(r, out));
    EXPECT_EQ(0, std::memcmp(out.data(), got.data(), out.size()));
  }
}
