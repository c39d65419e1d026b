/*
 * Draws a person described by a Look as a small walking, fleeing or seated figure, as a portrait
 * and as a framed photo. Each entry point sets origin and scale, makes a Pen that carries the
 * context, the Look and the ink width, and then stacks parts from back to front, since later parts
 * cover earlier ones. Walking and fleeing share standing(), which a Pose bends; the seated figure
 * has its own side view, and the photo is the portrait scaled down. They all end in head(), which
 * picks the face, hair and head wear for the view. Helpers work in local units and depend on the
 * caller's transform.
 */
#include "figure.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace artgen {
namespace {

// Head geometry in head units: the head is a circle of radius R around the
// origin; the hair mass reaches H. Portraits draw the same head scaled up.
constexpr double R = 23;
// The hair edge lies at 25.5, a rim of 2.5 outside the skull, so a filled cap also hides the
// head's outline.
constexpr double H = R + 2.5;
constexpr double kDeg = M_PI / 180;

const Rgb kBlush{0.96, 0.55, 0.55};
const Rgb kShirt{0.97, 0.97, 0.95};
const Rgb kShoe{0.25, 0.19, 0.16};
const Rgb kSweat{0.62, 0.85, 0.97};
const Rgb kCameraBody{0.20, 0.21, 0.24};

enum class View { Front, Back, Side };  // Side faces left
enum class Face { Plain, Panic, Normal, Smug, Dismayed, Angry };

struct Pt {
  double x, y;
};

// Cairo measures line width in the units in force when it strokes, so a Pen made for a scaled
// context must divide by that scale. The Look is held by reference and has to outlive the Pen.
struct Pen {
  cairo_t* cr;
  const Look& L;
  double lw;  // ink width in the current units
};

// Press wins over sex and age, and seniors of both sexes get the cardigan. outfitFront compares
// these exact words and treats an unmatched one as the blouse, so a new outfit needs its own
// branch there.
std::string outfit(const Look& L) {
  if (L.press) return "vest";
  if (L.man) return L.age == Age::Young ? "hoodie" : L.age == Age::Middle ? "suit" : "cardigan";
  return L.age == Age::Young ? "blouse" : L.age == Age::Middle ? "blazer" : "cardigan";
}

bool styleIs(const Look& L, const char* s) { return L.hairStyle == s; }

// ---------------------------------------------------------------- hair

// The hair cap: over the top of the head from the left side at sideY to the
// right side, then back along the fringe points (right to left).
void capPath(cairo_t* cr, double radius, double sideY, const std::vector<Pt>& fringe) {
  // The angle a puts both ends of the arc at height sideY, where positive values lie below the
  // head's centre. With sideY = 18 and radius 25.5 it is about 45 degrees, so the arc runs from
  // 135 over the top to 405 degrees. The clamp keeps asin within its domain when sideY exceeds the
  // radius.
  double a = std::asin(std::clamp(sideY / radius, -1.0, 1.0));
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, radius, M_PI - a, 2 * M_PI + a);
  for (const Pt& p : fringe) cairo_line_to(cr, p.x, p.y);
  cairo_close_path(cr);
}

// Bangs: a zigzag between x0 (right) and x1 (left) at y, with n teeth.
std::vector<Pt> bangs(double x0, double x1, double y, int n, double depth) {
  // Returns 2 * n + 1 points, the odd ones shifted by depth, while the sine lifts the middle by up
  // to 2. For y = -7, n = 3 and depth 4 the ends lie at -7 and the middle tooth at -5. A negative
  // depth turns the teeth upward. Passing x0 as the right end gives the order capPath expects.
  std::vector<Pt> pts;
  for (int i = 0; i <= 2 * n; ++i) {
    double t = static_cast<double>(i) / (2 * n);
    pts.push_back({x0 + (x1 - x0) * t, y + (i % 2 ? depth : 0) - std::sin(t * M_PI) * 2});
  }
  return pts;
}

// Adds n + 1 circles to the current path without filling it, so the caller must start a new path
// before and fill after. Angles are in degrees and n must not be zero. The new sub-path per circle
// keeps cairo from joining neighbours with a line.
void bumps(Pen& p, double radius, double from, double to, int n, double r) {
  for (int i = 0; i <= n; ++i) {
    double a = (from + (to - from) * i / n) * kDeg;
    cairo_new_sub_path(p.cr);
    cairo_arc(p.cr, radius * std::cos(a), radius * std::sin(a), r, 0, 2 * M_PI);
  }
}

// Five tufts sit at -150 to -30 degrees, with -90 pointing straight up. Their bases lie at H - 4,
// inside the hair mass, so the cap must be filled afterwards to hide them. The tips lean 4 degrees
// clockwise.
void spikes(Pen& p) {
  cairo_new_path(p.cr);
  for (int i = 0; i < 5; ++i) {
    double a = (-150 + i * 30) * kDeg;
    double w = 12 * kDeg;
    cairo_move_to(p.cr, (H - 4) * std::cos(a - w), (H - 4) * std::sin(a - w));
    cairo_line_to(p.cr, (H + 7) * std::cos(a + 4 * kDeg), (H + 7) * std::sin(a + 4 * kDeg));
    cairo_line_to(p.cr, (H - 4) * std::cos(a + w), (H - 4) * std::sin(a + w));
    cairo_close_path(p.cr);
  }
  fillInk(p.cr, p.L.hair, p.lw);
}

void hairBand(Pen& p, double x, double y) {
  ellipse(p.cr, x, y, 3.2, 2.4);
  fillInk(p.cr, p.L.extra, p.lw * 0.8);
}

// Parts of the hair that lie behind the head (and, from the front, behind the body).
void hairBehind(Pen& p, View v) {
  // From behind, only the twin tails draw anything here; the other styles leave their back view to
  // hairBack. The darker tone of long hair sets it apart from the cap in front.
  const Look& L = p.L;
  cairo_t* cr = p.cr;
  if (styleIs(L, "long") && v != View::Back) {
    if (v == View::Front) {
      roundedRect(cr, -H + 1, -6, 2 * H - 2, 42, 9);
    } else {
      roundedRect(cr, 4, -8, 22, 44, 9);
    }
    fillInk(cr, darker(L.hair, 0.12), p.lw);
  }
  if (styleIs(L, "ponytail") && v != View::Back) {
    cairo_save(cr);
    if (v == View::Front) {
      cairo_translate(cr, 21, 6);
      // A negative angle turns counter-clockwise on screen, which swings the lower end of the tail
      // outward, away from the head.
      cairo_rotate(cr, -20 * kDeg);
    } else {
      cairo_translate(cr, 26, 4);
      cairo_rotate(cr, -40 * kDeg);
    }
    ellipse(cr, 0, 0, 7, 15);
    fillInk(cr, L.hair, p.lw);
    cairo_restore(cr);
  }
  if (styleIs(L, "twin")) {
    for (int s : {-1, 1}) {
      // In profile one tail is enough, so the left pass is skipped and the remaining one hangs
      // from x = 14 instead of 21. The factor s mirrors the curve for the other side.
      if (v == View::Side && s < 0) continue;
      double bx = v == View::Side ? 14 : s * 21;
      cairo_new_path(cr);
      cairo_move_to(cr, bx, -10);
      cairo_curve_to(cr, bx + s * 14, -4, bx + s * 12, 18, bx + s * 5, 26);
      cairo_curve_to(cr, bx + s * 1, 16, bx - s * 4, 4, bx, -10);
      fillInk(cr, L.hair, p.lw);
    }
  }
  if (styleIs(L, "bun") && v != View::Back) {
    double bx = v == View::Side ? 12 : 0, by = v == View::Side ? -22 : -H - 3;
    ellipse(cr, bx, by, 9.5, 8.5);
    fillInk(cr, L.hair, p.lw);
  }
}

