#pragma once
// SDL's own copy of a picture as one draw places it (scaled, or turned and
// scaled), drawn onto a clear target and read back: a software target blends
// that copy plainly and gets what SDL's resampling blend would draw. Made on
// the renderer, or ahead on a thread of its own with a software renderer of
// its own, for a placing known to come round again.
#include <cstdint>
#include <future>
#include <vector>

#include "platform/render/damage.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

// Where one draw puts a picture (output pixels), and which texture version it was made from.
struct Placing {
  SDL_Texture* from = nullptr;
  std::uint64_t version = 0;
  float x = 0, y = 0, w = 0, h = 0;
  double angle = 0;
  int flip = 0;
  bool operator==(const Placing&) const = default;
};

// The target a copy within `box` is drawn on: its size, and how far the placing moves by whole pixels
// towards the target's corner.
struct CopyTarget {
  int w = 0, h = 0;
  int shiftX = 0, shiftY = 0;
};
CopyTarget copyTargetFor(const Placing& at, const PixelRect& box);

// Draws `picture` at `at` onto `target` (at least copyTargetFor's size, made by `sdl`) and reads
// what lands within `box` into `out`. False when SDL fails.
bool drawCopy(SDL_Renderer* sdl, SDL_Texture* target, SDL_Texture* picture, const Placing& at, const PixelRect& box,
              std::vector<std::uint32_t>& out);

// The same on a thread of its own, from the picture's straight pixels (w x h, rows packed): empty
// when SDL fails there.
std::future<std::vector<std::uint32_t>> copyAhead(std::vector<std::uint32_t> picture, int w, int h, const Placing& at,
                                                  const PixelRect& box);

}  // namespace platform
