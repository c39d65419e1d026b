#pragma once
// Numeric properties that motion can drive. Display objects implement
// Tweenable; the tween engine only ever sees this interface.
namespace platform {

enum class Prop {
  X,
  Y,
  ScaleX,
  ScaleY,
  Alpha,
  Width,
  Height,
  Rotation,
  RedMultiplier,
  GreenMultiplier,
  BlueMultiplier,
  AlphaMultiplier,
  RedOffset,
  GreenOffset,
  BlueOffset,
  AlphaOffset,
};

class Tweenable {
 public:
  virtual ~Tweenable() = default;
  virtual double getProp(Prop p) const = 0;
  virtual void setProp(Prop p, double v) = 0;
};

}  // namespace platform