void hairFront(Pen& p) {
  const Look& L = p.L;
  cairo_t* cr = p.cr;
  const std::string& s = L.hairStyle;
  // Fills the finished outline. The sideY given here has to match the one given to withSides, or
  // the lower edge of the hair beside the face would slant.
  auto cap = [&](double sideY, std::vector<Pt> fringe, double radius = H) {
    capPath(cr, radius, sideY, fringe);
    fillInk(cr, L.hair, p.lw);
  };
  // Frames the fringe with a strip of hair down each side, listed right to left for capPath. For
  // the bob, inner = 16 and sideY = 15: the arc ends at x = 20.6, so the strip is about 4.6 wide
  // at the bottom.
  auto withSides = [](double inner, double sideY, double topY, std::vector<Pt> mid) {
    std::vector<Pt> f{{inner, sideY}, {inner - 1, topY}};
    f.insert(f.end(), mid.begin(), mid.end());
    f.push_back({-inner + 1, topY});
    f.push_back({-inner, sideY});
    return f;
  };
  if (s == "short") {
    cap(2, withSides(20, 2, -6, bangs(17, -17, -7, 3, 4)));
  } else if (s == "spiky") {
    spikes(p);
    cap(0, withSides(20, 0, -8, bangs(17, -17, -9, 4, 5)));
  } else if (s == "sidePart") {
    cap(0, withSides(20, 0, -5, {{12, -8}, {2, -12}, {-8, -11}, {-14, -9}}));
    cairo_move_to(cr, -8, -22);
    cairo_curve_to(cr, -6, -17, -6, -14, -4, -11);
    strokeInk(cr, p.lw * 0.7, darker(L.hair, 0.4));
  } else if (s == "curly" || s == "perm") {
    // The perm is the curly style made larger: cap and ring of curls move out by 2, and the curls
    // grow from 6 to 8. The curls come first so that the cap hides their inner halves and only the
    // outer bulges show.
    double extra = s == "perm" ? 2 : 0;
    cairo_new_path(cr);
    bumps(p, H - 1 + extra, 165, 375, 9, 6 + extra);
    fillInk(cr, L.hair, p.lw);
    cap(s == "perm" ? 8 : 3, withSides(20, s == "perm" ? 8 : 3, -6, bangs(17, -17, -7, 4, 3)),
        H + extra);
  } else if (s == "slick") {
    cap(-2, withSides(20, -2, -9, {{10, -13}, {0, -14}, {-10, -13}}));
    cairo_arc(cr, -6, -10, 11, 200 * kDeg, 260 * kDeg);
    strokeInk(cr, p.lw * 0.8, lighter(L.hair, 0.45));
  } else if (s == "bald") {
    for (int side : {-1, 1}) {
      ellipse(cr, side * 21, 2, 5, 8);
      fillInk(cr, L.hair, p.lw);
    }
  } else if (s == "bob") {
    cap(15, withSides(16, 15, -5, bangs(15, -15, -6, 3, 3)));
  } else if (s == "long") {
    cap(18, withSides(16, 18, -3, {{10, -8}, {2, -11}, {0, -9}, {-2, -11}, {-10, -8}}));
  } else {  // ponytail, bun, twin: swept-back hair with light bangs
    cap(2, withSides(20, 2, -6, bangs(17, -17, -8, 3, 4)));
  }
  // The shine is added last, over the filled hair. Bald heads get a white one on the bare scalp,
  // and slick hair is left out because its branch has already drawn its own.
  if (s == "bald") {
    cairo_arc(cr, -7, -12, 7, 200 * kDeg, 250 * kDeg);
    strokeInk(cr, p.lw * 1.2, Rgb{1, 1, 1});
  } else if (s != "slick") {
    cairo_arc(cr, -4, -4, 19, 215 * kDeg, 245 * kDeg);
    strokeInk(cr, p.lw * 0.9, lighter(L.hair, 0.35));
  }
  if (s == "ponytail") hairBand(p, 17, -5);
  if (s == "twin") {
    hairBand(p, 20, -8);
    hairBand(p, -20, -8);
  }
}

// Spikes and curls go down before the cap, which then covers their inner ends. Long hair, ponytail
// and bands come after it, as they hang over the back of the head.
void hairBack(Pen& p) {
  const Look& L = p.L;
  cairo_t* cr = p.cr;
  const std::string& s = L.hairStyle;
  if (s == "spiky") spikes(p);
  if (s == "curly" || s == "perm") {
    cairo_new_path(cr);
    bumps(p, H - 1, 150, 390, 10, s == "perm" ? 8 : 6);
    fillInk(cr, L.hair, p.lw);
  }
  if (s == "bun") {
    ellipse(cr, 0, -12, 9.5, 8.5);
    fillInk(cr, L.hair, p.lw);
  }
  if (s == "bald") {
    // The hair ellipse is 24 wide to each side, more than the skull's 23, so it is clipped to the
    // head. The clip must be gone before the outline is stroked, or the outer half of the ink
    // would be lost. The return keeps the full cap off a bald head.
    cairo_save(cr);
    cairo_arc(cr, 0, 0, R, 0, 2 * M_PI);
    cairo_clip(cr);
    ellipse(cr, 0, 12, 24, 9);
    fillOnly(cr, L.hair);
    cairo_restore(cr);
    cairo_arc(cr, 0, 0, R, 0, 2 * M_PI);
    strokeInk(cr, p.lw);
    return;
  }
  double nape = s == "bob" ? 16 : s == "long" ? 18 : 12;
  // The square root gives the x at which the circle reaches the nape height, so the lower edge
  // starts exactly where the arc ends. For nape = 12 that is 22.5. Depth -3 makes the notches
  // point up into the hair.
  capPath(cr, H, nape, bangs(std::sqrt(H * H - nape * nape), -std::sqrt(H * H - nape * nape), nape, 4, -3));
  fillInk(cr, L.hair, p.lw);
  if (s == "long") {
    roundedRect(cr, -H + 2, 4, 2 * H - 4, 36, 16);
    fillInk(cr, L.hair, p.lw);
  }
  if (s == "ponytail") {
    ellipse(cr, 0, 20, 7, 14);
    fillInk(cr, L.hair, p.lw);
    hairBand(p, 0, 6);
  }
  if (s == "twin") {
    hairBand(p, 20, -8);
    hairBand(p, -20, -8);
  }
  cairo_arc(cr, 3, -3, 18, 220 * kDeg, 260 * kDeg);
  strokeInk(cr, p.lw * 0.9, lighter(L.hair, 0.3));
}

