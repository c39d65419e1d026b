#pragma once
// How the design area maps onto the output: scaled uniformly to fit, centred.
// Nothing is clipped to the design rectangle; tall screens show what lies beyond.
#include <algorithm>

#include "platform/display/geometry.h"

namespace platform {

struct ViewTransform {
  double scale = 1;
  double offsetX = 0;
  double offsetY = 0;

  static ViewTransform fit(double designW, double designH, int outW, int outH) {
    ViewTransform v;
    if (designW <= 0 || designH <= 0 || outW <= 0 || outH <= 0) return v;
    v.scale = std::min(outW / designW, outH / designH);
    v.offsetX = (outW - designW * v.scale) / 2;
    v.offsetY = (outH - designH * v.scale) / 2;
    return v;
  }
  Point toOutput(Point design) const { return {design.x * scale + offsetX, design.y * scale + offsetY}; }
  Point toDesign(Point out) const { return {(out.x - offsetX) / scale, (out.y - offsetY) / scale}; }
  Matrix matrix() const { return Matrix{scale, 0, 0, scale, offsetX, offsetY}; }
};

}  // namespace platform
