/*
 * Paints a daytime or night view with cairo in back-to-front order: sky, far shapes, ground or
 * water, then near details. The view name picks the branch, and a name that matches none gets
 * plain houses on grey-green ground. One seeded generator feeds all the random choices, so adding
 * or removing a draw shifts everything painted after it. Most sizes are factors of the view's
 * height, while building widths, window grids and a few margins are fixed pixels.
 */
#include "scenery.h"

#include <cmath>

namespace artgen {
namespace {

// Fills a row of buildings standing on base, from just left of x until past x + w. The last one
// may overrun the right edge, so the caller's clip has to cut it. Each step is at least 16 px
// (width 18, overlap 2), so the loop ends.
void skyline(cairo_t* cr, double x, double base, double w, Dice& d, Rgb c, double minH, double maxH,
             bool litWindows, double night) {
  double cx = x - 5;
  while (cx < x + w) {
    double bw = d.range(18, 40), bh = d.range(minH, maxH);
    cairo_rectangle(cr, cx, base - bh, bw, bh);
    setColor(cr, mix(c, Rgb{1, 1, 1}, d.range(0, 0.15)));
    cairo_fill(cr);
    if (litWindows) {
      for (double wy = base - bh + 6; wy < base - 6; wy += 9) {
        // The limit keeps a 4 px window inside the wall: a building 18 wide gets columns at 4 and
        // 12, the second ending at 16. About 45% of the windows are skipped.
        for (double wx = cx + 4; wx < cx + bw - 5; wx += 8) {
          if (d.next() < 0.45) continue;
          cairo_rectangle(cr, wx, wy, 4, 4);
          setColor(cr, night > 0 ? mix(pal::gold, Rgb{1, 0.9, 0.6}, d.next()) : lighter(c, 0.45), 0.9);
          cairo_fill(cr);
        }
      }
    }
    cx += bw + d.range(-2, 4);
  }
}

}  // namespace

bool isNight(const std::string& view) { return view == "night"; }

// All four circles go into one path and one fill, so their overlaps don't show as denser white. A
// new sub-path before each arc prevents a line joining it to the previous one.
void cloud(cairo_t* cr, double x, double y, double s) {
  cairo_new_path(cr);
  const double puffs[][3] = {{0, 0, 12}, {14, -6, 14}, {30, 0, 11}, {15, 4, 12}};
  for (const auto& p : puffs) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + p[0] * s, y + p[1] * s, p[2] * s, 0, 2 * M_PI);
  }
  fillOnly(cr, Rgb{1, 1, 1}, 0.92);
}

void tree(cairo_t* cr, double x, double y, double s, Rgb leaf, double lw) {
  roundedRect(cr, x - 3 * s, y - 16 * s, 6 * s, 16 * s, 2 * s);
  fillInk(cr, pal::woodDark, lw);
  cairo_new_path(cr);
  cairo_arc(cr, x, y - 26 * s, 13 * s, 0, 2 * M_PI);
  cairo_new_sub_path(cr);
  cairo_arc(cr, x - 9 * s, y - 18 * s, 9 * s, 0, 2 * M_PI);
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + 9 * s, y - 18 * s, 9 * s, 0, 2 * M_PI);
  // The outline is stroked before the fill at double width. The fill then hides the inner half and
  // the seams between the three circles, leaving lw of ink around the joined crown.
  setColor(cr, pal::ink);
  cairo_set_line_width(cr, 2 * lw);
  cairo_stroke_preserve(cr);
  setColor(cr, leaf);
  cairo_fill(cr);
  cairo_arc(cr, x - 4 * s, y - 30 * s, 5 * s, 0, 2 * M_PI);
  fillOnly(cr, lighter(leaf, 0.3), 0.8);
}

void palm(cairo_t* cr, double x, double y, double s, double lw) {
  cairo_move_to(cr, x, y);
  cairo_curve_to(cr, x + 2 * s, y - 20 * s, x + 8 * s, y - 40 * s, x + 6 * s, y - 55 * s);
  // The trunk is stroked twice along the same curve, first wider in ink, then in brown, which
  // leaves an lw border on each side.
  strokeInk(cr, 8 * s + 2 * lw);
  cairo_move_to(cr, x, y);
  cairo_curve_to(cr, x + 2 * s, y - 20 * s, x + 8 * s, y - 40 * s, x + 6 * s, y - 55 * s);
  strokeInk(cr, 8 * s, hex("#A7753F"));
  const Rgb leaf = hex("#3E9C57");
  for (int i = 0; i < 6; ++i) {
    // Fronds fan from -170 to -10 degrees in steps of 32, upwards since y grows downwards. The
    // extra 8 * s lowers the tips, so the two outermost end below the point they grow from.
    double a = (-170 + i * 32) * M_PI / 180;
    double tx = x + 6 * s + std::cos(a) * 30 * s, ty = y - 55 * s + std::sin(a) * 16 * s + 8 * s;
    cairo_new_path(cr);
    cairo_move_to(cr, x + 6 * s, y - 55 * s);
    cairo_curve_to(cr, x + 6 * s + std::cos(a) * 14 * s, y - 62 * s + std::sin(a) * 10 * s, tx, ty - 6 * s, tx, ty);
    cairo_curve_to(cr, tx - std::cos(a) * 8 * s, ty - 2 * s, x + 6 * s + std::cos(a) * 10 * s, y - 52 * s,
                   x + 6 * s, y - 55 * s);
    fillInk(cr, leaf, lw);
  }
}