void hairSide(Pen& p) {
  const Look& L = p.L;
  cairo_t* cr = p.cr;
  const std::string& s = L.hairStyle;
  if (s == "spiky") {
    // Turned 25 degrees clockwise, the spikes lean to the back of the head, since the face looks
    // left. The restore returns to the upright axes for the cap.
    cairo_save(cr);
    cairo_rotate(cr, 25 * kDeg);
    spikes(p);
    cairo_restore(cr);
  }
  if (s == "curly" || s == "perm") {
    cairo_new_path(cr);
    bumps(p, H - 1, 200, 430, 9, s == "perm" ? 8 : 6);
    fillInk(cr, L.hair, p.lw);
  }
  cairo_new_path(cr);
  if (s == "bald") {
    // On a bald head in profile just a patch at the back is filled, from slightly above the middle
    // to 70 degrees below it.
    cairo_arc(cr, 0, 0, H, -10 * kDeg, 70 * kDeg);
    cairo_line_to(cr, 6, 12);
    cairo_line_to(cr, 12, -2);
  } else {
    // The arc starts above the brow at the left, goes over the crown and down the back. An angle
    // of 62 ends it near (12, 22.5); 80 carries it on to about (4.4, 25), closer to the neck.
    double nape = s == "bob" || s == "long" ? 80 : 62;
    cairo_arc(cr, 0, 0, H, 196 * kDeg, (360 + nape) * kDeg);
    // The bob's front edge runs left of the ear at x = 3 and so covers it. The other styles pass
    // to its right and leave it visible.
    if (s == "bob") {
      cairo_line_to(cr, -4, 17);
      cairo_line_to(cr, -6, 2);
    } else {
      cairo_line_to(cr, 9, 10);
      cairo_line_to(cr, 4, -4);
    }
    cairo_line_to(cr, -6, -6);
    cairo_line_to(cr, -12, -4);
    cairo_line_to(cr, -16, -8);
    cairo_line_to(cr, -21, -5);
  }
  cairo_close_path(cr);
  fillInk(cr, L.hair, p.lw);
  if (s == "ponytail") hairBand(p, 22, -2);
  if (s == "twin") hairBand(p, 16, -8);
}

// ---------------------------------------------------------------- faces

void eye(cairo_t* cr, double x, double y, double rx, double ry) {
  // The white glint scales with the eye and sits up and to the right of its centre. For radii 3
  // and 4.2 it has radius 1.26 and is shifted by 0.9 and 1.68.
  ellipse(cr, x, y, rx, ry);
  fillOnly(cr, pal::ink);
  cairo_arc(cr, x + rx * 0.3, y - ry * 0.4, rx * 0.42, 0, 2 * M_PI);
  fillOnly(cr, Rgb{1, 1, 1});
}

void blush(cairo_t* cr, double x, double y, double rx, double ry) {
  ellipse(cr, x, y, rx, ry);
  fillOnly(cr, kBlush, 0.55);
}

void sweatDrop(cairo_t* cr, double x, double y, double s, double lw) {
  // The size s scales the drop, from 5 * s above the point to 4 * s below it, but not its ink,
  // which the caller sets through lw.
  cairo_new_path(cr);
  cairo_move_to(cr, x, y - 5 * s);
  cairo_curve_to(cr, x + 4 * s, y, x + 3.5 * s, y + 4 * s, x, y + 4 * s);
  cairo_curve_to(cr, x - 3.5 * s, y + 4 * s, x - 4 * s, y, x, y - 5 * s);
  fillInk(cr, kSweat, lw);
}

void moustache(Pen& p, double x, double y) {
  cairo_new_path(p.cr);
  cairo_move_to(p.cr, x, y - 1);
  cairo_curve_to(p.cr, x + 3, y - 3, x + 8, y - 2, x + 8, y + 2);
  cairo_curve_to(p.cr, x + 5, y + 1, x + 2, y + 2, x, y + 1);
  cairo_curve_to(p.cr, x - 2, y + 2, x - 5, y + 1, x - 8, y + 2);
  cairo_curve_to(p.cr, x - 8, y - 2, x - 3, y - 3, x, y - 1);
  fillInk(p.cr, p.L.hair, p.lw * 0.7);
}

// The four bulging strokes of a throbbing vein, by the temple.
void angerMark(cairo_t* cr, double x, double y, double lw) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  // Cairo stores path points already transformed, and restore leaves the path alone. The four
  // turned curves therefore stay in place after each restore and are stroked together, back in the
  // unturned axes.
  for (int q = 0; q < 4; ++q) {
    cairo_save(cr);
    cairo_rotate(cr, q * 90 * kDeg);
    cairo_move_to(cr, 1.2, -4.5);
    cairo_curve_to(cr, 1.2, -1.5, 1.5, -1.2, 4.5, -1.2);
    cairo_restore(cr);
  }
  setColor(cr, pal::red, 1);
  cairo_set_line_width(cr, lw * 1.1);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// A blush on both cheeks.
void cheeks(cairo_t* cr, double rx, double ry) {
  blush(cr, -14, 9.5, rx, ry);
  blush(cr, 14, 9.5, rx, ry);
}

// Both control points are raised by lift, so a level brow peaks at three quarters of it: 1.4 gives
// about 1.05. A negative lift makes the brow sag.
void brow(cairo_t* cr, double x0, double y0, double x1, double y1, double lift, double w) {
  cairo_move_to(cr, x0, y0);
  cairo_curve_to(cr, x0 + (x1 - x0) / 3, y0 - lift, x1 - (x1 - x0) / 3, y1 - lift, x1, y1);
  strokeInk(cr, w);
}

