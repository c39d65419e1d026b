#pragma once
// A CPU-side picture that a display object hands to the renderer: Cairo's
// premultiplied ARGB32 pixels, placed in the object's local coordinates.
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

struct Raster {
  int width = 0;   // pixels
  int height = 0;  // pixels
  int stride = 0;  // bytes per row
  std::vector<std::uint8_t> pixels;  // premultiplied ARGB32, native endian (CAIRO_FORMAT_ARGB32)
  // Where pixel (0,0) lies in the object's local units, and how many pixels
  // make one local unit (pictures drawn for a larger window use more).
  double originX = 0;
  double originY = 0;
  double pixelsPerUnit = 1;
  // Changes whenever the pixels change, so the renderer knows when to re-upload.
  std::uint64_t version = 0;
  // A box of one colour needs no pixels: the renderer fills solidWidth x
  // solidHeight local units from the origin with solidArgb (straight alpha).
  bool solid = false;
  std::uint32_t solidArgb = 0;
  double solidWidth = 0;
  double solidHeight = 0;

  // Lives exactly as long as this raster (it moves with it): a texture cache
  // that watches it drops the texture as soon as the raster is gone, instead
  // of keeping a whole scene's pictures until they age out.
  std::shared_ptr<const bool> alive = std::make_shared<const bool>(true);

  bool empty() const { return width <= 0 || height <= 0; }
};

// Unique, increasing version numbers for rasters across the whole process.
std::uint64_t nextRasterVersion();

}  // namespace platform
