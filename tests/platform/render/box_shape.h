#pragma once
// A filled box at a stage position, the shape the renderer tests draw most.
#include <memory>

#include "platform/display/shape.h"

inline std::shared_ptr<platform::Shape> filledBox(double x, double y, double w, double h, std::uint32_t rgb,
                                                  double a = 1) {
  auto s = std::make_shared<platform::Shape>();
  s->beginFill(rgb, a);
  s->drawRect(0, 0, w, h);
  s->x = x;
  s->y = y;
  return s;
}
