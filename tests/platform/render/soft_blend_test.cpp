#include "platform/render/soft_blend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <vector>

using namespace platform;

namespace {
constexpr int kW = 67, kH = 45;  // not a multiple of four: the row ends take the one-pixel path

// Random pixels with many clear and many opaque ones, as pictures have.
std::vector<std::uint32_t> noise(std::uint32_t seed, bool opaqueTarget) {
  std::mt19937 rng(seed);
  std::vector<std::uint32_t> v(kW * kH);
  for (auto& p : v) {
    p = rng();
    switch (rng() % 6) {
      case 0: p &= 0x00FFFFFFu; break;
      case 1: p |= 0xFF000000u; break;
      default: break;
    }
    if (opaqueTarget) p |= 0xFF000000u;
  }
  // Runs of four alike, so the four-at-a-time shortcuts are taken too.
  for (int i = 0; i + 8 <= kW * kH; i += 40) {
    for (int k = 0; k < 4; ++k) v[i + k] &= 0x00FFFFFFu;
    for (int k = 4; k < 8; ++k) v[i + k] |= 0xFF000000u;
  }
  return v;
}

// What SDL's software renderer makes of drawing `src` over `target` the way `draw` says.
std::vector<std::uint32_t> bySdl(const std::vector<std::uint32_t>& target, const std::vector<std::uint32_t>& src,
                                 Uint32 srcFormat, const std::function<void(SDL_Renderer*, SDL_Texture*)>& draw) {
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(out);
  std::memcpy(out->pixels, target.data(), target.size() * 4);
  SDL_Texture* t = SDL_CreateTexture(r, srcFormat, SDL_TEXTUREACCESS_STATIC, kW, kH);
  SDL_UpdateTexture(t, nullptr, src.data(), kW * 4);
  draw(r, t);
  SDL_RenderFlush(r);
  std::vector<std::uint32_t> got(static_cast<const std::uint32_t*>(out->pixels),
                                 static_cast<const std::uint32_t*>(out->pixels) + kW * kH);
  SDL_DestroyTexture(t);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(out);
  return got;
}

// The largest difference in any channel, alpha included.
int worst(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  int w = 0;
  for (size_t i = 0; i < a.size(); ++i)
    for (int shift = 0; shift < 32; shift += 8)
      w = std::max(w, std::abs(static_cast<int>((a[i] >> shift) & 255) - static_cast<int>((b[i] >> shift) & 255)));
  return w;
}

PixelView view(std::vector<std::uint32_t>& v) { return {v.data(), kW, kW, kH}; }
}  // namespace