// Plain and Panic come from the small figures, the other four from drawPortrait. Coordinates are
// head units with the nose near x = 0. The moustache follows the mouth so that it lies on top, and
// it is not drawn for Panic or Dismayed. The switch has no default, so a new Face draws nothing
// until it gets a case.
void faceFront(Pen& p, Face f) {
  cairo_t* cr = p.cr;
  const Look& L = p.L;
  const double lw = p.lw;
  switch (f) {
    case Face::Plain:
      eye(cr, -8, 3, 2.3, 3.2);
      eye(cr, 8, 3, 2.3, 3.2);
      blush(cr, -13, 9, 3.5, 2);
      blush(cr, 13, 9, 3.5, 2);
      cairo_arc(cr, 0, 8.5, 3, 30 * kDeg, 150 * kDeg);
      strokeInk(cr, lw * 0.75);
      if (L.age == Age::Senior) {
        // Short creases at the outer corners of the eyes mark a senior at figure size; ageLines
        // does this job for the portrait faces.
        cairo_move_to(cr, -15, 1);
        cairo_line_to(cr, -13, 2);
        cairo_move_to(cr, 15, 1);
        cairo_line_to(cr, 13, 2);
        strokeInk(cr, lw * 0.5);
      }
      if (L.moustache) moustache(p, 0, 9);
      break;
    case Face::Panic:
      // Each eye is squeezed shut into an angle whose point faces the nose; the factor s mirrors
      // it.
      for (int s : {-1, 1}) {
        cairo_move_to(cr, s * 11, 0);
        cairo_line_to(cr, s * 6, 3);
        cairo_line_to(cr, s * 11, 6);
        strokeInk(cr, lw);
      }
      ellipse(cr, 0, 12, 4, 4.5);
      fillInk(cr, Rgb{0.55, 0.15, 0.15}, lw * 0.7);
      blush(cr, -14, 9, 3.5, 2);
      blush(cr, 14, 9, 3.5, 2);
      break;
    case Face::Normal:
      eye(cr, -8.5, 3, 3.0, 4.2);
      eye(cr, 8.5, 3, 3.0, 4.2);
      brow(cr, -12, -4.5, -5, -4.5, 1.4, lw * 0.7);
      brow(cr, 5, -4.5, 12, -4.5, 1.4, lw * 0.7);
      cheeks(cr, 4, 2.2);
      cairo_move_to(cr, -0.5, 7);
      cairo_line_to(cr, 0.5, 8.2);
      strokeInk(cr, lw * 0.5);
      cairo_new_path(cr);
      cairo_move_to(cr, -5, 11);
      cairo_curve_to(cr, -3, 15.5, 3, 15.5, 5, 11);
      cairo_close_path(cr);
      fillInk(cr, Rgb{0.78, 0.32, 0.32}, lw * 0.6);
      if (L.moustache) moustache(p, 0, 9.6);
      break;
    case Face::Smug:
      for (int s : {-1, 1}) {
        double x = s * 8.5;
        eye(cr, x, 4, 3.0, 3.6);
        // A patch of skin colour serves as the eyelid. The eye spans y = 0.4 to 7.6 and the patch
        // reaches down to 3.6, so a little under half is hidden. It has to come after the eye and
        // before the lid line.
        cairo_rectangle(cr, x - 4, 4 - 5, 8, 4.6);
        fillOnly(cr, L.tone);
        cairo_move_to(cr, x - 4, 3.4);
        cairo_line_to(cr, x + 4, 3.0);
        strokeInk(cr, lw * 0.9);
      }
      brow(cr, -12, -3.5, -5, -3, 0.4, lw * 0.7);
      // This brow sits higher and arches more than the other, which gives the raised eyebrow.
      brow(cr, 5, -6, 12, -5, 2.5, lw * 0.7);
      cheeks(cr, 4, 2.2);
      cairo_move_to(cr, -4, 12);
      cairo_curve_to(cr, -1, 13.5, 3, 13, 6, 9.5);
      strokeInk(cr, lw * 0.75);
      if (L.moustache) moustache(p, 0, 9.2);
      // A glint of triumph beside the head.
      cairo_save(cr);
      cairo_translate(cr, 22, -14);
      cairo_new_path(cr);
      for (int i = 0; i < 8; ++i) {
        double a = i * 45 * kDeg, r = i % 2 ? 1.3 : 4.5;
        cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
      }
      cairo_close_path(cr);
      fillInk(cr, pal::gold, lw * 0.5);
      cairo_restore(cr);
      break;
    case Face::Angry:
      // Glaring: eyes narrowed under brows pulled down to the nose, a clenched
      // frown, flushed cheeks and the throbbing vein by the temple.
      for (int s : {-1, 1}) {
        double x = s * 8.5;
        eye(cr, x, 4, 3.0, 3.4);
        cairo_new_path(cr);
        cairo_move_to(cr, x - 4.5, 4 - 4.5 - s * 1.2);
        cairo_line_to(cr, x + 4.5, 4 - 4.5 + s * 1.2);
        cairo_line_to(cr, x + 4.5, 4 - 6);
        cairo_line_to(cr, x - 4.5, 4 - 6);
        cairo_close_path(cr);
        fillOnly(cr, L.tone);
      }
      brow(cr, -13, -6.5, -4, -2.5, -0.3, lw * 1.1);
      brow(cr, 4, -2.5, 13, -6.5, -0.3, lw * 1.1);
      cheeks(cr, 4.5, 2.4);
      cairo_new_path(cr);
      cairo_move_to(cr, -5.5, 14);
      cairo_curve_to(cr, -2.5, 10.5, 2.5, 10.5, 5.5, 14);
      strokeInk(cr, lw * 0.9);
      if (L.moustache) moustache(p, 0, 9.6);
      angerMark(cr, 19, -15, lw);
      break;
    case Face::Dismayed:
      for (int s : {-1, 1}) {
        // The pupil of 1.4 in a white of 4.3 leaves white on all sides, which makes the stare.
        cairo_arc(cr, s * 8.5, 3, 4.3, 0, 2 * M_PI);
        fillInk(cr, Rgb{1, 1, 1}, lw * 0.6);
        cairo_arc(cr, s * 8.5, 3.6, 1.4, 0, 2 * M_PI);
        fillOnly(cr, pal::ink);
      }
      brow(cr, -13, -3.5, -5, -6.5, -0.5, lw * 0.7);
      brow(cr, 5, -6.5, 13, -3.5, -0.5, lw * 0.7);
      cairo_new_path(cr);
      cairo_move_to(cr, -5, 13);
      cairo_curve_to(cr, -3, 10, -1, 10, 0, 12);
      cairo_curve_to(cr, 1, 10, 3, 10, 5, 13);
      cairo_curve_to(cr, 3, 16, -3, 16, -5, 13);
      fillInk(cr, Rgb{0.45, 0.14, 0.14}, lw * 0.6);
      break;
  }
}

// Drawn over the hair: the gloom lines of a dismayed face and its cold sweat.
void gloom(Pen& p) {
  cairo_t* cr = p.cr;
  cairo_save(cr);
  cairo_arc(cr, 0, 0, H, 0, 2 * M_PI);
  cairo_clip(cr);
  // The strokes rise from y = -4 and shorten outward: 14 at the centre, 11 at 6 and 7 at 12. They
  // run across the fringe, so calling this before hairFront would bury most of them.
  for (double x : {-12.0, -6.0, 0.0, 6.0, 12.0}) {
    cairo_move_to(cr, x, -4);
    cairo_line_to(cr, x, -4 - (x == 0 ? 14 : std::abs(x) > 10 ? 7 : 11));
  }
  setColor(cr, Rgb{0.25, 0.32, 0.68}, 0.75);
  cairo_set_line_width(cr, p.lw * 0.9);
  cairo_stroke(cr);
  cairo_restore(cr);
  sweatDrop(cr, 20, -2, 1.1, p.lw * 0.6);
}

// Lines that tell a customer's years at portrait size.
void ageLines(Pen& p) {
  cairo_t* cr = p.cr;
  // Middle age gets a fold under each eye; seniors also get creases beside the eyes and lines by
  // the mouth. The press is exempt whatever its age. Everything gathers in one path and is stroked
  // once after the loop.
  if (p.L.age == Age::Young || p.L.press) return;
  for (int s : {-1, 1}) {
    cairo_move_to(cr, s * 11, 8.5);
    cairo_curve_to(cr, s * 9.5, 9.2, s * 7.5, 9.2, s * 6, 8.5);
    if (p.L.age == Age::Senior) {
      cairo_move_to(cr, s * 13.5, 1);
      cairo_line_to(cr, s * 15.5, 0);
      cairo_move_to(cr, s * 13.5, 3.5);
      cairo_line_to(cr, s * 15.5, 4);
      cairo_move_to(cr, s * 7, 10.5);
      cairo_curve_to(cr, s * 8, 12, s * 8, 13.5, s * 7, 15);
    }
  }
  strokeInk(cr, p.lw * 0.45, darker(p.L.tone, 0.35));
}

