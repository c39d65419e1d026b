#pragma once
// One frame as the renderer will draw it: every raster with where, how
// tinted and how clipped. Two equal lists draw the same pixels, so a frame
// whose list matches the last one need not be drawn or presented.
#include <cstdint>
#include <vector>

#include "platform/core/raster.h"

namespace platform {

struct Layer;

struct DrawClip {
  bool active = false;
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const DrawClip&) const = default;
};

// A multiplier or offset in 0..1 (or 0..255) as a command's byte, rounded and cut.
inline std::uint8_t clampByte(double v) {
  return static_cast<std::uint8_t>(v <= 0 ? 0 : v >= 255 ? 255 : static_cast<int>(v + 0.5));
}

struct DrawCommand {
  const Raster* raster = nullptr;  // null for a layer
  Layer* layer = nullptr;         // a container composited on its own
  std::uint64_t version = 0;
  float x = 0, y = 0, w = 0, h = 0;  // output pixels
  double angle = 0;                  // degrees, about the centre
  int flip = 0;                      // SDL_RendererFlip bits
  std::uint8_t red = 255, green = 255, blue = 255, alpha = 255;  // multipliers
  std::uint8_t redOffset = 0, greenOffset = 0, blueOffset = 0;
  DrawClip clip;
  // SDL resamples it (scaled, turned or flipped by SDL): a clip through it
  // would shift its samples, so it is drawn whole or not at all.
  bool resampled = false;
  bool operator==(const DrawCommand&) const = default;
};

struct DrawList {
  std::vector<DrawCommand> commands;
  std::uint32_t background = 0;
  int outputWidth = 0, outputHeight = 0;
  bool operator==(const DrawList&) const = default;
};

}  // namespace platform