// Every way a picture is drawn unscaled gives SDL's own pixels. SDL picks its blitter by the
// processor, so the check allows the one step its variants round apart; on this machine they agree.
TEST(SoftBlend, PicturesAsSdlDrawsThem) {
  struct Case {
    const char* what;
    Modulation m;
    bool blend;
  };
  const Case cases[] = {
      {"plain blend", {}, true},
      {"faded", {255, 255, 255, 100}, true},
      {"tinted", {77, 200, 130, 255}, true},
      {"tinted and faded", {77, 200, 130, 33}, true},
      {"copied", {}, false},
      {"copied tinted", {77, 200, 130, 255}, false},
  };
  for (const Case& c : cases)
    for (bool opaqueTarget : {true, false}) {
      auto target = noise(1, opaqueTarget), src = noise(2, false);
      auto want = bySdl(target, src, SDL_PIXELFORMAT_ARGB8888, [&](SDL_Renderer* r, SDL_Texture* t) {
        SDL_SetTextureBlendMode(t, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(t, c.m.red, c.m.green, c.m.blue);
        SDL_SetTextureAlphaMod(t, c.m.alpha);
        SDL_RenderCopy(r, t, nullptr, nullptr);
      });
      drawPixels(view(target), view(target).bounds(), view(src), 0, 0, c.m, c.blend);
      EXPECT_LE(worst(target, want), 1) << c.what << (opaqueTarget ? " over opaque" : " over translucent");
    }
}

// A faded layer is its alpha scaled and then blended plainly.
TEST(SoftBlend, FadedAsItsFadedCopyBlends) {
  for (int fade : {0, 1, 128, 200, 255}) {
    auto target = noise(3, true), src = noise(4, false);
    auto faded = src;
    for (auto& p : faded) p = (p & 0x00FFFFFFu) | (((p >> 24) * fade / 255) << 24);
    auto want = bySdl(target, faded, SDL_PIXELFORMAT_ARGB8888, [](SDL_Renderer* r, SDL_Texture* t) {
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
      SDL_RenderCopy(r, t, nullptr, nullptr);
    });
    drawFadedPixels(view(target), view(target).bounds(), view(src), 0, 0, static_cast<std::uint8_t>(fade));
    EXPECT_LE(worst(target, want), 1) << "fade " << fade;
  }
}

// Boxes over the output and, inside a layer, over transparency (never from the sheet there).
TEST(SoftBlend, BoxesAsSdlFillsThem) {
  for (bool opaqueTarget : {true, false})
    for (int alpha : {0, 1, 115, 128, 254, 255}) {
      auto a = static_cast<Uint8>(alpha);
      auto target = noise(5, opaqueTarget);
      auto fill = target, sheet = target;
      auto wantFill = bySdl(target, target, SDL_PIXELFORMAT_ARGB8888, [&](SDL_Renderer* r, SDL_Texture*) {
        SDL_SetRenderDrawBlendMode(r, alpha < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, 20, 140, 230, a);
        SDL_RenderFillRect(r, nullptr);
      });
      fillPixels(view(fill), view(fill).bounds(), 0x148CE6, a, FillBlend::Fill);
      EXPECT_LE(worst(fill, wantFill), 1) << "fill at " << alpha << (opaqueTarget ? "" : " over transparency");
      if (!opaqueTarget || alpha == 0) continue;  // a clear box is never drawn
      std::vector<std::uint32_t> colour(kW * kH, 0xFF148CE6u);
      auto wantSheet = bySdl(target, colour, SDL_PIXELFORMAT_RGB888, [&](SDL_Renderer* r, SDL_Texture* t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureAlphaMod(t, a);
        SDL_RenderCopy(r, t, nullptr, nullptr);
      });
      fillPixels(view(sheet), view(sheet).bounds(), 0x148CE6, a, FillBlend::Sheet);
      EXPECT_LE(worst(sheet, wantSheet), 1) << "sheet at " << alpha;
    }
}

// Placed partly off the target and cut by a clip, a picture touches only what both allow, with
// its pixels where they belong.
TEST(SoftBlend, CutByTheClipAndTheTarget) {
  std::vector<std::uint32_t> target(kW * kH, 0xFF000000u);
  std::vector<std::uint32_t> src(20 * 10);
  for (size_t i = 0; i < src.size(); ++i) src[i] = 0xFF000000u | static_cast<std::uint32_t>(i);
  PixelView s{src.data(), 20, 20, 10};
  const PixelRect clip{5, 0, 60, 7};
  for (int x : {-7, 0, 50}) {
    std::fill(target.begin(), target.end(), 0xFF000000u);
    drawPixels(view(target), clip, s, x, -3, {}, false);
    for (int y = 0; y < kH; ++y)
      for (int px = 0; px < kW; ++px) {
        int sx = px - x, sy = y + 3;
        bool inside = sx >= 0 && sx < 20 && sy >= 0 && sy < 10 && px >= clip.x0 && px < clip.x1 && y < clip.y1;
        std::uint32_t want = inside ? src[static_cast<size_t>(sy) * 20 + sx] : 0xFF000000u;
        ASSERT_EQ(target[static_cast<size_t>(y) * kW + px], want) << "at " << px << "," << y << " placed at " << x;
      }
  }
}
