#pragma once
// Small drawing kit over Cairo and Pango shared by every picture recipe.
#include <cairo.h>

#include <string>

namespace artgen {

struct Rgb {
  double r = 0, g = 0, b = 0;
};

Rgb hex(const std::string& s);  // "#RRGGBB"
Rgb mix(Rgb a, Rgb b, double t);
inline Rgb darker(Rgb c, double t = 0.25) { return mix(c, Rgb{0, 0, 0}, t); }
inline Rgb lighter(Rgb c, double t = 0.25) { return mix(c, Rgb{1, 1, 1}, t); }

namespace pal {
inline const Rgb ink{0x2B / 255.0, 0x21 / 255.0, 0x18 / 255.0};
inline const Rgb paper{1.0, 0xF6 / 255.0, 0xE5 / 255.0};
inline const Rgb wood{0xB7 / 255.0, 0x79 / 255.0, 0x3E / 255.0};
inline const Rgb woodDark{0x7A / 255.0, 0x4B / 255.0, 0x22 / 255.0};
inline const Rgb wall{0xF3 / 255.0, 0xE2 / 255.0, 0xC7 / 255.0};
inline const Rgb green{0x2E / 255.0, 0x9E / 255.0, 0x5B / 255.0};
inline const Rgb red{0xD9 / 255.0, 0x43 / 255.0, 0x3B / 255.0};
inline const Rgb gold{0xF2 / 255.0, 0xB6 / 255.0, 0x31 / 255.0};
inline const Rgb sky{0x7C / 255.0, 0xC3 / 255.0, 0xE8 / 255.0};
inline const Rgb white{1, 1, 1};
}  // namespace pal

// An ARGB image with its context; both are released with the object.
class Image {
 public:
  Image(int w, int h);
  ~Image();
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;
  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }
  int width() const { return w_; }
  int height() const { return h_; }
  bool save(const std::string& path) const;

 private:
  int w_, h_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

void setColor(cairo_t* cr, Rgb c, double alpha = 1.0);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
// Fills the current path and strokes it in ink; the path is consumed.
void fillInk(cairo_t* cr, Rgb fill, double line = 3.0);
void fillOnly(cairo_t* cr, Rgb fill, double alpha = 1.0);
void strokeInk(cairo_t* cr, double line = 3.0, Rgb c = pal::ink);
// A closed symmetric trapezoid path around x = cx (roofs, pots, table tops).
void trapezoid(cairo_t* cr, double cx, double yBottom, double halfBottom, double yTop, double halfTop);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
// A soft contact shadow: a few stacked translucent ellipses.
void softShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.25);
void vGradientRect(cairo_t* cr, double x, double y, double w, double h, Rgb top, Rgb bottom);

enum class Align { Left, Center, Right };
struct TextStyle {
  double size = 24;
  bool bold = false;
  Rgb color = pal::ink;
  Align align = Align::Center;
  double outline = 0;  // ink outline width, 0 for none
  Rgb outlineColor = pal::ink;
  bool vertical = false;  // one glyph per line, for upright shop signs
};
// Draws text centred vertically on y, anchored at x by the alignment.
void text(cairo_t* cr, const std::string& s, double x, double y, const TextStyle& st);

// A card picture: beginCard draws the drop shadow and clips to the card's
// rounded face; endCard lifts the clip and draws the ink outline.
void beginCard(cairo_t* cr, double w, double h, double radius);
void endCard(cairo_t* cr, double w, double h, double radius);

// A thin gold picture frame inset in a w x h picture.
void goldFrame(cairo_t* cr, double w, double h, double inset, double radius);

}  // namespace artgen