void scenery(cairo_t* cr, const std::string& view, double x, double y, double w, double h, uint32_t seed,
             SkyHour hour) {
  Dice d(seed);
  const bool night = isNight(view);
  // The clip lets shapes run past the rectangle freely. The restore at the end must be reached, or
  // the caller would keep drawing inside this clip.
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  if (night) {
    vGradientRect(cr, x, y, w, h, hex("#2C2B5A"), hex("#7A4D86"));
    for (int i = 0; i < 14; ++i) {
      cairo_arc(cr, x + d.range(0, w), y + d.range(0, h * 0.5), d.range(0.8, 1.8), 0, 2 * M_PI);
      fillOnly(cr, Rgb{1, 1, 0.9}, 0.9);
    }
    cairo_arc(cr, x + w * 0.8, y + h * 0.2, h * 0.08, 0, 2 * M_PI);
    fillOnly(cr, hex("#FFF1B8"));
  } else {
    // The hour changes just this gradient; at night it is ignored.
    switch (hour) {
      case SkyHour::Noon: vGradientRect(cr, x, y, w, h, pal::sky, hex("#D5EEF8")); break;
      case SkyHour::Morning: vGradientRect(cr, x, y, w, h, hex("#A9D8EE"), hex("#FBE7C2")); break;
      case SkyHour::Dusk: vGradientRect(cr, x, y, w, h, hex("#7E86C9"), hex("#EBC0CC")); break;
      case SkyHour::Sunset: vGradientRect(cr, x, y, w, h, hex("#F0A868"), hex("#F8D9A8")); break;
      case SkyHour::Overcast: vGradientRect(cr, x, y, w, h, hex("#B4C2CC"), hex("#E4E9EC")); break;
    }
    for (int i = 0; i < 2; ++i) cloud(cr, x + d.range(0.05, 0.7) * w, y + d.range(0.12, 0.35) * h, h / 140);
  }
  // For a view 150 tall at y = 0, the horizon lies at 93 and s is 1.
  const double horizon = y + h * 0.62;
  const double s = h / 150;  // scenery drawn for ~150 px tall views
  if (view == "sea" || view == "beach") {
    if (view == "sea") {
      skyline(cr, x + w * 0.55, horizon, w * 0.45, d, hex("#9DAFC0"), 10 * s, 28 * s, false, 0);
      cairo_move_to(cr, x + w * 0.7, horizon - 40 * s);
      cairo_line_to(cr, x + w * 0.7, horizon);
      cairo_move_to(cr, x + w * 0.62, horizon - 36 * s);
      cairo_line_to(cr, x + w * 0.82, horizon - 40 * s);
      strokeInk(cr, 3 * s, hex("#D9433B"));
    }
    // Painted after the distant buildings, so the water covers whatever reaches below the horizon.
    vGradientRect(cr, x, horizon, w, y + h - horizon, hex("#3A8CC8"), hex("#2A6FA5"));
    for (int i = 0; i < 6; ++i) {
      // With h = 150 the waves start 6 to 53 px below the horizon, stopping 4 px short of the
      // bottom.
      double wy = horizon + d.range(6, h - (horizon - y) - 4);
      double wx = x + d.range(0, w);
      cairo_move_to(cr, wx, wy);
      cairo_curve_to(cr, wx + 4 * s, wy - 3 * s, wx + 8 * s, wy - 3 * s, wx + 12 * s, wy);
      strokeInk(cr, 1.6 * s, Rgb{1, 1, 1});
    }
    // The sand goes over the water and hides any waves near the bottom; the palm comes last to
    // stand in front.
    if (view == "beach") {
      cairo_new_path(cr);
      cairo_move_to(cr, x, y + h * 0.82);
      cairo_curve_to(cr, x + w * 0.4, y + h * 0.74, x + w * 0.7, y + h * 0.86, x + w, y + h * 0.78);
      cairo_line_to(cr, x + w, y + h);
      cairo_line_to(cr, x, y + h);
      fillOnly(cr, hex("#F3DDA8"));
      palm(cr, x + w * 0.12, y + h, s * 1.3, 1.5 * s);
    } else {
      double bx = x + w * 0.25;
      cairo_new_path(cr);
      cairo_move_to(cr, bx - 16 * s, horizon + 10 * s);
      cairo_line_to(cr, bx + 16 * s, horizon + 10 * s);
      cairo_line_to(cr, bx + 11 * s, horizon + 17 * s);
      cairo_line_to(cr, bx - 11 * s, horizon + 17 * s);
      fillInk(cr, Rgb{1, 1, 1}, 1.5 * s);
      cairo_rectangle(cr, bx - 6 * s, horizon + 2 * s, 12 * s, 8 * s);
      fillInk(cr, hex("#D9433B"), 1.5 * s);
    }
  } else if (view == "mountain") {
    for (int i = 0; i < 3; ++i) {
      // Peaks sit at 0.1, 0.5 and 0.9 of the width, with heights 0.45, 0.33 and 0.45 of h. Each is
      // 0.8 * w wide, so neighbours overlap and the later one lies in front.
      double mx = x + w * (0.1 + i * 0.4), mh = h * (0.45 - i % 2 * 0.12);
      cairo_new_path(cr);
      cairo_move_to(cr, mx - w * 0.4, horizon + 4);
      cairo_line_to(cr, mx, horizon - mh);
      cairo_line_to(cr, mx + w * 0.4, horizon + 4);
      fillOnly(cr, mix(hex("#6E9C7A"), hex("#8FB0C4"), i % 2 * 0.6));
      cairo_new_path(cr);
      // The white cap covers the top 28% of the peak. Its width follows the height, not the slope,
      // so it stays within the mountain only while the view is no taller than it is wide.
      cairo_move_to(cr, mx - mh * 0.25, horizon - mh * 0.72);
      cairo_line_to(cr, mx, horizon - mh);
      cairo_line_to(cr, mx + mh * 0.25, horizon - mh * 0.72);
      fillOnly(cr, Rgb{1, 1, 1}, 0.9);
    }
    // Hides the mountain feet, which reach 4 px below the horizon.
    cairo_rectangle(cr, x, horizon, w, y + h - horizon);
    fillOnly(cr, hex("#7FAE6E"));
    for (int i = 0; i < 3; ++i) {  // steam rising from the baths
      double sx = x + w * (0.3 + i * 0.2);
      cairo_move_to(cr, sx, horizon + 6);
      cairo_curve_to(cr, sx - 8 * s, horizon - 8 * s, sx + 8 * s, horizon - 16 * s, sx, horizon - 30 * s);
      setColor(cr, Rgb{1, 1, 1}, 0.75);
      cairo_set_line_width(cr, 5 * s);
      cairo_stroke(cr);
    }
  } else {
    Rgb far = view == "skyline" ? hex("#8FA7BE") : view == "night" ? hex("#3B3461") : hex("#A9C4B0");
    if (view == "skyline" || view == "night") {
      skyline(cr, x, horizon + 10 * s, w, d, far, 30 * s, 80 * s, false, 0);
      // The nearer row is darker, taller and has windows, and is painted second to overlap the far
      // one.
      skyline(cr, x, y + h, w, d, darker(far, 0.15), 40 * s, 95 * s, true, night ? 1 : 0);
      if (night) {
        for (int i = 0; i < 3; ++i) {
          roundedRect(cr, x + d.range(0, w - 30), y + d.range(h * 0.45, h * 0.8), 26 * s, 9 * s, 3 * s);
          Rgb neon = i == 0 ? hex("#FF6FB5") : i == 1 ? hex("#6FE3FF") : hex("#FFE36F");
          setColor(cr, neon);
          cairo_set_line_width(cr, 2.2 * s);
          cairo_stroke(cr);
        }
      }
    } else {
      cairo_rectangle(cr, x, horizon, w, y + h - horizon);
      fillOnly(cr, view == "garden" || view == "campus" ? hex("#8CC07A") : hex("#C9D8C0"));
      double cx = x + d.range(-10, 5);
      while (cx < x + w) {  // rows of roofs
        double bw = d.range(34, 52) * s, bh = d.range(20, 30) * s;
        // Walls end 38 * s below the horizon whatever their height, because bh is both subtracted
        // from the top and added to the length.
        cairo_rectangle(cr, cx, horizon + 8 * s - bh, bw, bh + 30 * s);
        setColor(cr, mix(hex("#F1E3C8"), hex("#E0C9A6"), d.next()));
        cairo_fill(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, cx - 4 * s, horizon + 8 * s - bh);
        cairo_line_to(cr, cx + bw / 2, horizon + 8 * s - bh - 14 * s);
        cairo_line_to(cr, cx + bw + 4 * s, horizon + 8 * s - bh);
        Rgb roof = view == "town" ? hex("#5F6B7A") : view == "garden" ? hex("#9E5B4A") : hex("#C0694E");
        setColor(cr, mix(roof, Rgb{0, 0, 0}, d.range(0, 0.2)));
        cairo_fill(cr);
        cairo_rectangle(cr, cx + bw * 0.3, horizon + 12 * s - bh, 8 * s, 8 * s);
        fillOnly(cr, hex("#8DB8D6"));
        // Eaves stick out 4 * s on both sides, so gaps under 8 * s make neighbouring roofs
        // overlap. The step scales with s, so the loop needs a height above zero to advance.
        cx += bw + d.range(2, 10) * s;
      }
      if (view == "campus" || view == "garden") {
        for (int i = 0; i < 3; ++i)
          tree(cr, x + w * (0.15 + i * 0.35), y + h - 2, s * 1.3, hex(view == "campus" ? "#5BA86B" : "#4E8F5C"),
               1.2 * s);
      }
    }
  }
  cairo_restore(cr);
}

}  // namespace artgen