// Takes no Face, because expressions exist in the front view alone. The ear is drawn here, so
// hairSide must come later to be able to cover it.
void faceSide(Pen& p) {
  cairo_t* cr = p.cr;
  eye(cr, -12, 3, 2.1, 3.1);
  blush(cr, -13, 9, 3, 1.8);
  cairo_arc(cr, -18.5, 9.5, 2.2, 40 * kDeg, 140 * kDeg);
  strokeInk(cr, p.lw * 0.7);
  ellipse(cr, 3, 4, 3.6, 4.6);
  fillInk(cr, p.L.tone, p.lw * 0.8);
  if (p.L.moustache) {
    ellipse(cr, -18, 7.5, 4, 1.6);
    fillInk(cr, p.L.hair, p.lw * 0.5);
  }
}

// ---------------------------------------------------------------- head wear

void glasses(Pen& p, View v) {
  cairo_t* cr = p.cr;
  const Rgb frame = darker(p.L.extra, 0.45);
  if (v == View::Front) {
    // Each lens starts its own sub-path, so no line joins the two circles. The bridge meets them
    // exactly, as their inner edges lie at 8.5 - 5.3 = 3.2. The back view draws no glasses.
    for (int s : {-1, 1}) cairo_new_sub_path(cr), cairo_arc(cr, s * 8.5, 3, 5.3, 0, 2 * M_PI);
    cairo_move_to(cr, -3.2, 2.5);
    cairo_line_to(cr, 3.2, 2.5);
    strokeInk(cr, p.lw * 0.8, frame);
  } else if (v == View::Side) {
    cairo_arc(cr, -13, 3, 4.6, 0, 2 * M_PI);
    cairo_move_to(cr, -8.5, 2);
    cairo_line_to(cr, 1, 1);
    strokeInk(cr, p.lw * 0.8, frame);
  }
}

void hat(Pen& p, View v) {
  cairo_t* cr = p.cr;
  const Look& L = p.L;
  Rgb c = L.press ? L.extra : L.extra;
  cairo_save(cr);
  if (v == View::Side) cairo_scale(cr, -1, 1);  // the brim points forward (left)
  // Press comes first, so its cap replaces the hats chosen by sex and age. The cap and its button
  // appear in every view, the peak in all but the back one.
  if (L.press) {
    capPath(cr, H + 0.5, -8, {{20, -8}, {-20, -8}});
    fillInk(cr, c, p.lw);
    if (v != View::Back) {
      cairo_new_path(cr);
      if (v == View::Front) {
        ellipse(cr, 0, -7, 19, 4.5);
      } else {
        cairo_move_to(cr, 18, -10);
        cairo_curve_to(cr, 28, -10, 34, -7, 34, -5);
        cairo_line_to(cr, 16, -6);
        cairo_close_path(cr);
      }
      fillInk(cr, darker(c, 0.2), p.lw);
    }
    cairo_arc(cr, 0, -24, 2.5, 0, 2 * M_PI);
    fillInk(cr, darker(c, 0.2), p.lw * 0.6);
  } else if (L.man) {
    if (L.age == Age::Young) {  // knit beanie
      capPath(cr, H + 1, -10, {{21, -10}, {-21, -10}});
      fillInk(cr, c, p.lw);
      // The folded rim covers y = -14 to -6 and so hides the lower edge of the cap at -10.
      roundedRect(cr, -22, -14, 44, 8, 4);
      fillInk(cr, darker(c, 0.15), p.lw);
      cairo_arc(cr, 0, -H - 3, 4.5, 0, 2 * M_PI);
      fillInk(cr, lighter(c, 0.3), p.lw);
    } else {  // felt hat with a band
      roundedRect(cr, -15, -H - 9, 30, 20, 6);
      fillInk(cr, c, p.lw);
      cairo_rectangle(cr, -15, -H + 3, 30, 4);
      fillOnly(cr, darker(c, 0.45));
      // The brim comes last to cover the bottom of the crown, which ends at -14.5, inside the
      // brim's height of -21.5 to -11.5.
      ellipse(cr, 0, -H + 9, 27, 5);
      fillInk(cr, darker(c, 0.1), p.lw);
    }
  } else {
    if (L.age == Age::Young) {  // beret
      ellipse(cr, 3, -H + 1, 22, 9);
      fillInk(cr, c, p.lw);
      cairo_arc(cr, 4, -H - 8, 2.4, 0, 2 * M_PI);
      fillInk(cr, c, p.lw * 0.6);
    } else {  // wide sun hat with a ribbon
      ellipse(cr, 0, -13, 34, 7);
      fillInk(cr, lighter(c, 0.55), p.lw);
      capPath(cr, 17, -6, {{16, -6}, {-16, -6}});
      cairo_translate(cr, 0, -10);
      fillInk(cr, lighter(c, 0.55), p.lw);
      cairo_rectangle(cr, -16.5, -10, 33, 4);
      fillOnly(cr, c);
    }
  }
  cairo_restore(cr);
}

void ribbon(Pen& p, View v) {
  cairo_t* cr = p.cr;
  double x = v == View::Side ? 10 : 13, y = v == View::Side ? -20 : -19;
  // From behind, the wearer's sides swap on screen, so the ribbon moves to the left to stay on the
  // same side of the head.
  if (v == View::Back) x = -13;
  cairo_new_path(cr);
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x - 9, y - 6);
  cairo_line_to(cr, x - 8, y + 6);
  cairo_close_path(cr);
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x + 9, y - 6);
  cairo_line_to(cr, x + 8, y + 6);
  cairo_close_path(cr);
  fillInk(cr, p.L.extra, p.lw * 0.8);
  cairo_arc(cr, x, y, 2.6, 0, 2 * M_PI);
  fillInk(cr, lighter(p.L.extra, 0.3), p.lw * 0.7);
}

// Expects the origin at the centre of the head. The order matters: hair behind, skull, face, hair
// in front, then head wear. The Face counts in the front view alone; back and side ignore it.
void head(Pen& p, View v, Face f) {
  cairo_t* cr = p.cr;
  const Look& L = p.L;
  if (v != View::Back) hairBehind(p, v);
  if (v == View::Back && (styleIs(L, "twin"))) hairBehind(p, v);
  cairo_arc(cr, 0, 0, R, 0, 2 * M_PI);
  fillInk(cr, L.tone, p.lw);
  if (v == View::Front) {
    for (int s : {-1, 1}) {  // ears
      ellipse(cr, s * (R - 0.5), 4, 3.2, 4.4);
      fillInk(cr, L.tone, p.lw * 0.8);
    }
    // Repaints the skin inside the outline to remove the parts of the ears that reach into the
    // face. Stopping at R - lw / 2, which is 22 for an ink width of 2, spares the inked ring.
    cairo_arc(cr, 0, 0, R - p.lw / 2, 0, 2 * M_PI);
    fillOnly(cr, L.tone);
    faceFront(p, f);
    // Age lines go under the hair and gloom goes over it, so the two calls stand on either side of
    // hairFront. The Plain and Panic faces skip the lines.
    if (f == Face::Normal || f == Face::Smug || f == Face::Dismayed || f == Face::Angry) ageLines(p);
    hairFront(p);
    if (f == Face::Dismayed) gloom(p);
  } else if (v == View::Back) {
    hairBack(p);
  } else {
    faceSide(p);
    hairSide(p);
  }
  if (L.accessory == "glasses") glasses(p, v);
  // The press wears its cap even when its accessory is something else, so cap and glasses or
  // ribbon can appear together.
  if (L.accessory == "hat" || L.press) hat(p, v);
  if (L.accessory == "ribbon") ribbon(p, v);
}

