#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/render/texture_cache.h"
#include "platform/render/ramp_bitmap.h"

using namespace platform;

namespace {
// SDL's own draw of `picture` at `at` onto a clear target as large as the output, cut to `box`: what a
// copy must hold, wherever on its own target it was drawn.
std::vector<std::uint32_t> drawnWhereItLands(SDL_Renderer* sdl, SDL_Texture* picture, const Placing& at,
                                             const PixelRect& box) {
  SDL_Texture* target = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 640, 960);
  SDL_SetRenderTarget(sdl, target);
  SDL_SetRenderDrawColor(sdl, 0, 0, 0, 0);
  SDL_RenderClear(sdl);
  SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
  SDL_FRect dst{at.x, at.y, at.w, at.h};
  SDL_RenderCopyExF(sdl, picture, nullptr, &dst, at.angle, nullptr, static_cast<SDL_RendererFlip>(at.flip));
  SDL_Rect cut{box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0};
  std::vector<std::uint32_t> out(static_cast<std::size_t>(cut.w) * cut.h);
  SDL_RenderReadPixels(sdl, &cut, SDL_PIXELFORMAT_ARGB8888, out.data(), cut.w * 4);
  SDL_SetRenderTarget(sdl, nullptr);
  SDL_DestroyTexture(target);
  return out;
}
}  // namespace

// A copy is drawn on a small target near its box, not one reaching from the output's corner: it holds
// SDL's very pixels all the same, at fractional places, turned, mirrored, scaled, partly off the output,
// one after another on the target kept from the copy before, and made ahead on a thread of its own.
TEST(ResampledCopies, HoldWhatSdlDrawsWhereThePictureLands) {
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, 640, 960, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(out);
  ASSERT_NE(sdl, nullptr);
  {
    TextureCache cache(sdl);
    cache.setReadable(true);
    auto data = ramp(false);
    TextureCache::Entry& e = cache.upload(data->raster(), 1);
    std::vector<std::uint32_t> straight(static_cast<std::size_t>(e.w) * e.h);  // as the texture holds it
    void* locked = nullptr;
    int pitch = 0;
    ASSERT_EQ(SDL_LockTexture(e.texture, nullptr, &locked, &pitch), 0);
    for (int y = 0; y < e.h; ++y)
      std::memcpy(&straight[static_cast<std::size_t>(y) * e.w], static_cast<std::uint8_t*>(locked) + y * pitch,
                  static_cast<std::size_t>(e.w) * 4);
    SDL_UnlockTexture(e.texture);
    struct Case {
      Placing at;
      PixelRect box;
    };
    auto turned = [](float x, float y, float w, float h, double angle, int flip) {
      Placing p;
      p.x = x, p.y = y, p.w = w, p.h = h, p.angle = angle, p.flip = flip;
      return p;
    };
    const Case cases[] = {
        {turned(300.4f, 412.7f, 238.4f, 119.2f, -12, 0), {270, 370, 572, 570}},
        {turned(133.7f, 149.3f, 63.7f, 31.8f, 90, 0), {129, 120, 202, 217}},
        {turned(96.1f, 125.9f, 149, 74.5f, -135, SDL_FLIP_HORIZONTAL), {40, 60, 300, 260}},
        {turned(-40.6f, 700.2f, 200, 100, 30, SDL_FLIP_VERTICAL), {0, 650, 200, 860}},     // off the left
        {turned(580.5f, -20.5f, 128, 64, 157.5, 0), {540, 0, 640, 80}},                    // off the top
        {turned(0, 0, 571, 339, 0, 0), {0, 0, 571, 339}},                                  // scaled only
        {turned(12.25f, 30.75f, 90.5f, 45.5f, 0, SDL_FLIP_HORIZONTAL), {10, 28, 104, 78}},  // mirrored
    };
    for (const Case& c : cases) {
      auto ahead = copyAhead(straight, e.w, e.h, c.at, c.box);
      Resampled slot;
      const Resampled* copy = cache.resampledOf(e, slot, e.texture, c.at, c.box, true);
      ASSERT_NE(copy, nullptr);
      auto want = drawnWhereItLands(sdl, e.texture, c.at, c.box);
      EXPECT_EQ(copy->pixels, want) << "at " << c.at.x << "," << c.at.y << " turned " << c.at.angle;
      EXPECT_EQ(ahead.get(), want) << "made ahead, at " << c.at.x << "," << c.at.y << " turned " << c.at.angle;
    }
    cache.dropCopyTarget();
    cache.clear();
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(out);
}
