#pragma once
// Outdoor views shared by the office windows, the storefronts and the
// property cards, so an area reads the same wherever it shows.
#include <cairo.h>

#include <cstdint>
#include <string>

#include "draw.h"

namespace artgen {

// A small deterministic generator: the same picture on every build.
class Dice {
 public:
  explicit Dice(uint32_t seed) : s_(seed * 2654435761u + 12345u) {}
  double next() {
    s_ = s_ * 1664525u + 1013904223u;
    return (s_ >> 8) / static_cast<double>(1u << 24);
  }
  double range(double a, double b) { return a + (b - a) * next(); }

 private:
  uint32_t s_;
};

bool isNight(const std::string& view);
// Sky and far scenery of a view into the rectangle (clipped to it).
// The hour a daytime view is seen at: its sky's colours.
enum class SkyHour { Noon, Morning, Dusk, Sunset, Overcast };
void scenery(cairo_t* cr, const std::string& view, double x, double y, double w, double h, uint32_t seed,
             SkyHour hour = SkyHour::Noon);
void cloud(cairo_t* cr, double x, double y, double s);
// A rounded tree on a trunk, its base at (x, y).
void tree(cairo_t* cr, double x, double y, double s, Rgb leaf, double lw);
void palm(cairo_t* cr, double x, double y, double s, double lw);

}  // namespace artgen