// ---------------------------------------------------------------- bodies

struct Pose {
  // L and R mean left and right on screen, in front and back views alike, because the drawing code
  // picks them by the sign of x.
  double armL = 4, armR = 4;  // degrees away from hanging down, outward positive
  double legL = 0, legR = 0;  // degrees outward
  // A lift shortens the leg's vertical reach, which raises the foot without moving it sideways.
  double liftL = 0, liftR = 0;
  // Shifts all that is above the legs; negative values raise it. Shadow and legs stay where they
  // are.
  double bob = 0;
  Face face = Face::Plain;
};

// The chin falls at -34 + 23 = -11, 3 units below the top of the torso, so the head overlaps the
// body and needs no neck.
constexpr double kHeadY = -34;

// Strokes the same line twice, first in ink and then narrower in colour, which leaves lw of ink
// along each side. An arm of width 8 with ink 2 is 12 wide underneath.
void limb(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgb c, double lw) {
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  setColor(cr, pal::ink);
  cairo_set_line_width(cr, width + 2 * lw);
  cairo_stroke(cr);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  setColor(cr, c);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void torsoPath(cairo_t* cr) {
  cairo_new_path(cr);
  cairo_move_to(cr, -9, -14);
  cairo_line_to(cr, 9, -14);
  cairo_curve_to(cr, 14, -14, 17, -10, 17, -4);
  cairo_line_to(cr, 16, 20);
  cairo_curve_to(cr, 16, 24, 14, 25, 10, 25);
  cairo_line_to(cr, -10, 25);
  cairo_curve_to(cr, -14, 25, -16, 24, -16, 20);
  cairo_line_to(cr, -17, -4);
  cairo_curve_to(cr, -17, -10, -14, -14, -9, -14);
  cairo_close_path(cr);
}

// Details on the front of the clothes, in body units (torso -14..25).
void outfitFront(Pen& p) {
  // Serves both the figures and the portrait, so it keeps to the torso's units and leaves scaling
  // and clipping to the caller. It expects the torso to be filled already.
  cairo_t* cr = p.cr;
  const Look& L = p.L;
  const std::string o = outfit(L);
  const double lw = p.lw;
  if (o == "suit" || o == "blazer" || o == "cardigan" || o == "vest") {
    cairo_new_path(cr);
    cairo_move_to(cr, -7, -14);
    cairo_line_to(cr, 7, -14);
    // The cardigan's neckline ends at y = 2 and the others at 6; the front seam further down has
    // to start at the same height.
    cairo_line_to(cr, 0, o == "cardigan" ? 2 : 6);
    cairo_close_path(cr);
    fillInk(cr, o == "vest" ? Rgb{0.72, 0.84, 0.93} : kShirt, lw * 0.7);
    if (o == "suit" || o == "blazer") {
      cairo_move_to(cr, -7, -14);
      cairo_line_to(cr, -3, -2);
      cairo_line_to(cr, 0, 6);
      cairo_move_to(cr, 7, -14);
      cairo_line_to(cr, 3, -2);
      cairo_line_to(cr, 0, 6);
      // The right lapel's line runs on past the neckline to y = 24 and so doubles as the front
      // edge of the jacket.
      cairo_line_to(cr, 0, 24);
      strokeInk(cr, lw * 0.6);
    } else {
      cairo_move_to(cr, 0, o == "cardigan" ? 2 : 6);
      cairo_line_to(cr, 0, 24);
      strokeInk(cr, lw * 0.6);
      for (double y : {8.0, 14.0, 20.0}) {
        cairo_arc(cr, 2.5, y, 1.2, 0, 2 * M_PI);
        fillOnly(cr, o == "vest" ? darker(L.clothes, 0.4) : lighter(L.clothes, 0.6));
      }
    }
    if (o == "vest") {
      for (int s : {-1, 1}) {
        roundedRect(cr, s * 9 - 4, 10, 8, 7, 1.5);
        fillInk(cr, darker(L.clothes, 0.12), lw * 0.5);
      }
    }
  } else if (o == "hoodie") {
    cairo_new_path(cr);
    cairo_move_to(cr, -12, -14);
    cairo_curve_to(cr, -10, -6, 10, -6, 12, -14);
    strokeInk(cr, lw * 0.8, darker(L.clothes, 0.35));
    cairo_move_to(cr, -4, -9);
    cairo_line_to(cr, -4, -1);
    cairo_move_to(cr, 4, -9);
    cairo_line_to(cr, 4, -1);
    strokeInk(cr, lw * 0.6, Rgb{1, 1, 1});
    roundedRect(cr, -9, 9, 18, 9, 3);
    strokeInk(cr, lw * 0.6, darker(L.clothes, 0.35));
  } else {  // blouse: a round white collar
    for (int s : {-1, 1}) {
      cairo_new_path(cr);
      cairo_move_to(cr, 0, -13);
      cairo_curve_to(cr, s * 4, -14, s * 10, -14, s * 10, -10);
      cairo_curve_to(cr, s * 10, -6, s * 3, -6, 0, -11);
      cairo_close_path(cr);
      fillInk(cr, kShirt, lw * 0.6);
    }
  }
  // Drawn after the outfit so that it lies over shirt and lapels. Its tip at y = 6 meets the point
  // of the suit's neckline.
  if (L.accessory == "tie") {
    cairo_new_path(cr);
    cairo_move_to(cr, -2, -13);
    cairo_line_to(cr, 2, -13);
    cairo_line_to(cr, 3, 2);
    cairo_line_to(cr, 0, 6);
    cairo_line_to(cr, -3, 2);
    cairo_close_path(cr);
    fillInk(cr, L.extra, lw * 0.6);
  }
}

void bagStrap(Pen& p, bool back) {
  cairo_t* cr = p.cr;
  // The sign flips the strap for the back view, so it crosses the same shoulder of the wearer and
  // ends on the side where standing() puts the bag.
  double s = back ? -1 : 1;
  cairo_move_to(cr, -s * 12, -13);
  cairo_line_to(cr, s * 15, 14);
  strokeInk(cr, p.lw * 1.4, darker(p.L.extra, 0.3));
}

void bag(Pen& p, double x, double y) {
  roundedRect(p.cr, x - 8, y - 6, 16, 13, 3);
  fillInk(p.cr, p.L.extra, p.lw);
  cairo_move_to(p.cr, x - 8, y - 1);
  cairo_line_to(p.cr, x + 8, y - 1);
  strokeInk(p.cr, p.lw * 0.6, darker(p.L.extra, 0.35));
}

// The factor s scales shape and position but not the ink, which follows the Pen. The parts are
// stacked from housing to lens to glint, so their order must stay.
void camera(Pen& p, double x, double y, double s) {
  cairo_t* cr = p.cr;
  roundedRect(cr, x - 4 * s, y - 9 * s, 8 * s, 4 * s, 1.2 * s);
  fillInk(cr, kCameraBody, p.lw * 0.7);
  roundedRect(cr, x - 10 * s, y - 6 * s, 20 * s, 13 * s, 3 * s);
  fillInk(cr, kCameraBody, p.lw);
  cairo_arc(cr, x, y + 0.5 * s, 5 * s, 0, 2 * M_PI);
  fillInk(cr, Rgb{0.45, 0.48, 0.55}, p.lw * 0.8);
  cairo_arc(cr, x, y + 0.5 * s, 2.6 * s, 0, 2 * M_PI);
  fillOnly(cr, Rgb{0.15, 0.2, 0.35});
  cairo_arc(cr, x - 1 * s, y - 0.5 * s, 0.9 * s, 0, 2 * M_PI);
  fillOnly(cr, Rgb{1, 1, 1});
  roundedRect(cr, x + 4 * s, y - 5 * s, 4 * s, 2.5 * s, 0.8 * s);
  fillOnly(cr, Rgb{0.95, 0.95, 0.85});
}

void legsFront(Pen& p, const Pose& pose) {
  cairo_t* cr = p.cr;
  const Look& L = p.L;
  const bool skirt = !L.man;
  const double len = skirt ? 26 : 28;
  for (int s : {-1, 1}) {
    double ang = (s < 0 ? pose.legL : pose.legR) * kDeg;
    double lift = s < 0 ? pose.liftL : pose.liftR;
    double x0 = s * 7, y0 = 24;
    // Angles are measured from straight down, outward positive. In a walking step a trousered leg
    // at 6 degrees ends near y = 51.8, while the other, at -4 degrees with a lift of 8, ends near
    // 44.
    double x1 = x0 + s * std::sin(ang) * len, y1 = y0 + std::cos(ang) * (len - lift);
    Rgb legColour = skirt ? (L.age == Age::Senior ? Rgb{0.45, 0.4, 0.38} : L.tone) : L.lower;
    limb(cr, x0, y0, x1, y1, skirt ? 7.5 : 10, legColour, p.lw);
    ellipse(cr, x1 + s * 1.5, y1 + 2, 6.5, 4);
    fillInk(cr, L.man ? kShoe : darker(L.extra, 0.25), p.lw);
  }
  // The skirt follows the legs so that it hides their upper ends. Its hem lies at 42 for seniors
  // and at 36 otherwise.
  if (skirt) {
    double hem = L.age == Age::Senior ? 42 : 36;
    cairo_new_path(cr);
    cairo_move_to(cr, -15, 16);
    cairo_line_to(cr, 15, 16);
    cairo_line_to(cr, 20, hem);
    cairo_curve_to(cr, 8, hem + 3, -8, hem + 3, -20, hem);
    cairo_close_path(cr);
    fillInk(cr, L.lower, p.lw);
  }
}

void armsFront(Pen& p, const Pose& pose) {
  for (int s : {-1, 1}) {
    double ang = (s < 0 ? pose.armL : pose.armR) * kDeg;
    double x0 = s * 13, y0 = -9;
    // Beyond 90 degrees the cosine turns negative and the hand rises above the shoulder: 150
    // degrees puts the left hand at about (-24, -28).
    double x1 = x0 + s * std::sin(ang) * 22, y1 = y0 + std::cos(ang) * 22;
    limb(p.cr, x0, y0, x1, y1, 8, p.L.clothes, p.lw);
    cairo_arc(p.cr, x1, y1, 4.4, 0, 2 * M_PI);
    fillInk(p.cr, p.L.tone, p.lw);
  }
}

// A standing figure in body units: head top near -60, feet near +60.
void standing(Pen& p, bool front, const Pose& pose) {
  // The shadow and legs are drawn before the shift by bob, so the feet keep their place while the
  // body moves. The head comes last because it overlaps the torso.
  cairo_t* cr = p.cr;
  const Look& L = p.L;
  softShadow(cr, 0, 58, 24, 5.5);
  legsFront(p, pose);
  cairo_save(cr);
  cairo_translate(cr, 0, pose.bob);
  if (front && (styleIs(L, "long") || styleIs(L, "ponytail") || styleIs(L, "twin") || styleIs(L, "bun"))) {
    cairo_save(cr);
    cairo_translate(cr, 0, kHeadY);
    hairBehind(p, View::Front);
    cairo_restore(cr);
  }
  // Seen from behind, the bag goes down before the torso, which covers part of it. From the front
  // it is drawn after the arms, on the other side of the screen.
  if (!front && L.accessory == "bag") bag(p, -17, 16);
  torsoPath(cr);
  fillInk(cr, L.clothes, p.lw);
  if (front) {
    outfitFront(p);
  } else {
    cairo_move_to(cr, 0, -8);
    cairo_line_to(cr, 0, 24);
    strokeInk(cr, p.lw * 0.5, darker(L.clothes, 0.3));
  }
  if (L.accessory == "bag") bagStrap(p, !front);
  if (L.press) {
    cairo_move_to(cr, -8, -14);
    cairo_line_to(cr, 0, front ? 2 : -6);
    cairo_line_to(cr, 8, -14);
    strokeInk(cr, p.lw * 0.8, kCameraBody);
  }
  armsFront(p, pose);
  if (front && L.accessory == "bag") bag(p, 17, 16);
  if (front && L.press) camera(p, 0, 6, 0.8);
  cairo_save(cr);
  cairo_translate(cr, 0, kHeadY);
  head(p, front ? View::Front : View::Back, pose.face);
  cairo_restore(cr);
  cairo_restore(cr);
}

// Besides making the Pen, this moves the context's origin to the middle of the figure, so the
// caller must save the context before and restore it after.
Pen miniPen(cairo_t* cr, const Look& L) {
  cairo_translate(cr, kFigureW / 2.0, kFigureH / 2.0);
  return Pen{cr, L, 2.0};
}

}  // namespace

