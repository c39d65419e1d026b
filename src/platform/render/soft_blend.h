#pragma once
// Blending straight into the pixels of a software target. SDL's software
// renderer spends most of a frame in its generic blitters; these give the
// same pixels, bit for bit, several times faster, for what is drawn unscaled:
// pictures (straight alpha, colour and alpha modulated or not) and boxes of
// one colour.
#include <cstdint>

#include "platform/render/damage.h"

namespace platform {

// 32-bit pixels, 0xAARRGGBB in native order (alpha ignored by an XRGB target).
struct PixelView {
  std::uint32_t* pixels = nullptr;
  int pitch = 0;  // pixels from one row to the next
  int width = 0, height = 0;
  PixelRect bounds() const { return {0, 0, width, height}; }
};

struct Modulation {
  std::uint8_t red = 255, green = 255, blue = 255, alpha = 255;
  bool none() const { return red == 255 && green == 255 && blue == 255 && alpha == 255; }
};

// Draws `src` (straight alpha) with its top-left corner at (x, y), within
// `clip`: blended as SDL blends a texture (its plain per-pixel blend when
// nothing modulates, its modulated blend otherwise), or copied.
void drawPixels(const PixelView& dst, const PixelRect& clip, const PixelView& src, int x, int y, const Modulation& m,
                bool blend);

// Draws `src` with every alpha first scaled by `fade` / 255 (cut as SDL cuts
// a modulated alpha) and then blended plainly: a faded layer.
void drawFadedPixels(const PixelView& dst, const PixelRect& clip, const PixelView& src, int x, int y,
                     std::uint8_t fade);

// How a box of one colour is blended: as SDL's blended rectangle fill, or as
// an opaque sheet of the colour copied at a constant alpha (SDL's fastest
// blend, kept for large boxes so they look as they did).
enum class FillBlend { Fill, Sheet };

// Fills `rect` (within the target) with `rgb` at `alpha`: copied when opaque.
void fillPixels(const PixelView& dst, const PixelRect& rect, std::uint32_t rgb, std::uint8_t alpha, FillBlend how);

}  // namespace platform
