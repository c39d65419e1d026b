#pragma once
// Pictures for the renderer tests: a colour ramp that shows which way it faces.
#include <cstring>
#include <memory>

#include "platform/display/bitmap.h"

// A picture that shows which way it faces: a colour ramp, opaque or with an alpha ramp.
inline std::shared_ptr<const platform::BitmapData> ramp(bool opaque) {
  platform::Raster r;
  r.width = 64;
  r.height = 32;
  r.stride = r.width * 4;
  r.pixels.resize(static_cast<size_t>(r.stride) * r.height);
  for (int y = 0; y < r.height; ++y)
    for (int x = 0; x < r.width; ++x) {
      std::uint32_t a = opaque ? 255 : 64 + x * 3;
      std::uint32_t red = x * 4 * a / 255, green = y * 8 * a / 255, blue = a / 2;
      std::uint32_t p = (a << 24) | (red << 16) | (green << 8) | blue;
      std::memcpy(&r.pixels[static_cast<size_t>(y) * r.stride + x * 4], &p, 4);
    }
  return std::make_shared<platform::BitmapData>(std::move(r));
}

inline std::shared_ptr<platform::Bitmap> bitmap(std::shared_ptr<const platform::BitmapData> d, double x, double y) {
  auto b = std::make_shared<platform::Bitmap>(std::move(d));
  b->x = x;
  b->y = y;
  return b;
}
