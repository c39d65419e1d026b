#pragma once
// A picture that gives its pixels back after upload, as one read from a file
// does, and counts how often they had to be made again.
#include <vector>

#include "platform/display/display_object.h"

struct ReleasedPicture : platform::DisplayObject {
  platform::Raster r;
  int restored = 0;
  ReleasedPicture(int w, int h) {
    r.width = w, r.height = h, r.stride = w * 4, r.version = platform::nextRasterVersion();
    r.pixels.assign(static_cast<size_t>(r.stride) * r.height, 0x80);
  }
  platform::Rect localBounds() const override { return {0, 0, double(r.width), double(r.height)}; }
  const platform::Raster* raster(double) override { return &r; }
  void releasePixels() override { std::vector<std::uint8_t>().swap(r.pixels); }
  void restorePixels() override {
    ++restored;
    r.pixels.assign(static_cast<size_t>(r.stride) * r.height, 0x80);
  }
};