void drawWalk(cairo_t* cr, const Look& L, bool towardViewer, int step) {
  cairo_save(cr);
  Pen p = miniPen(cr, L);
  Pose pose;
  // A step of 1 lifts the right foot and swings the left arm out; any other value gives the same
  // pose with the sides exchanged.
  const bool first = step == 1;
  pose.armL = first ? 24 : -4;
  pose.armR = first ? -4 : 24;
  pose.liftL = first ? 0 : 8;
  pose.liftR = first ? 8 : 0;
  pose.legL = first ? 6 : -4;
  pose.legR = first ? -4 : 6;
  pose.bob = -1.5;
  standing(p, towardViewer, pose);
  cairo_restore(cr);
}

void drawAway(cairo_t* cr, const Look& L) {
  cairo_save(cr);
  Pen p = miniPen(cr, L);
  // Speed lines trail where the customer came from.
  for (int i = 0; i < 4; ++i) {
    double y = 20 + i * 9;
    cairo_move_to(cr, -52 + i * 3, y + 14);
    cairo_line_to(cr, -30 + i * 4, y);
    setColor(cr, pal::ink, 0.45);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
  // Turning follows the speed lines, which therefore keep their own slope. The figure, its shadow
  // and the sweat drops all lean to the left, and scaling by 0.9 thins the ink from 2 to 1.8.
  cairo_rotate(cr, -28 * kDeg);
  cairo_scale(cr, 0.9, 0.9);
  Pose pose;
  pose.armL = 150;
  pose.armR = 125;
  pose.legL = 32;
  pose.legR = 14;
  pose.liftR = 8;
  pose.face = Face::Panic;
  standing(p, true, pose);
  sweatDrop(cr, 30, -52, 1.1, 1.6);
  sweatDrop(cr, -30, -58, 0.9, 1.6);
  cairo_restore(cr);
}

void drawSeated(cairo_t* cr, const Look& L) {
  cairo_save(cr);
  Pen p = miniPen(cr, L);
  // Seated on the office's own chair, which is drawn behind the figure.
  cairo_translate(cr, 4, 2);
  const bool skirt = !L.man;
  Rgb legColour = skirt ? (L.age == Age::Senior ? Rgb{0.45, 0.4, 0.38} : L.tone) : L.lower;
  // Shin first, then the thigh over it, so the knee reads as one joint.
  limb(cr, -22, 20, -22, 44, skirt ? 7.5 : 10, legColour, p.lw);
  ellipse(cr, -25, 46.5, 8, 4);
  fillInk(cr, L.man ? kShoe : darker(L.extra, 0.25), p.lw);
  limb(cr, 6, 16, -22, 18, 11, skirt ? L.lower : L.lower, p.lw);
  if (skirt) {
    roundedRect(cr, -26, 9, 40, 14, 6);
    fillInk(cr, L.lower, p.lw);
  }
  if (styleIs(L, "long") || styleIs(L, "ponytail") || styleIs(L, "twin") || styleIs(L, "bun")) {
    cairo_save(cr);
    cairo_translate(cr, -1, -36);
    hairBehind(p, View::Side);
    cairo_restore(cr);
  }
  roundedRect(cr, -9, -15, 21, 36, 8);
  fillInk(cr, L.clothes, p.lw);
  if (L.accessory == "tie") {
    // In profile the tie shows as a strip from x = -11 to -7, across the front edge of the chest
    // at -9.
    roundedRect(cr, -11, -12, 4, 14, 1.5);
    fillInk(cr, L.extra, p.lw * 0.6);
  }
  if (L.accessory == "bag") bag(p, -10, 8);
  limb(cr, 2, -7, -12, 9, 8, L.clothes, p.lw);
  cairo_arc(cr, -14, 10, 4.4, 0, 2 * M_PI);
  fillInk(cr, L.tone, p.lw);
  if (L.press) camera(p, -14, 2, 0.7);
  cairo_save(cr);
  cairo_translate(cr, -1, -36);
  head(p, View::Side, Face::Plain);
  cairo_restore(cr);
  cairo_restore(cr);
}

void drawPortrait(cairo_t* cr, const Look& L, Mood mood) {
  const double s = 3.9;  // head units to portrait pixels
  const double cx = kPortraitW / 2.0, headY = 150;
  // Dividing by the scale keeps the ink at 5 pixels once the head is enlarged: 5 / 3.9 is about
  // 1.28 units.
  Pen p{cr, L, 5.0 / s};
  cairo_save(cr);
  // Long hair hangs behind the shoulders.
  if (styleIs(L, "long") || styleIs(L, "twin") || styleIs(L, "ponytail")) {
    cairo_save(cr);
    cairo_translate(cr, cx, headY);
    cairo_scale(cr, s, s);
    hairBehind(p, View::Front);
    cairo_restore(cr);
  }
  // The neck runs from 215 to 275. The head, which reaches down to about 240, and the shoulders
  // are painted later and cover its ends.
  roundedRect(cr, cx - 24, 215, 48, 60, 12);
  fillInk(cr, darker(L.tone, 0.08), 5);
  // Shoulders and chest, drawn in body units scaled so that the clothes details match the figure.
  cairo_save(cr);
  cairo_translate(cr, cx, 300);
  // The torso is stretched more in width than in height, and its ink with it: a width of 5 / 6
  // comes out at 6 pixels on upright lines and about 3.7 on level ones.
  cairo_scale(cr, 7.2, 4.4);
  Pen body{cr, L, 5.0 / 6};
  cairo_new_path(cr);
  cairo_move_to(cr, -19, 12);
  cairo_curve_to(cr, -19, -4, -16, -10, -9, -14);
  cairo_line_to(cr, 9, -14);
  cairo_curve_to(cr, 16, -10, 19, -4, 19, 12);
  cairo_close_path(cr);
  fillInk(cr, L.clothes, body.lw);
  // The clothes details run down to y = 25, far below the bust, so they are cut at y = 10. The
  // clip comes after the shoulders are filled, which leaves their outline whole.
  cairo_rectangle(cr, -20, -16, 40, 26);
  cairo_clip(cr);
  outfitFront(body);
  if (L.accessory == "bag") {
    cairo_move_to(cr, -13, -13);
    cairo_line_to(cr, 10, 12);
    strokeInk(cr, body.lw * 3, darker(L.extra, 0.3));
  }
  if (L.press) {
    cairo_move_to(cr, -8, -14);
    cairo_line_to(cr, -2, 2);
    cairo_move_to(cr, 8, -14);
    cairo_line_to(cr, 2, 2);
    strokeInk(cr, body.lw * 1.5, kCameraBody);
  }
  cairo_restore(cr);
  if (L.press) {
    // The camera gets its own even scale, since the torso's 7.2 by 4.4 would squash the round lens
    // into an oval.
    cairo_save(cr);
    cairo_translate(cr, cx, 306);
    cairo_scale(cr, 3.2, 3.2);
    Pen cam{cr, L, 4.0 / 3.2};
    camera(cam, 0, 0, 1);
    cairo_restore(cr);
  }
  cairo_translate(cr, cx, headY);
  cairo_scale(cr, s, s);
  // The last branch is the fallback: a mood that is not tested here shows the dismayed face.
  Face f = mood == Mood::Normal    ? Face::Normal
           : mood == Mood::Smug    ? Face::Smug
           : mood == Mood::Angry   ? Face::Angry
                                   : Face::Dismayed;
  head(p, View::Front, f);
  cairo_restore(cr);
}

void drawPhoto(cairo_t* cr, const Look& L) {
  const double m = 5;
  cairo_save(cr);
  roundedRect(cr, m + 1.5, m + 3, kPhotoSize - 2 * m, kPhotoSize - 2 * m, 8);
  fillOnly(cr, Rgb{0, 0, 0}, 0.25);
  roundedRect(cr, m, m, kPhotoSize - 2 * m, kPhotoSize - 2 * m, 8);
  fillInk(cr, pal::paper, 3);
  const double in = m + 6;
  roundedRect(cr, in, in, kPhotoSize - 2 * in, kPhotoSize - 2 * in, 4);
  cairo_save(cr);
  // Keeping the path after clipping lets the same rounded window be filled with the backdrop. The
  // clip then holds for the portrait, whose shoulders are wider than the window.
  cairo_clip_preserve(cr);
  setColor(cr, mix(lighter(L.clothes, 0.7), pal::sky, 0.35));
  cairo_fill(cr);
  // At scale 0.3 this offset brings the portrait's point (150, 150) to (48, 47), and 150 is the
  // height of the head's centre there. The skull's radius shrinks from 89.7 to about 27.
  cairo_translate(cr, 48 - 150 * 0.3, 47 - 150 * 0.3);
  cairo_scale(cr, 0.3, 0.3);
  drawPortrait(cr, L, Mood::Normal);
  cairo_restore(cr);
  // The window's edge is stroked once the clip is gone; inside it the outer half of the line would
  // be cut away.
  roundedRect(cr, in, in, kPhotoSize - 2 * in, kPhotoSize - 2 * in, 4);
  strokeInk(cr, 2);
  cairo_restore(cr);
}

}  // namespace artgen
