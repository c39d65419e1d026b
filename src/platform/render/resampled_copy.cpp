#include "platform/render/resampled_copy.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {
namespace {
// How far a copy may move by whole pixels and still be placed as on the output: SDL rounds a
// coordinate to whole pixels alike only while it keeps its sign.
int shiftFor(float at, int boxStart) {
  if (at < 0 || boxStart <= 0) return 0;
  return std::min(boxStart, static_cast<int>(std::floor(at)));
}
}  // namespace

CopyTarget copyTargetFor(const Placing& at, const PixelRect& box) {
  CopyTarget t;
  t.shiftX = shiftFor(at.x, box.x0);
  t.shiftY = shiftFor(at.y, box.y0);
  t.w = box.x1 - t.shiftX;
  t.h = box.y1 - t.shiftY;
  return t;
}

bool drawCopy(SDL_Renderer* sdl, SDL_Texture* target, SDL_Texture* picture, const Placing& at, const PixelRect& box,
              std::vector<std::uint32_t>& out) {
  // A target reaching from the output's corner to the box cost more to make and clear than many copies
  // take to draw: the placing moves near the target's corner instead.
  const CopyTarget t = copyTargetFor(at, box);
  SDL_Texture* before = SDL_GetRenderTarget(sdl);
  bool ok = SDL_SetRenderTarget(sdl, target) == 0;
  if (ok) {
    SDL_RenderSetClipRect(sdl, nullptr);
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 0);
    SDL_Rect used{0, 0, t.w, t.h};  // what a larger target holds beyond is never read
    SDL_RenderFillRect(sdl, &used);
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(picture, 255, 255, 255);
    SDL_SetTextureAlphaMod(picture, 255);
    SDL_FRect dst{at.x - static_cast<float>(t.shiftX), at.y - static_cast<float>(t.shiftY), at.w, at.h};
    SDL_Rect cut{box.x0 - t.shiftX, box.y0 - t.shiftY, box.x1 - box.x0, box.y1 - box.y0};
    out.resize(static_cast<std::size_t>(cut.w) * cut.h);
    ok = (at.angle == 0 && at.flip == 0
              ? SDL_RenderCopyF(sdl, picture, nullptr, &dst)
              : SDL_RenderCopyExF(sdl, picture, nullptr, &dst, at.angle, nullptr, static_cast<SDL_RendererFlip>(at.flip))) == 0 &&
         SDL_RenderReadPixels(sdl, &cut, SDL_PIXELFORMAT_ARGB8888, out.data(), cut.w * 4) == 0;
  }
  SDL_SetRenderTarget(sdl, before);
  return ok;
}

std::future<std::vector<std::uint32_t>> copyAhead(std::vector<std::uint32_t> picture, int w, int h, const Placing& at,
                                                  const PixelRect& box) {
  return std::async(std::launch::async, [picture = std::move(picture), w, h, at, box] {
    std::vector<std::uint32_t> out;
    const CopyTarget t = copyTargetFor(at, box);
    // Everything here is this thread's own: SDL's software drawing touches no state another renderer holds.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    SDL_Texture* texture = nullptr;
    SDL_Texture* target = nullptr;
    if (sdl) {
      texture = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
      target = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, t.w, t.h);
    }
    bool ok = texture && target && SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear) == 0 &&
              SDL_UpdateTexture(texture, nullptr, picture.data(), w * 4) == 0 &&
              drawCopy(sdl, target, texture, at, box, out);
    if (!ok) out.clear();
    if (target) SDL_DestroyTexture(target);
    if (texture) SDL_DestroyTexture(texture);
    if (sdl) SDL_DestroyRenderer(sdl);
    if (surface) SDL_FreeSurface(surface);
    return out;
  });
}

}  // namespace platform
