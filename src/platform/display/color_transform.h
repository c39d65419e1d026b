#pragma once

namespace platform {

// Per-channel multiplier and offset (offsets in 0..255 units), applied as
// c' = c * mul + off. Transforms concatenate down the display tree.
struct ColorTransform {
  double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
  double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

  bool isIdentity() const {
    return redMultiplier == 1 && greenMultiplier == 1 && blueMultiplier == 1 && alphaMultiplier == 1 &&
           redOffset == 0 && greenOffset == 0 && blueOffset == 0 && alphaOffset == 0;
  }
  bool hasOffset() const { return redOffset != 0 || greenOffset != 0 || blueOffset != 0 || alphaOffset != 0; }

  // The result of applying `inner` first and then `outer`.
  static ColorTransform concat(const ColorTransform& outer, const ColorTransform& inner) {
    ColorTransform r;
    r.redMultiplier = outer.redMultiplier * inner.redMultiplier;
    r.greenMultiplier = outer.greenMultiplier * inner.greenMultiplier;
    r.blueMultiplier = outer.blueMultiplier * inner.blueMultiplier;
    r.alphaMultiplier = outer.alphaMultiplier * inner.alphaMultiplier;
    r.redOffset = outer.redMultiplier * inner.redOffset + outer.redOffset;
    r.greenOffset = outer.greenMultiplier * inner.greenOffset + outer.greenOffset;
    r.blueOffset = outer.blueMultiplier * inner.blueOffset + outer.blueOffset;
    r.alphaOffset = outer.alphaMultiplier * inner.alphaOffset + outer.alphaOffset;
    return r;
  }

  // A lightness tint: below 0 towards black, above 0 towards white; alpha kept.
  static ColorTransform lightness(double l) {
    ColorTransform t;
    if (l < 0) {
      t.redMultiplier = t.greenMultiplier = t.blueMultiplier = 1 + l;
    } else {
      t.redMultiplier = t.greenMultiplier = t.blueMultiplier = 1 - l;
      t.redOffset = t.greenOffset = t.blueOffset = 255 * l;
    }
    return t;
  }

  bool operator==(const ColorTransform&) const = default;
};

}  // namespace platform
