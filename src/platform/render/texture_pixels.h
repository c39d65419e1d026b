#pragma once
// Pixel conversions between Cairo's rasters and the textures SDL blends.
#include <cstdint>
#include <vector>

#include "platform/core/raster.h"

namespace platform {

enum class Mirror { None = 0, Horizontal = 1, Vertical = 2, Both = 3 };

// Cairo gives premultiplied pixels; SDL's blending wants straight alpha.
// Returns whether every pixel is opaque (such a texture needs no blending).
bool unpremultiply(const Raster& r, std::vector<std::uint8_t>& out);
// The same into rows `pitch` pixels apart (a locked texture's own pixels).
bool unpremultiplyInto(const Raster& r, std::uint32_t* out, int pitch);
// The same in place, on tightly packed pixels.
void unpremultiplyPixels(std::uint32_t* pixels, std::size_t count);
// Straight-alpha pixels with their alpha scaled by `alpha` / 255: a fade
// SDL's plain per-pixel blend draws much faster than its alpha modulation.
void fadePixels(const std::uint32_t* in, std::uint32_t* out, std::size_t count, std::uint8_t alpha);
// White with the picture's alpha, for additive colour offsets.
void silhouettePixels(const Raster& r, std::vector<std::uint8_t>& out);
// Flips tightly packed 32-bit pixels in place.
void mirrorPixels(std::vector<std::uint8_t>& pixels, int width, int height, Mirror mirror);

}  // namespace platform
