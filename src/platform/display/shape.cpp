/*
 * Records drawing calls as paths of commands, each with its own copy of the fill and line style,
 * and turns them into pixels on request. A style change ends the open path, so the next command
 * starts another one with the new style. Every command invalidates the content, and raster()
 * redraws only when the content version or the scale differs from what it last produced. A lone
 * one-colour rectangle bypasses Cairo and is described as a solid box. Pixels can be given back
 * and later redrawn under the same version.
 */
#include "platform/display/shape.h"

#include "platform/core/pixel_buffers.h"
#include "platform/display/raster_canvas.h"
#include "platform/display/raster_memo.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace platform {
namespace {
void setRgba(cairo_t* cr, std::uint32_t rgb, double a) {
  cairo_set_source_rgba(cr, ((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0, a);
}
// Shared by all shapes. Switching it leaves rasters already cached as they are until their content
// or scale changes.
bool g_plainBoxFills = true;
}  // namespace

void Shape::setPlainBoxFills(bool on) { g_plainBoxFills = on; }

Shape::Shape() = default;
Shape::~Shape() = default;

void Shape::changed() {
  invalidateContent();
}

// Resets the style as well as the paths, so shapes drawn next have neither fill nor outline until
// one is set.
void Shape::clear() {
  m_paths.clear();
  m_style = Style{};
  m_openPath = false;
  changed();
}

// The gradient has to be emptied, since drawPaths prefers one over the flat colour. Nothing is
// invalidated here because recorded paths keep their own style.
void Shape::beginFill(std::uint32_t rgb, double alpha) {
  m_style.fill = true;
  m_style.fillRgb = rgb;
  m_style.fillAlpha = alpha;
  m_style.gradient.clear();
  m_openPath = false;
}

// The flat colour stays set underneath, so an empty list of stops fills with that colour.
void Shape::beginGradientFill(std::vector<GradientStop> stops, double angleDeg) {
  m_style.fill = true;
  m_style.gradient = std::move(stops);
  m_style.gradientAngle = angleDeg;
  m_openPath = false;
}

void Shape::endFill() {
  m_style.fill = false;
  m_style.gradient.clear();
  m_openPath = false;
}

void Shape::lineStyle(double thickness, std::uint32_t rgb, double alpha) {
  m_style.line = thickness;
  m_style.lineRgb = rgb;
  m_style.lineAlpha = alpha;
  m_openPath = false;
}

// Starts a path on the first command after a style change or a clear. The reference holds only
// until another path is pushed, which may move the vector's storage.
Shape::Path& Shape::current() {
  if (!m_openPath) {
    m_paths.push_back(Path{m_style, {}, {}, false});
    m_openPath = true;
  }
  return m_paths.back();
}

// Grows the path's box to take in the new command: {0,0,10,10} followed by a line to (20,5)
// becomes {0,0,20,10}. Close carries an empty box and is left out, as it would drag the bounds to
// the origin. hasBox tells a path without geometry from one whose box has zero size, as after a
// moveTo.
void Shape::addCmd(Cmd c, Rect box) {
  Path& p = current();
  p.cmds.push_back(c);
  if (c.op != Op::Close) {
    if (!p.hasBox) {
      p.box = box;
      p.hasBox = true;
    } else {
      double l = std::min(p.box.x, box.x), t = std::min(p.box.y, box.y);
      double r = std::max(p.box.right(), box.right()), b = std::max(p.box.bottom(), box.bottom());
      p.box = {l, t, r - l, b - t};
    }
  }
  changed();
}

void Shape::drawRect(double x, double y, double w, double h) { addCmd({Op::Rect, x, y, w, h}, {x, y, w, h}); }

void Shape::drawRoundRect(double x, double y, double w, double h, double radius) {
  addCmd({Op::RoundRect, x, y, w, h, radius}, {x, y, w, h});
}

void Shape::drawCircle(double cx, double cy, double r) { drawEllipse(cx - r, cy - r, 2 * r, 2 * r); }

void Shape::drawEllipse(double x, double y, double w, double h) { addCmd({Op::Ellipse, x, y, w, h}, {x, y, w, h}); }

void Shape::moveTo(double x, double y) { addCmd({Op::Move, x, y}, {x, y, 0, 0}); }

void Shape::lineTo(double x, double y) { addCmd({Op::Line, x, y}, {x, y, 0, 0}); }

// The box spans the control point and the end point. A quadratic curve stays within the triangle
// of its three points, so this can be larger than the curve but does not cut off its bulge.
void Shape::curveTo(double cx, double cy, double x, double y) {
  addCmd({Op::Curve, cx, cy, x, y}, Rect{std::min(cx, x), std::min(cy, y), std::fabs(cx - x), std::fabs(cy - y)});
}

void Shape::closePath() { addCmd({Op::Close}, {}); }

// Unites the path boxes, each widened by half its stroke on every side: a 10 long horizontal line
// of thickness 2 turns from {0,0,10,0} into {-1,-1,12,2}. Paths with no extent in either direction
// are skipped.
Rect Shape::localBounds() const {
  Rect r;
  for (auto& p : m_paths) {
    Rect b = p.box;
    if (p.style.line > 0) {
      double h = p.style.line / 2;
      b = {b.x - h, b.y - h, b.width + 2 * h, b.height + 2 * h};
    }
    if (b.width <= 0 && b.height <= 0) continue;
    r = r.empty() ? b : r.united(b);
  }
  return r;
}

// Tests the boxes, edges included, not the drawn outline: the corner of a circle's box counts as a
// hit, while the stroke outside the box does not.
bool Shape::hitTestLocal(double lx, double ly) const {
  for (auto& p : m_paths) {
    const Rect& b = p.box;
    if (lx >= b.x && lx <= b.right() && ly >= b.y && ly <= b.bottom()) return true;
  }
  return false;
}

// Requires one path holding one rectangle of positive size, with a flat fill and no outline; c and
// d are its width and height.
bool Shape::isPlainBox() const {
  if (!g_plainBoxFills || m_paths.size() != 1) return false;
  const Path& p = m_paths.front();
  return p.style.fill && p.style.gradient.empty() && p.style.line <= 0 && p.cmds.size() == 1 &&
         p.cmds.front().op == Op::Rect && p.cmds.front().c > 0 && p.cmds.front().d > 0;
}

// The raster is a nominal 1 x 1 and its real extent, in local units, goes into solidWidth and
// solidHeight. Alpha is rounded to a byte: fill 0x336699 at alpha 0.5 gives 127.5, rounded to 128,
// hence 0x80336699.
void Shape::describeBox() {
  const Path& p = m_paths.front();
  const Cmd& c = p.cmds.front();
  m_raster = Raster{};
  m_raster.width = m_raster.height = 1;
  m_raster.originX = c.a;
  m_raster.originY = c.b;
  m_raster.solid = true;
  auto a = static_cast<std::uint32_t>(std::lround(std::clamp(p.style.fillAlpha, 0.0, 1.0) * 255));
  m_raster.solidArgb = (a << 24) | (p.style.fillRgb & 0xFFFFFFu);
  m_raster.solidWidth = c.c;
  m_raster.solidHeight = c.d;
  m_raster.version = nextRasterVersion();
}

const Raster* Shape::raster(double ppu) {
  Rect b = localBounds();
  if (b.empty()) return nullptr;
  // A match does not look at the pixels: after releasePixels the raster comes back without them
  // until restorePixels runs.
  if (m_rasterFor == contentVersion() && m_rasterScale == ppu) return &m_raster;
  if (isPlainBox()) {
    // Backdrops and panel fills: a full-screen shade would be megabytes of one colour.
    describeBox();
    m_rasterFor = contentVersion();
    m_rasterScale = ppu;
    return &m_raster;
  }
  draw(ppu);
  m_rasterFor = contentVersion();
  m_rasterScale = ppu;
  return &m_raster;
}

void Shape::releasePixels() {
  if (!m_raster.solid) PixelBuffers::give(m_raster.pixels);
}

// Redraws at the last scale used. Painting stamps a new version, so the old one is put back to
// show that the picture is the same.
void Shape::restorePixels() {
  if (m_raster.solid || !m_raster.pixels.empty() || m_rasterScale <= 0 || localBounds().empty()) return;
  std::uint64_t version = m_raster.version;
  draw(m_rasterScale);
  m_raster.version = version;
}

void Shape::draw(double ppu) {
  Rect b = localBounds();
  // Snaps the origin down to a whole pixel: left edge 1.3 at ppu 2 gives floor(2.6) / 2 = 1. With
  // the right edge at 11.3 the width is ceil(20.6) + 1 = 22 pixels.
  double ox = std::floor(b.x * ppu) / ppu, oy = std::floor(b.y * ppu) / ppu;
  int w = static_cast<int>(std::ceil((b.right() - ox) * ppu)) + 1;
  int h = static_cast<int>(std::ceil((b.bottom() - oy) * ppu)) + 1;
  // Must cover everything drawPaths reads, or the memo could return another shape's picture. The
  // counts written before the stops and commands keep differently split lists from producing the
  // same bytes.
  RasterKey key('S');
  for (const Path& p : m_paths) {
    const Style& st = p.style;
    key.add(st.fill).add(st.fillRgb).add(st.fillAlpha).add(st.gradientAngle);
    key.add(static_cast<int>(st.gradient.size()));
    for (const GradientStop& g : st.gradient) key.add(g.offset).add(g.color).add(g.alpha);
    key.add(st.line).add(st.lineRgb).add(st.lineAlpha);
    key.add(p.box.x).add(p.box.y).add(p.box.width).add(p.box.height);
    key.add(static_cast<int>(p.cmds.size()));
    for (const Cmd& c : p.cmds) key.add(static_cast<int>(c.op)).add(c.a).add(c.b).add(c.c).add(c.d).add(c.e);
  }
  RasterCanvas::paint(m_raster, w, h, ppu, ox, oy, key, [&](cairo_t* cr) { drawPaths(cr); });
}

void Shape::drawPaths(cairo_t* cr) const {
  for (auto& p : m_paths) {
    cairo_new_path(cr);
    for (auto& c : p.cmds) {
      switch (c.op) {
        case Op::Move: cairo_move_to(cr, c.a, c.b); break;
        case Op::Line:
          // Cairo treats a line without a current point as a plain move, which would lose the
          // segment; it starts at (0,0) instead.
          if (!cairo_has_current_point(cr)) cairo_move_to(cr, 0, 0);
          cairo_line_to(cr, c.a, c.b);
          break;
        case Op::Curve: {
          if (!cairo_has_current_point(cr)) cairo_move_to(cr, 0, 0);
          double x0, y0;
          cairo_get_current_point(cr, &x0, &y0);
          // Cairo only has cubic curves, so each control point sits two thirds of the way from an
          // end to the quadratic one: x from 0 through 30 to 60 gives 20 and 40.
          cairo_curve_to(cr, x0 + 2.0 / 3 * (c.a - x0), y0 + 2.0 / 3 * (c.b - y0), c.c + 2.0 / 3 * (c.a - c.c),
                         c.d + 2.0 / 3 * (c.b - c.d), c.c, c.d);
          break;
        }
        case Op::Close: cairo_close_path(cr); break;
        case Op::Rect: cairo_new_sub_path(cr); cairo_rectangle(cr, c.a, c.b, c.c, c.d); break;
        case Op::RoundRect: {
          // Limits the radius to half the shorter side: radius 8 on a 40 x 10 box becomes 5.
          double r = std::min({c.e, c.c / 2, c.d / 2});
          // Without a new sub-path the first arc would be joined to the current point by a line.
          cairo_new_sub_path(cr);
          cairo_arc(cr, c.a + c.c - r, c.b + r, r, -M_PI / 2, 0);
          cairo_arc(cr, c.a + c.c - r, c.b + c.d - r, r, 0, M_PI / 2);
          cairo_arc(cr, c.a + r, c.b + c.d - r, r, M_PI / 2, M_PI);
          cairo_arc(cr, c.a + r, c.b + r, r, M_PI, 1.5 * M_PI);
          cairo_close_path(cr);
          break;
        }
        case Op::Ellipse: {
          // Scaling by zero would put the Cairo context into an error state and stop all later
          // drawing.
          if (c.c <= 0 || c.d <= 0) break;
          cairo_save(cr);
          cairo_new_sub_path(cr);
          cairo_translate(cr, c.a + c.c / 2, c.b + c.d / 2);
          cairo_scale(cr, c.c / 2, c.d / 2);
          cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
          // Restoring brings back the matrix but keeps the path, so the outline is not stretched
          // with the ellipse.
          cairo_restore(cr);
          break;
        }
      }
    }
    if (p.style.fill) {
      if (!p.style.gradient.empty()) {
        double rad = p.style.gradientAngle * M_PI / 180;
        // The gradient line runs through the box's centre: for a 100 x 40 box at the origin, angle
        // 90 goes from (50,0) to (50,40).
        double cx = p.box.x + p.box.width / 2, cy = p.box.y + p.box.height / 2;
        double hx = std::cos(rad) * p.box.width / 2, hy = std::sin(rad) * p.box.height / 2;
        cairo_pattern_t* pat = cairo_pattern_create_linear(cx - hx, cy - hy, cx + hx, cy + hy);
        for (auto& s : p.style.gradient)
          cairo_pattern_add_color_stop_rgba(pat, s.offset, ((s.color >> 16) & 255) / 255.0,
                                            ((s.color >> 8) & 255) / 255.0, (s.color & 255) / 255.0, s.alpha);
        cairo_set_source(cr, pat);
        cairo_pattern_destroy(pat);
      } else {
        setRgba(cr, p.style.fillRgb, p.style.fillAlpha);
      }
      // Keeps the path for the stroke, which is drawn afterwards and so lies over the fill's edge.
      cairo_fill_preserve(cr);
    }
    if (p.style.line > 0) {
      setRgba(cr, p.style.lineRgb, p.style.lineAlpha);
      cairo_set_line_width(cr, p.style.line);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_stroke_preserve(cr);
    }
    cairo_new_path(cr);
  }
}

}  // namespace platform
