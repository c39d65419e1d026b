#pragma once
// Pictures turned (and scaled) straight into a software target, for the frames
// in which their placing changes (a spinning newspaper): SDL's turning makes
// several passes over surfaces of its own, and the copy the renderer keeps of
// it only pays once the placing holds still.
#include "platform/render/soft_blend.h"

namespace platform {

// Below this many output pixels SDL turns a picture in a fraction of a millisecond.
constexpr float kLargeResampledArea = 128 * 128;

// Where a picture lands, as SDL places a turned copy: the rectangle before
// turning, turned by `angle` degrees clockwise about its centre, mirrored first.
struct Turn {
  float x = 0, y = 0, w = 0, h = 0;
  double angle = 0;
  bool flipX = false, flipY = false;
};

// Samples `src` (straight alpha) bilinearly, weighting by alpha so that a
// clear pixel's colour does not darken its neighbours, over the output pixels
// whose centres fall within the turned rectangle, and blends the result as
// drawPixels blends a picture, within `clip`. Returns the rectangle it drew in.
PixelRect drawTurnedPixels(const PixelView& dst, const PixelRect& clip, const PixelView& src, const Turn& at,
                      const Modulation& m);

}  // namespace platform
