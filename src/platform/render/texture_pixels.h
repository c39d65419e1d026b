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
// White with the picture's alpha, for additive colour offsets.
void silhouettePixels(const Raster& r, std::vector<std::uint8_t>& out);
// Flips tightly packed 32-bit pixels in place.
void mirrorPixels(std::vector<std::uint8_t>& pixels, int width, int height, Mirror mirror);

}  // namespace platform
