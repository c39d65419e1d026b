/*
 * Wraps Cairo and Pango in small helpers that work in two steps: shape functions lay down a path,
 * and the fill and stroke functions paint and consume it. Colour and line width set on the way
 * stay on the context, so callers set their own before painting directly. Shadows, gradients, text
 * and frames do both steps themselves. The card pair must be called in order with equal sizes,
 * since the first leaves a saved state and clip that the second removes.
 */
#include "draw.h"

#include <pango/pangocairo.h>

#include <cmath>
#include <stdexcept>

namespace artgen {

// Each pair of hex digits is scaled to 0..1: in "#EBB98C" the red part EB is 235, giving about
// 0.92. A wrong length or missing # throws.
Rgb hex(const std::string& s) {
  if (s.size() != 7 || s[0] != '#') throw std::runtime_error("bad colour: " + s);
  auto part = [&](int i) { return std::stoi(s.substr(i, 2), nullptr, 16) / 255.0; };
  return Rgb{part(1), part(3), part(5)};
}

// t = 0 gives a and t = 1 gives b, with no clamping outside that range. Mixing 0.8 towards black
// by 0.25 gives 0.6.
Rgb mix(Rgb a, Rgb b, double t) {
  return Rgb{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Members initialise in declaration order, so surface_ must stay declared before cr_, which is
// created from it.
Image::Image(int w, int h)
    : w_(w), h_(h), surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)),
      cr_(cairo_create(surface_)) {
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Image::~Image() {
  // The context holds its own reference to the surface, so both must be released before the pixels
  // are freed.
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

bool Image::save(const std::string& path) const {
  // Finishes pending drawing before the pixels are read.
  cairo_surface_flush(surface_);
  return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

void setColor(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Limits the radius to half the shorter side, or the corner arcs would overlap: a 40 x 10 box
  // asked for 8 gets 5 and round ends.
  r = std::min(r, std::min(w, h) / 2);
  // Starts a fresh piece of path, so no line is drawn from an earlier point to the first arc.
  // Cairo joins the four arcs with the straight sides.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
  cairo_close_path(cr);
}

void fillInk(cairo_t* cr, Rgb fill, double line) {
  setColor(cr, fill);
  // Keeps the path for the stroke, which goes on top and covers the edge of the fill with half its
  // width.
  cairo_fill_preserve(cr);
  strokeInk(cr, line);
}

void fillOnly(cairo_t* cr, Rgb fill, double alpha) {
  setColor(cr, fill, alpha);
  cairo_fill(cr);
}

void strokeInk(cairo_t* cr, double line, Rgb c) {
  setColor(cr, c);
  cairo_set_line_width(cr, line);
  cairo_stroke(cr);
}

void trapezoid(cairo_t* cr, double cx, double yBottom, double halfBottom, double yTop, double halfTop) {
  // Drops any path already begun, unlike the rounded rectangle and ellipse, which add to it.
  cairo_new_path(cr);
  cairo_move_to(cr, cx - halfBottom, yBottom);
  cairo_line_to(cr, cx - halfTop, yTop);
  cairo_line_to(cr, cx + halfTop, yTop);
  cairo_line_to(cr, cx + halfBottom, yBottom);
  cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // Stretches a unit circle, so neither radius may be zero. Restoring before the caller strokes
  // keeps the line width even all round.
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
}

void softShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
  for (int i = 0; i < 3; ++i) {
    // The ellipses shrink to 1, 0.82 and 0.64 of the size, so the overlap darkens towards the
    // middle. With alpha 0.25 the centre reaches about 0.23.
    double k = 1.0 - i * 0.18;
    ellipse(cr, cx, cy, rx * k, ry * k);
    fillOnly(cr, Rgb{0, 0, 0}, alpha / 3);
  }
}

void vGradientRect(cairo_t* cr, double x, double y, double w, double h, Rgb top, Rgb bottom) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
  cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
  cairo_rectangle(cr, x, y, w, h);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  // Gives up only this reference; the context keeps the gradient as its source until another is
  // set.
  cairo_pattern_destroy(p);
}

void text(cairo_t* cr, const std::string& s, double x, double y, const TextStyle& st) {
  std::string body = s;
  if (st.vertical) {
    // One glyph per line; UTF-8 lead bytes start a glyph.
    body.clear();
    for (size_t i = 0; i < s.size(); ++i) {
      // UTF-8 continuation bytes look like 10xxxxxx, so a break goes before any other byte except
      // the first. Two three-byte characters get one break, before the fourth byte.
      if (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) body += '\n';
      body += s[i];
    }
  }
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* fd = pango_font_description_from_string("IPAGothic");
  pango_font_description_set_absolute_size(fd, st.size * PANGO_SCALE);
  if (st.bold) pango_font_description_set_weight(fd, PANGO_WEIGHT_BOLD);
  pango_layout_set_font_description(layout, fd);
  pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
  if (st.vertical) pango_layout_set_spacing(layout, static_cast<int>(-st.size * 0.1 * PANGO_SCALE));
  pango_layout_set_text(layout, body.c_str(), -1);
  int w = 0, h = 0;
  pango_layout_get_pixel_size(layout, &w, &h);
  // The layout's centring only lines up its own lines, so the anchor is worked out here: x = 100
  // with a width of 40 starts at 80 when centred.
  double left = st.align == Align::Left ? x : st.align == Align::Right ? x - w : x - w / 2.0;
  cairo_save(cr);
  cairo_move_to(cr, left, y - h / 2.0);
  if (st.outline > 0) {
    pango_cairo_layout_path(cr, layout);
    setColor(cr, st.outlineColor);
    // The stroke is centred on the glyph edge and the text drawn later covers its inner half, so
    // the width is doubled to leave the full outline showing.
    cairo_set_line_width(cr, st.outline * 2);
    cairo_stroke(cr);
    // Stroking cleared the current point, which the text needs as its origin.
    cairo_move_to(cr, left, y - h / 2.0);
  }
  setColor(cr, st.color);
  pango_cairo_show_layout(cr, layout);
  cairo_restore(cr);
  pango_font_description_free(fd);
  g_object_unref(layout);
}

void beginCard(cairo_t* cr, double w, double h, double radius) {
  // The shadow is drawn before the clip, which would cut off the part beyond the face. On a 240 x
  // 180 card the face ends at 236, 174 and the shadow at 238, 178.
  roundedRect(cr, 4, 8, w - 6, h - 10, radius);
  fillOnly(cr, Rgb{0, 0, 0}, 0.25);
  cairo_save(cr);
  roundedRect(cr, 2, 2, w - 6, h - 8, radius);
  cairo_clip(cr);
}

void endCard(cairo_t* cr, double w, double h, double radius) {
  // The clip must go first, or it would hide the outer half of the outline.
  cairo_restore(cr);
  roundedRect(cr, 2, 2, w - 6, h - 8, radius);
  strokeInk(cr, 4);
}

void goldFrame(cairo_t* cr, double w, double h, double inset, double radius) {
  roundedRect(cr, inset, inset, w - 2 * inset, h - 2 * inset, radius);
  // Three strokes share one path, widest first, so each leaves its edges showing: 1.25 of dark
  // gold on both sides, 1.25 of gold, then a light centre line.
  setColor(cr, darker(pal::gold, 0.35));
  cairo_set_line_width(cr, 6);
  cairo_stroke_preserve(cr);
  setColor(cr, pal::gold);
  cairo_set_line_width(cr, 3.5);
  cairo_stroke_preserve(cr);
  setColor(cr, lighter(pal::gold, 0.5));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

}  // namespace artgen
