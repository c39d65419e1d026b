/*
 * Paints an agency's room, furniture, building and shop front with cairo, all styled by one
 * AreaTheme: the area number selects props and colours, while the floor and roof names select
 * patterns. Helpers in the unnamed namespace draw single props, and the public functions stack
 * them from back to front, so the order of calls decides what hides what. drawBg builds on
 * drawWall, and drawOfficeCard reuses drawBg, drawChair and drawDesk at a smaller scale. Nothing
 * is kept between calls except the cairo context. Irregular details come from Dice with seeds
 * fixed by area or place, so adding or reordering a draw changes the picture.
 */
#include "office.h"

#include <cmath>
#include <functional>

#include "scenery.h"

namespace artgen {
namespace {

// drawWall's skirting ends at y 320 of its strip and drawBg shifts the strip down by 90, so the
// floor begins at 90 + 320 = 410. These numbers have to change together, or wall and floor no
// longer meet.
constexpr double kFloorTop = 410;  // where the wall strip ends when laid on the design area's top
constexpr double kVanishY = -700;  // the floor lines meet far above the room: a gentle 3/4 view

// The quads from forCells have level top and bottom edges, so y0 equals y1 and y2 equals y3; the
// parquet lines rely on that.
struct Quad {
  double x0, y0, x1, y1, x2, y2, x3, y3;  // top-left, top-right, bottom-right, bottom-left
};

// x of a floor line that starts at u (0..1 across the width) on the floor's top edge.
double floorX(double u, double y) {
  // Lines start up to 120 px beyond either side of the canvas and spread from its centre as y
  // grows. At y 410 t is 1; at y 965 it is 1665 / 1110 = 1.5, so a line that began 100 px from the
  // centre is now 150 px from it, while u = 0.5 stays in the middle.
  double top = -120 + u * (kBgW + 240);
  double t = (y - kVanishY) / (kFloorTop - kVanishY);
  return kBgW / 2.0 + (top - kBgW / 2.0) * t;
}

// Rows get taller toward the viewer.
double rowY(double v) { return kFloorTop + (kBgH - kFloorTop) * (0.55 * v + 0.45 * v * v); }

// Calls f once for each cell, with column i and row j, from the back row to the front and left to
// right within a row. Neighbours compute their common edge from the same u or v, so they meet
// without gaps, and a nearer row's outline is painted over the one behind. The order also fixes
// which random value a cell gets in floorPattern.
void forCells(int cols, int rows, const std::function<void(int, int, const Quad&)>& f) {
  for (int j = 0; j < rows; ++j) {
    // The casts avoid integer division. With 4 rows the first spans v 0 to 0.25, where rowY covers
    // 0.55 * 0.25 + 0.45 * 0.0625, about 0.17 of the floor's depth, while the last row takes about
    // 0.33.
    double ya = rowY(static_cast<double>(j) / rows), yb = rowY(static_cast<double>(j + 1) / rows);
    for (int i = 0; i < cols; ++i) {
      double ua = static_cast<double>(i) / cols, ub = static_cast<double>(i + 1) / cols;
      f(i, j, Quad{floorX(ua, ya), ya, floorX(ub, ya), ya, floorX(ub, yb), yb, floorX(ua, yb), yb});
    }
  }
}

// Replaces the current path with the quad's outline. The inset moves each corner by the same
// amount along x and y, not at right angles to the slanted sides, so a cell must be wider and
// taller than twice the inset or its outline turns inside out.
void quadPath(cairo_t* cr, const Quad& q, double inset = 0) {
  cairo_new_path(cr);
  cairo_move_to(cr, q.x0 + inset, q.y0 + inset);
  cairo_line_to(cr, q.x1 - inset, q.y1 + inset);
  cairo_line_to(cr, q.x2 - inset, q.y2 - inset);
  cairo_line_to(cr, q.x3 + inset, q.y3 - inset);
  cairo_close_path(cr);
}

// Draws the whole floor for the pattern named in the theme; a name that no branch matches draws
// nothing. Seeding the dice from the area gives an area the same boards and marble veins on every
// run. The cells reach past the sides of the canvas, so the caller sets the clip, as drawBg does.
void floorPattern(cairo_t* cr, const AreaTheme& a) {
  const std::string& f = a.floor;
  Dice d(a.area * 7);
  if (f == "tatami") {
    const Rgb mat = hex("#D2CB8C"), edge = hex("#3F5B3B");
    forCells(6, 4, [&](int i, int j, const Quad& q) {
      quadPath(cr, q);
      // % and * bind equally and from the left, so this is ((i + j) % 2) * 0.6: the mix is 0 on
      // one set of cells and 0.6 on their neighbours, like a chessboard.
      fillOnly(cr, mix(mat, hex("#C4BE7C"), (i + j) % 2 * 0.6));
      for (int k = 1; k < 10; ++k) {  // the woven rush
        double t = k / 10.0;
        // Each strand joins the points at the same fraction t of the left and right edges, so the
        // weave follows the slant of the mat. The nine strands are collected in one path and
        // stroked once.
        cairo_move_to(cr, q.x0 + (q.x3 - q.x0) * t, q.y0 + (q.y3 - q.y0) * t);
        cairo_line_to(cr, q.x1 + (q.x2 - q.x1) * t, q.y1 + (q.y2 - q.y1) * t);
      }
      setColor(cr, darker(mat, 0.12), 0.5);
      cairo_set_line_width(cr, 1);
      cairo_stroke(cr);
      quadPath(cr, q);
      setColor(cr, edge);
      cairo_set_line_width(cr, 5);
      cairo_stroke(cr);
    });
  } else if (f == "planks" || f == "deck") {
    const Rgb wood = f == "planks" ? hex("#D6A66C") : hex("#B48A62");
    forCells(f == "planks" ? 10 : 8, 6, [&](int i, int j, const Quad& q) {
      quadPath(cr, q);
      // One draw per cell sets the shade, at most 0.6 of the way to the darker wood.
      fillOnly(cr, mix(wood, darker(wood, 0.2), d.next() * 0.6));
      quadPath(cr, q);
      setColor(cr, darker(wood, 0.4));
      cairo_set_line_width(cr, (i + j) % 2 ? 1.5 : 2.5);
      cairo_stroke(cr);
      if (f == "deck") {
        for (double t : {0.25, 0.75}) {
          cairo_arc(cr, q.x3 + (q.x2 - q.x3) * t, q.y3 - 6, 1.6, 0, 2 * M_PI);
          fillOnly(cr, darker(wood, 0.5));
        }
      }
    });
  } else if (f == "stone") {
    forCells(5, 5, [&](int i, int j, const Quad& q) {
      quadPath(cr, q, 3);
      // The remainder gives a mix of 0, 0.25, 0.5 or 0.75. One step sideways adds 3 and one step
      // down adds 1, so slabs that share an edge never get the same shade. For i = 1, j = 2 it is
      // 5 % 4 = 1, a mix of 0.25.
      fillOnly(cr, mix(hex("#C9BFB0"), hex("#A99E90"), ((i * 3 + j) % 4) / 4.0));
      quadPath(cr, q, 3);
      strokeInk(cr, 2, hex("#7C7266"));
    });
  } else if (f == "parquet") {
    forCells(8, 7, [&](int i, int j, const Quad& q) {
      quadPath(cr, q);
      fillOnly(cr, (i + j) % 2 ? hex("#A8693F") : hex("#C68A56"));
      for (int k = 1; k < 4; ++k) {
        double t = k / 4.0;
        // Odd cells get strips running front to back, even cells get strips running across, which
        // makes the basket pattern. In the first case the y values need no interpolation because
        // the cell's top and bottom edges are level.
        if ((i + j) % 2) {
          cairo_move_to(cr, q.x0 + (q.x1 - q.x0) * t, q.y0);
          cairo_line_to(cr, q.x3 + (q.x2 - q.x3) * t, q.y3);
        } else {
          cairo_move_to(cr, q.x0 + (q.x3 - q.x0) * t, q.y0 + (q.y3 - q.y0) * t);
          cairo_line_to(cr, q.x1 + (q.x2 - q.x1) * t, q.y1 + (q.y2 - q.y1) * t);
        }
      }
      setColor(cr, hex("#7A4B22"), 0.5);
      cairo_set_line_width(cr, 1.2);
      cairo_stroke(cr);
    });
  } else if (f == "tile" || f == "gloss" || f == "marble") {
    Rgb c1 = f == "tile" ? hex("#F7EEDC") : f == "gloss" ? hex("#3B2F45") : hex("#F4F4F2");
    Rgb c2 = f == "tile" ? hex("#E3F2F1") : f == "gloss" ? hex("#5A3A58") : hex("#E2E4E8");
    forCells(8, 7, [&](int i, int j, const Quad& q) {
      quadPath(cr, q);
      fillOnly(cr, (i + j) % 2 ? c1 : c2);
      // Only marble reaches d.next(), since && stops at the first false test, and roughly six
      // tiles in ten get a vein. Stroking the vein clears the path, so the tile's path is built
      // again for its outline.
      if (f == "marble" && d.next() < 0.6) {
        cairo_move_to(cr, q.x0 + 6, q.y0 + 4);
        cairo_curve_to(cr, q.x1 - 10, q.y0 + 14, q.x3 + 20, q.y3 - 20, q.x2 - 8, q.y2 - 6);
        setColor(cr, hex("#B9BEC7"), 0.7);
        cairo_set_line_width(cr, 1.3);
        cairo_stroke(cr);
      }
      quadPath(cr, q);
      setColor(cr, f == "marble" ? hex("#D6B24A") : f == "gloss" ? hex("#2A2030") : hex("#D8CDB8"));
      cairo_set_line_width(cr, f == "marble" ? 2 : 2.5);
      cairo_stroke(cr);
    });
    if (f == "gloss" || f == "marble") {  // a sheen across the polished floor
      cairo_new_path(cr);
      // The band is 140 px wide at the back and 180 px at the front, in line with the perspective.
      // It comes after the cells so that it lies over the joints as well.
      cairo_move_to(cr, 120, kFloorTop);
      cairo_line_to(cr, 260, kFloorTop);
      cairo_line_to(cr, 140, kBgH);
      cairo_line_to(cr, -40, kBgH);
      fillOnly(cr, Rgb{1, 1, 1}, 0.12);
    }
  }
}

// Lays the floor covering in front of the counter, after floorPattern so that it covers the cells.
// Its positions are fixed in canvas pixels and centred on x 320. The tatami floor gets two
// cushions at x 150 and 490 and returns early.
void rug(cairo_t* cr, const AreaTheme& a) {
  if (a.floor == "tatami") {  // a low tea table's cushion set instead of a rug
    for (double x : {150.0, 490.0}) {
      roundedRect(cr, x - 44, 880, 88, 52, 16);
      fillInk(cr, mix(a.accent, hex("#8A3B2E"), 0.3), 3);
      cairo_arc(cr, x, 906, 4, 0, 2 * M_PI);
      fillOnly(cr, pal::gold);
    }
    return;
  }
  cairo_save(cr);
  // The path is built while y is squeezed to 0.42, so the 460 px square becomes about 193 px high.
  // The restore comes before the painting: cairo keeps the path already transformed but uses the
  // current scale for the pen, so the outline has the same width all round. The inner border below
  // works the same way.
  cairo_translate(cr, 320, 820);
  cairo_scale(cr, 1, 0.42);
  roundedRect(cr, -230, -230, 460, 460, 60);
  cairo_restore(cr);
  Rgb c = a.area == 8 ? hex("#34495E") : mix(a.accent, pal::wall, 0.35);
  fillInk(cr, c, 3);
  cairo_save(cr);
  cairo_translate(cr, 320, 820);
  cairo_scale(cr, 1, 0.42);
  roundedRect(cr, -200, -200, 400, 400, 46);
  cairo_restore(cr);
  setColor(cr, a.area >= 5 ? pal::gold : lighter(c, 0.45));
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
}

// ------------------------------------------------------------------ wall

void windowFrame(cairo_t* cr, const AreaTheme& a, double x, double y, double w, double h) {
  // Paints the frame 8 px larger than the opening on each side, then the view over it, then the
  // bars and the glint. Both branches below end by leaving the outline of the opening as the
  // current path, which the strokeInk call after them needs.
  const std::string& f = a.floor;
  roundedRect(cr, x - 8, y - 8, w + 16, h + 16, f == "parquet" ? 10 : 6);
  fillInk(cr, a.area >= 8 ? hex("#C7CED6") : lighter(a.trim, 0.15), 3);
  if (f == "parquet") {  // arched tops in the uptown office
    // The view has to be clipped to the rounded opening. cairo_clip uses up the path and the
    // restore lifts the clip, hence the same shape is built once more for the outline.
    cairo_save(cr);
    roundedRect(cr, x, y, w, h, w / 2);
    cairo_clip(cr);
    scenery(cr, a.view, x, y, w, h, a.area * 3 + static_cast<int>(x));
    cairo_restore(cr);
    roundedRect(cr, x, y, w, h, w / 2);
  } else {
    // Adding x to the seed gives the two windows of a room different views: in area 2, x 56 yields
    // 62 and x 434 yields 440.
    scenery(cr, a.view, x, y, w, h, a.area * 3 + static_cast<int>(x));
    cairo_rectangle(cr, x, y, w, h);
  }
  strokeInk(cr, 3);
  Rgb bar = a.area >= 8 ? hex("#AEB7C1") : a.trim;
  if (f == "tatami" || f == "stone") {  // shoji-like lattice
    // Three upright and two level bars divide the opening into 4 by 3 panes. The other floors get
    // one upright bar, a cross, or for marble no bars.
    for (int i = 1; i < 4; ++i) {
      cairo_move_to(cr, x + w * i / 4, y);
      cairo_line_to(cr, x + w * i / 4, y + h);
    }
    for (int i = 1; i < 3; ++i) {
      cairo_move_to(cr, x, y + h * i / 3);
      cairo_line_to(cr, x + w, y + h * i / 3);
    }
    strokeInk(cr, 3, bar);
  } else if (f == "deck") {
    cairo_move_to(cr, x + w / 2, y);
    cairo_line_to(cr, x + w / 2, y + h);
    strokeInk(cr, 5, bar);
  } else if (f != "marble") {
    cairo_move_to(cr, x + w / 2, y);
    cairo_line_to(cr, x + w / 2, y + h);
    cairo_move_to(cr, x, y + h / 2);
    cairo_line_to(cr, x + w, y + h / 2);
    strokeInk(cr, 4, bar);
  }
  // A glint on the glass.
  cairo_move_to(cr, x + w * 0.15, y + h * 0.5);
  cairo_line_to(cr, x + w * 0.4, y + h * 0.15);
  setColor(cr, Rgb{1, 1, 1}, 0.35);
  cairo_set_line_width(cr, 8);
  cairo_stroke(cr);
}

// Pins up a 40 by 52 px flyer whose top left corner is at x, y. The seed sets only the tilt, up to
// 0.06 radians (about 3.4 degrees) either way around that corner, so flyers side by side should be
// given different seeds. The translation precedes the rotation; swapped, the position itself would
// be turned about the canvas origin.
void listingFlyer(cairo_t* cr, double x, double y, Rgb accent, uint32_t seed) {
  Dice d(seed);
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, d.range(-0.06, 0.06));
  cairo_rectangle(cr, 0, 0, 40, 52);
  fillInk(cr, Rgb{1, 1, 1}, 2);
  cairo_rectangle(cr, 4, 4, 32, 9);
  fillOnly(cr, accent);
  cairo_new_path(cr);  // a little house on the flyer
  cairo_move_to(cr, 10, 24);
  cairo_line_to(cr, 20, 16);
  cairo_line_to(cr, 30, 24);
  cairo_close_path(cr);
  fillOnly(cr, pal::red);
  cairo_rectangle(cr, 12, 24, 16, 10);
  fillOnly(cr, pal::wood);
  // Three lines of mock text, 30, 24 and 18 px long, placed 4 px apart from y 38 so that they stay
  // on the sheet.
  for (int i = 0; i < 3; ++i) {
    cairo_rectangle(cr, 5, 38 + i * 4, 30 - i * 6, 1.8);
    fillOnly(cr, pal::ink, 0.5);
  }
  cairo_arc(cr, 20, 2, 2.5, 0, 2 * M_PI);
  fillOnly(cr, pal::red);
  cairo_restore(cr);
}

// Draws a clock of which the sizes, though not the pen widths, follow r: the face is 0.78 r and
// the hour marks run from 0.62 r to 0.7 r, so they stay inside it. The hands are fixed.
void wallClock(cairo_t* cr, double x, double y, double r, Rgb rim) {
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  fillInk(cr, rim, 3);
  cairo_arc(cr, x, y, r * 0.78, 0, 2 * M_PI);
  fillInk(cr, pal::paper, 2);
  for (int i = 0; i < 12; ++i) {
    double t = i * M_PI / 6;
    cairo_move_to(cr, x + std::cos(t) * r * 0.62, y + std::sin(t) * r * 0.62);
    cairo_line_to(cr, x + std::cos(t) * r * 0.7, y + std::sin(t) * r * 0.7);
  }
  strokeInk(cr, 2);
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x, y - r * 0.55);
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x + r * 0.4, y + r * 0.1);
  strokeInk(cr, 3);
}

// Draws a framed landscape with a 7 px border, so w and h must be more than 14. The hill at the
// end is left as an open path of three points, which cairo closes by itself when filling.
void frameArt(cairo_t* cr, double x, double y, double w, double h, Rgb frame, Rgb c1, Rgb c2) {
  cairo_rectangle(cr, x, y, w, h);
  fillInk(cr, frame, 3);
  cairo_rectangle(cr, x + 7, y + 7, w - 14, h - 14);
  fillInk(cr, c1, 2);
  cairo_arc(cr, x + w * 0.62, y + h * 0.45, std::min(w, h) * 0.22, 0, 2 * M_PI);
  fillOnly(cr, c2);
  cairo_new_path(cr);
  cairo_move_to(cr, x + 7, y + h - 7);
  cairo_line_to(cr, x + w * 0.35, y + h * 0.45);
  cairo_line_to(cr, x + w * 0.6, y + h - 7);
  fillOnly(cr, darker(c1, 0.35));
}

// Hangs the area's own decoration around x 320, in the space between the windows that drawWall
// places at 56 to 206 and 434 to 584. drawWall paints its rail from y 230 and the wainscot below
// afterwards, so whatever hangs lower is covered; flyers hung at y 178 end at 178 + 52 = 230.
// Areas without a case of their own get the market board.
void wallDecor(cairo_t* cr, const AreaTheme& a) {
  const double cx = 320;
  switch (a.area) {
    case 1: {
      wallClock(cr, cx, 92, 34, pal::woodDark);
      roundedRect(cr, cx - 46, 148, 92, 20, 4);  // a shelf with a lucky cat and a daruma
      fillInk(cr, pal::wood, 3);
      cairo_arc(cr, cx - 20, 132, 15, 0, 2 * M_PI);
      fillInk(cr, pal::red, 3);
      ellipse(cr, cx - 20, 130, 8, 6);
      fillInk(cr, pal::paper, 2);
      cairo_arc(cr, cx + 20, 134, 13, 0, 2 * M_PI);
      fillInk(cr, Rgb{1, 1, 1}, 3);
      cairo_arc(cr, cx + 29, 122, 5, 0, 2 * M_PI);
      fillInk(cr, Rgb{1, 1, 1}, 2);
      cairo_arc(cr, cx + 20, 142, 3, 0, 2 * M_PI);
      fillOnly(cr, pal::gold);
      listingFlyer(cr, cx - 44, 178, a.accent, 3);
      listingFlyer(cr, cx + 4, 178, a.accent, 4);
      break;
    }
    case 2: {
      roundedRect(cr, cx - 70, 60, 140, 120, 8);  // cork board
      fillInk(cr, hex("#C89A62"), 4);
      Dice d(5);
      for (int i = 0; i < 5; ++i) {
        // Remainder and integer quotient by 3 give column and row. Note 4 is in column 1 of row 1,
        // at x 320 - 60 + 42 = 302 and y 70 + 52 = 122; the sixth place stays empty.
        double nx = cx - 60 + (i % 3) * 42, ny = 70 + (i / 3) * 52;
        cairo_rectangle(cr, nx, ny, 34, 40);
        Rgb note = i % 3 == 0 ? hex("#FFF59A") : i % 3 == 1 ? Rgb{1, 1, 1} : hex("#BDE6C4");
        fillInk(cr, note, 1.5);
        cairo_arc(cr, nx + 17, ny + 3, 3, 0, 2 * M_PI);
        fillOnly(cr, i % 2 ? pal::red : hex("#3F7CC4"));
        for (int k = 0; k < 3; ++k) {
          cairo_rectangle(cr, nx + 5, ny + 13 + k * 7, d.range(14, 24), 1.8);
          fillOnly(cr, pal::ink, 0.5);
        }
      }
      wallClock(cr, cx, 220, 24, a.accent);
      break;
    }
    case 3: {
      cairo_arc(cr, cx, 105, 46, 0, 2 * M_PI);  // a life ring
      // The inner circle runs the opposite way round, so under cairo's default winding rule it
      // cancels the outer one and leaves a hole. Two arcs in the same direction would fill the
      // whole disc.
      cairo_arc_negative(cr, cx, 105, 26, 2 * M_PI, 0);
      fillInk(cr, Rgb{1, 1, 1}, 3);
      for (int i = 0; i < 4; ++i) {
        double t = i * M_PI / 2 + M_PI / 4;
        cairo_new_path(cr);
        cairo_arc(cr, cx, 105, 46, t - 0.3, t + 0.3);
        cairo_arc_negative(cr, cx, 105, 26, t + 0.3, t - 0.3);
        cairo_close_path(cr);
        fillInk(cr, pal::red, 2);
      }
      cairo_move_to(cr, cx - 60, 170);  // a rope line under it
      // Six curves of 20 px each continue the path from cx - 60 to cx + 60. Their control points
      // lie 8 px lower, so the rope sags between its fixings.
      for (int i = 0; i < 6; ++i) cairo_curve_to(cr, cx - 60 + i * 20 + 5, 178, cx - 60 + i * 20 + 15, 178,
                                                 cx - 60 + (i + 1) * 20, 170);
      strokeInk(cr, 4, hex("#C9A66B"));
      listingFlyer(cr, cx - 20, 186, a.accent, 9);
      break;
    }
    case 4: {
      cairo_rectangle(cr, cx - 40, 40, 80, 170);  // a hanging scroll of a hot spring
      fillInk(cr, hex("#F7F0DE"), 3);
      cairo_rectangle(cr, cx - 40, 40, 80, 14);
      fillInk(cr, a.trim, 2);
      cairo_rectangle(cr, cx - 44, 206, 88, 10);
      fillInk(cr, a.trim, 2);
      text(cr, "♨", cx, 100, {48, true, a.accent});
      text(cr, "湯", cx, 160, {40, true, pal::ink});
      break;
    }
    case 5:
      frameArt(cr, cx - 70, 50, 140, 110, pal::gold, hex("#B6D3E8"), hex("#F2B631"));
      wallClock(cr, cx, 200, 22, a.trim);
      break;
    case 6: {
      cairo_save(cr);  // a surfboard on the wall
      cairo_translate(cr, cx, 130);
      cairo_rotate(cr, 0.25);
      ellipse(cr, 0, 0, 24, 90);
      fillInk(cr, hex("#FFD36B"), 3);
      cairo_rectangle(cr, -24, -10, 48, 14);
      fillOnly(cr, a.accent);
      cairo_restore(cr);
      for (int i = 0; i < 7; ++i) {  // a flower garland
        double t = i / 6.0;
        // The sine is 0 at both ends and 1 in the middle, and y grows downward, so the garland
        // hangs from y 40 and reaches 68 at the fourth flower.
        double gx = cx - 90 + t * 180, gy = 40 + std::sin(t * M_PI) * 28;
        cairo_arc(cr, gx, gy, 7, 0, 2 * M_PI);
        fillInk(cr, i % 2 ? hex("#FF8FA8") : hex("#FFE066"), 2);
      }
      break;
    }
    case 7: {
      roundedRect(cr, cx - 82, 62, 164, 64, 14);  // neon sign
      fillInk(cr, hex("#2B2033"), 3);
      roundedRect(cr, cx - 72, 70, 144, 48, 10);
      setColor(cr, hex("#FF7CC0"));
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
      text(cr, "営業中", cx, 94, {30, true, hex("#FFE3F2"), Align::Center, 2.5, hex("#FF4FA3")});
      for (int i = 0; i < 2; ++i) {
        cairo_rectangle(cr, cx - 70 + i * 80, 146, 60, 80);
        fillInk(cr, i ? hex("#6FD0FF") : hex("#FFD45A"), 3);
        cairo_arc(cr, cx - 40 + i * 80, 178, 16, 0, 2 * M_PI);
        fillOnly(cr, i ? hex("#3F7CC4") : pal::red);
        cairo_rectangle(cr, cx - 62 + i * 80, 204, 44, 6);
        fillOnly(cr, pal::ink, 0.7);
      }
      break;
    }
    default: {
      roundedRect(cr, cx - 84, 56, 168, 96, 6);  // a market board
      fillInk(cr, hex("#1F2630"), 3);
      Dice d(11);
      double px = cx - 74, py = 120;
      cairo_move_to(cr, px, py);
      for (int i = 1; i <= 10; ++i) {
        // A step between -16 and 10 averages below zero, and a smaller y is higher, so the line
        // tends to climb. The clamp keeps it on the board, which spans y 56 to 152. Ten steps of
        // 14.8 take x from 246 to 394, leaving 10 px at either side of the board.
        py = std::clamp(py + d.range(-16, 10), 68.0, 140.0);
        cairo_line_to(cr, px + i * 14.8, py);
      }
      setColor(cr, hex("#5BE38A"));
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
      text(cr, "▲ 上昇中", cx + 40, 70, {14, true, hex("#5BE38A")});
      frameArt(cr, cx - 56, 170, 112, 56, pal::gold, hex("#E9EDF1"), hex("#C9A13A"));
      break;
    }
  }
}

// ------------------------------------------------------------------ furniture

Rgb deskWood(const AreaTheme& a) {
  // Shared by the desk, the chair frames and the shop door, so a change here shows in each of
  // them.
  switch (a.area) {
    case 1: return hex("#8A5A32");
    case 2: return hex("#D9AE74");
    case 3: return hex("#9C6B43");
    case 4: return hex("#6B4226");
    case 5: return hex("#7A3B2A");
    case 6: return hex("#F2EBDD");
    case 7: return hex("#2E2433");
    default: return hex("#DDE3EA");
  }
}

// Draws a plant in its pot, with x as its centre, base as the floor line and s as the scale. The
// foliage comes first and the pot last, so the pot hides the lower ends of the stems. The seed
// matters only for the leafy plant in the last branch; the palm and the bamboo come out the same
// for any seed.
void pottedPlant(cairo_t* cr, const AreaTheme& a, double x, double base, double s, uint32_t seed) {
  Dice d(seed);
  const Rgb leaf = hex("#4E9A57");
  if (a.area == 6) {
    palm(cr, x - 6 * s, base - 40 * s, s * 1.6, 2.5);
  } else if (a.area == 4) {  // bamboo
    for (int i = 0; i < 3; ++i) {
      // The three canes stand 18 px apart and rise 150, 175 and 200 px above the base, all times
      // s.
      double bx = x - 18 * s + i * 18 * s, top = base - (150 + i * 25) * s;
      roundedRect(cr, bx - 5 * s, top, 10 * s, base - top, 4 * s);
      fillInk(cr, hex("#7DB35A"), 2.5);
      // Joints start 30 px below the top and repeat every 34 px until 40 px above the base, all
      // times s. With base 256 and s 1 the first cane's top is 106, so its joints are at 136, 170
      // and 204. Each joint carries one leaf, drawn as an outward and a returning curve.
      for (double y = top + 30 * s; y < base - 40 * s; y += 34 * s) {
        cairo_move_to(cr, bx - 5 * s, y);
        cairo_line_to(cr, bx + 5 * s, y);
        strokeInk(cr, 2);
        cairo_new_path(cr);
        cairo_move_to(cr, bx + 4 * s, y);
        cairo_curve_to(cr, bx + 20 * s, y - 10 * s, bx + 30 * s, y - 6 * s, bx + 34 * s, y - 2 * s);
        cairo_curve_to(cr, bx + 24 * s, y + 2 * s, bx + 14 * s, y + 2 * s, bx + 4 * s, y);
        fillInk(cr, leaf, 2);
      }
    }
  } else {
    for (int i = 0; i < 9; ++i) {
      // -pi / 2 points straight up because y grows downward, and the leaf leans up to 1.1 radians
      // to either side. All leaves spring from a point 46 px times s above the base, inside the 52
      // px pot. Angle, length and shade are drawn in this order for each leaf, so an extra draw
      // would reshape all later ones.
      double ang = -M_PI / 2 + d.range(-1.1, 1.1);
      double len = d.range(60, 110) * s;
      double tx = x + std::cos(ang) * len, ty = base - 46 * s + std::sin(ang) * len;
      cairo_new_path(cr);
      cairo_move_to(cr, x, base - 46 * s);
      cairo_curve_to(cr, x + (tx - x) * 0.3 - 14 * s, base - 46 * s + (ty - base) * 0.5, tx - 10 * s, ty + 8 * s,
                     tx, ty);
      cairo_curve_to(cr, tx + 10 * s, ty + 14 * s, x + (tx - x) * 0.3 + 14 * s, base - 46 * s + (ty - base) * 0.4,
                     x, base - 46 * s);
      fillInk(cr, mix(leaf, hex("#6CB86A"), d.next()), 2.5);
    }
  }
  // The pot, grander in richer areas.
  trapezoid(cr, x, base, 23 * s, base - 52 * s, 30 * s);
  // The tests run from the highest area down, so area 8 takes grey, 5 to 7 off-white, 1 blue-grey
  // and 2 to 4 terracotta.
  Rgb pot = a.area >= 8 ? hex("#9AA6B3") : a.area >= 5 ? hex("#F4EEE6") : a.area == 1 ? hex("#5D7A8C")
                                                                                      : hex("#C7663A");
  fillInk(cr, pot, 3);
  roundedRect(cr, x - 33 * s, base - 58 * s, 66 * s, 12 * s, 4 * s);
  fillInk(cr, a.area >= 5 ? pal::gold : darker(pot, 0.15), 3);
}

// Fills the box from x0 to x1 and top to bottom with the area's divider. Some props exceed the box
// by a few pixels, so callers should leave a margin around it.
void partition(cairo_t* cr, const AreaTheme& a, double x0, double x1, double top, double bottom) {
  switch (a.area) {
    case 1:
    case 4: {  // a wooden lattice / bamboo fence
      Rgb c = a.area == 1 ? hex("#A0703F") : hex("#A8B86A");
      // Slats are 16 px wide and start every 22 px while x is below x1, so the last may pass the
      // box. For 150 to 490 it starts at 480 and ends at 496, exactly where the rail below ends,
      // since that reaches 6 px beyond either side.
      for (double x = x0; x < x1; x += 22) {
        roundedRect(cr, x, top, 16, bottom - top, 5);
        fillInk(cr, c, 2.5);
      }
      roundedRect(cr, x0 - 6, top + 18, x1 - x0 + 12, 12, 5);
      fillInk(cr, darker(c, 0.2), 2.5);
      break;
    }
    case 2: {  // a low bookcase
      roundedRect(cr, x0, top, x1 - x0, bottom - top, 6);
      fillInk(cr, hex("#D9AE74"), 3);
      Dice d(2);
      // Books stand on the line top + 52, where the shelf board is drawn afterwards. Their height
      // is taken off that line, so different heights still share one bottom edge.
      for (double x = x0 + 10; x < x1 - 16; x += 14) {
        double h = d.range(30, 44);
        cairo_rectangle(cr, x, top + 52 - h, 12, h);
        // A second value is drawn only when the first misses. Blue therefore gets 0.33, red 0.67 *
        // 0.5 = 0.335 and the accent the rest, close to a third each.
        Rgb b = d.next() < 0.33 ? hex("#3F7CC4") : d.next() < 0.5 ? pal::red : a.accent;
        fillInk(cr, b, 1.5);
      }
      cairo_rectangle(cr, x0, top + 52, x1 - x0, 6);
      fillInk(cr, hex("#B7793E"), 2);
      break;
    }
    case 3:
    case 7: {  // posts and a rope or a velvet rope
      Rgb post = a.area == 3 ? hex("#8A6A4A") : pal::gold;
      Rgb rope = a.area == 3 ? hex("#D8B777") : hex("#B3244F");
      int n = 4;
      // All ropes are drawn before the posts in the next loop, so the posts hide the rope ends.
      // Spacing divides by n - 1, which means n must be at least 2: with n = 4 and 340 px the
      // posts stand about 113 px apart.
      for (int i = 0; i < n; ++i) {
        double px = x0 + (x1 - x0) * i / (n - 1);
        if (i + 1 < n) {
          double nx = x0 + (x1 - x0) * (i + 1) / (n - 1);
          cairo_move_to(cr, px, top + 14);
          cairo_curve_to(cr, px + 20, top + 44, nx - 20, top + 44, nx, top + 14);
          // The wide stroke goes below and the 6 px one over it, leaving an outline of 2 px on
          // either side. The curve is built twice, once for each stroke.
          strokeInk(cr, 10);
          cairo_move_to(cr, px, top + 14);
          cairo_curve_to(cr, px + 20, top + 44, nx - 20, top + 44, nx, top + 14);
          strokeInk(cr, 6, rope);
        }
      }
      for (int i = 0; i < n; ++i) {
        double px = x0 + (x1 - x0) * i / (n - 1);
        roundedRect(cr, px - 7, top + 6, 14, bottom - top - 6, 5);
        fillInk(cr, post, 3);
        cairo_arc(cr, px, top + 6, 10, 0, 2 * M_PI);
        fillInk(cr, post, 3);
      }
      break;
    }
    case 5:
    case 6: {  // a planter box / white picket
      if (a.area == 5) {
        roundedRect(cr, x0, top + 20, x1 - x0, bottom - top - 20, 8);
        fillInk(cr, hex("#F1ECE4"), 3);
        cairo_rectangle(cr, x0 + 6, top + 30, x1 - x0 - 12, 4);
        fillOnly(cr, pal::gold);
        // Bushes of radius 16 every 26 px overlap into a hedge, and coming after the box they
        // cover its upper edge.
        for (double x = x0 + 16; x < x1 - 10; x += 26) {
          cairo_arc(cr, x, top + 18, 16, 0, 2 * M_PI);
          fillInk(cr, hex("#4E8F5C"), 2.5);
          cairo_arc(cr, x + 4, top + 12, 4, 0, 2 * M_PI);
          fillOnly(cr, hex("#E88FB8"));
        }
      } else {
        for (double x = x0; x < x1; x += 24) {
          cairo_new_path(cr);
          cairo_move_to(cr, x, bottom);
          cairo_line_to(cr, x, top + 10);
          cairo_line_to(cr, x + 8, top);
          cairo_line_to(cr, x + 16, top + 10);
          cairo_line_to(cr, x + 16, bottom);
          cairo_close_path(cr);
          fillInk(cr, Rgb{1, 1, 1}, 2.5);
        }
        roundedRect(cr, x0 - 4, top + 26, x1 - x0 + 8, 10, 4);
        fillInk(cr, hex("#E6F4F3"), 2.5);
      }
      break;
    }
    default: {  // a glass panel on a steel and gold rail
      roundedRect(cr, x0, top, x1 - x0, bottom - top, 6);
      setColor(cr, hex("#BFE3F2"), 0.45);
      // The fill keeps the path so that strokeInk can outline the same panel; a plain cairo_fill
      // would clear it.
      cairo_fill_preserve(cr);
      strokeInk(cr, 3, hex("#8C9BAB"));
      cairo_move_to(cr, x0 + 20, top + 50);
      cairo_line_to(cr, x0 + 60, top + 8);
      setColor(cr, Rgb{1, 1, 1}, 0.6);
      cairo_set_line_width(cr, 6);
      cairo_stroke(cr);
      roundedRect(cr, x0 - 4, top - 6, x1 - x0 + 8, 10, 5);
      fillInk(cr, pal::gold, 2.5);
      break;
    }
  }
}

// ------------------------------------------------------------------ building

void windowGrid(cairo_t* cr, double x, double y, double w, double h, int cols, int rows, Rgb glass, double lw,
                Dice& d, bool lit) {
  // Divides the area into equal cells and centres a pane in each, 64% of its width and 60% of its
  // height, so the gaps grow with the cells.
  double cw = w / cols, rh = h / rows;
  for (int j = 0; j < rows; ++j) {
    for (int i = 0; i < cols; ++i) {
      roundedRect(cr, x + i * cw + cw * 0.18, y + j * rh + rh * 0.2, cw * 0.64, rh * 0.6, 2);
      // In a lit building about four panes in ten glow, and the others use a second draw for their
      // brightness; an unlit one draws a single value per pane. The dice are the caller's, passed
      // by reference, so the number of panes affects what the caller draws from them later.
      Rgb g = lit && d.next() < 0.4 ? hex("#FFE9A6") : mix(glass, Rgb{1, 1, 1}, d.range(0, 0.25));
      fillInk(cr, g, lw);
    }
  }
}

// Sets the agency's sign on a board with its top edge at y. The board is 1.5 times the text size
// high and the text sits at half of that: size 18 gives 27 px and a centre 13.5 px down.
void storeySign(cairo_t* cr, const AreaTheme& a, double cx, double y, double w, double size) {
  roundedRect(cr, cx - w / 2, y, w, size * 1.5, 6);
  fillInk(cr, a.area == 7 ? hex("#2B2033") : pal::paper, 3);
  text(cr, a.sign, cx, y + size * 0.75, {size, true, a.area == 7 ? hex("#FFB5DA") : darker(a.accent, 0.3)});
}

}  // namespace

// ====================================================================== public

void drawWall(cairo_t* cr, const AreaTheme& a) {
  // Works from the back: wallpaper and beams, then windows, then decoration, and last the trim and
  // wainscot, which cover the lower ends of whatever reaches down to them. The coordinates are
  // those of the strip itself, so the caller moves the origin to place it.
  setColor(cr, a.wall);
  cairo_paint(cr);
  if (a.area == 5) {  // striped wallpaper
    for (double x = 0; x < kWallW; x += 32) {
      cairo_rectangle(cr, x, 0, 14, kWallH);
      fillOnly(cr, darker(a.wall, 0.04));
    }
  }
  if (a.area == 1 || a.area == 4) {  // exposed beams
    for (double x : {20.0, 240.0, 400.0, 620.0}) {
      cairo_rectangle(cr, x - 10, 0, 20, kWallH);
      fillInk(cr, a.trim, 2);
    }
  }
  if (a.area == 8) {  // the tower floor: glass from the skirting to the ceiling
    scenery(cr, a.view, 0, 24, kWallW, 250, 81);
    // The test includes kWallW so that a post can also stand on the right edge; half of it falls
    // outside, as on the left.
    for (double x = 0; x <= kWallW; x += 160) {
      cairo_rectangle(cr, x - 5, 24, 10, 250);
      fillInk(cr, hex("#C7CED6"), 2);
    }
    cairo_move_to(cr, 0, 150);
    cairo_line_to(cr, kWallW, 150);
    strokeInk(cr, 5, hex("#C7CED6"));
    for (double x : {-40.0, 300.0}) {
      // The glare starts at y 270, below the rail, so its lower end is hidden once the wainscot is
      // painted.
      cairo_move_to(cr, x + 60, 270);
      cairo_line_to(cr, x + 200, 30);
      setColor(cr, Rgb{1, 1, 1}, 0.25);
      cairo_set_line_width(cr, 30);
      cairo_stroke(cr);
    }
    wallDecor(cr, a);
  } else {
    windowFrame(cr, a, 56, 56, 150, 150);
    windowFrame(cr, a, 434, 56, 150, 150);
    wallDecor(cr, a);
    if (a.area <= 3) {
      // Both positions lie within the window openings, so these flyers appear stuck to the glass
      // and must come after windowFrame.
      listingFlyer(cr, 70, 70, a.accent, 21);
      listingFlyer(cr, 520, 140, a.accent, 22);
    }
  }
  // Wainscot, skirting and ceiling trim.
  Rgb wains = a.area >= 8 ? hex("#D6DCE3") : mix(a.wall, a.trim, 0.25);
  // The wainscot runs from y 236 to 320, and the skirting later covers its last 18 px. The rail
  // from 230 to 238 overlaps the upper edge by 2 px and so hides the seam.
  cairo_rectangle(cr, 0, 236, kWallW, 84);
  fillOnly(cr, wains);
  for (double x = 20; x < kWallW; x += 80) {
    roundedRect(cr, x, 248, 60, 48, 4);
    setColor(cr, darker(wains, 0.12));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
  }
  cairo_rectangle(cr, 0, 230, kWallW, 8);
  fillOnly(cr, a.area >= 5 ? pal::gold : a.trim);
  cairo_rectangle(cr, 0, 302, kWallW, 18);
  fillOnly(cr, darker(a.trim, 0.2));
  cairo_rectangle(cr, 0, 0, kWallW, 18);
  fillOnly(cr, a.area >= 5 ? pal::gold : a.trim);
  cairo_rectangle(cr, 0, 18, kWallW, 6);
  fillOnly(cr, Rgb{0, 0, 0}, 0.12);
}

// Paints the empty room: wall, floor, rug, shading and the floor line. The floor has to follow
// drawWall, whose cairo_paint covers everything within the current clip and not only the strip.
void drawBg(cairo_t* cr, const AreaTheme& a) {
  // Ceiling above the design area, then the wall down to the floor line.
  vGradientRect(cr, 0, 0, kBgW, 90, darker(a.wall, 0.18), darker(a.wall, 0.08));
  cairo_rectangle(cr, 0, 90, kBgW, kFloorTop - 90);
  fillOnly(cr, a.wall);
  cairo_save(cr);
  cairo_translate(cr, 0, 90);
  drawWall(cr, a);
  cairo_restore(cr);
  cairo_save(cr);
  // The clip holds back the cells that spread past the canvas sides and keeps the outlines of the
  // back row off the wall. It stays in force for the rug and the shading until the restore.
  cairo_rectangle(cr, 0, kFloorTop, kBgW, kBgH - kFloorTop);
  cairo_clip(cr);
  floorPattern(cr, a);
  rug(cr, a);
  // The wall's soft shadow on the floor, and darker corners toward the sides.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, kFloorTop, 0, kFloorTop + 60);
  cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0.28);
  cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0);
  cairo_rectangle(cr, 0, kFloorTop, kBgW, 60);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  // cairo_set_source took its own reference, so this releases only ours; without it each call
  // would leak a pattern.
  cairo_pattern_destroy(p);
  for (int side : {0, 1}) {
    // Both gradients start at the outer edge and fade over 90 px toward the middle, so the first
    // stop is the dark one on either side.
    cairo_pattern_t* g = cairo_pattern_create_linear(side ? kBgW : 0, 0, side ? kBgW - 90 : 90, 0);
    cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0.18);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0);
    cairo_rectangle(cr, side ? kBgW - 90 : 0, kFloorTop, 90, kBgH - kFloorTop);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  }
  cairo_restore(cr);
  // Drawn after the clip is lifted, because half of the stroke's width lies above the floor's top
  // edge.
  cairo_move_to(cr, 0, kFloorTop);
  cairo_line_to(cr, kBgW, kFloorTop);
  strokeInk(cr, 3);
}

// Builds the counter from back to front: shadow, top surface, front panel with its facing, the
// band and emblem, then the objects standing on the top. The front is symmetric about x 280, while
// the objects sit around y 30 to 55 so that they appear to rest on the surface between y 34 and
// 62.
void drawDesk(cairo_t* cr, const AreaTheme& a) {
  const Rgb wood = deskWood(a);
  const bool glass = a.area == 8;
  softShadow(cr, 280, 140, 270, 9, 0.3);
  // Top surface seen from slightly above.
  trapezoid(cr, 280, 62, 276, 34, 250);
  fillInk(cr, glass ? hex("#F4F6F8") : lighter(wood, 0.18), 3.5);
  // Front panel.
  roundedRect(cr, 8, 60, 544, 80, 8);
  fillInk(cr, glass ? hex("#C9D4DF") : wood, 3.5);
  if (a.area == 1 || a.area == 4) {
    for (double x = 40; x < 540; x += 40) {
      cairo_move_to(cr, x, 66);
      cairo_line_to(cr, x, 134);
    }
    strokeInk(cr, 2, darker(wood, 0.3));
  } else if (glass) {
    for (double x : {60.0, 380.0}) {
      cairo_move_to(cr, x, 134);
      cairo_line_to(cr, x + 60, 66);
      setColor(cr, Rgb{1, 1, 1}, 0.6);
      cairo_set_line_width(cr, 12);
      cairo_stroke(cr);
    }
  } else {
    // The panels span 24 to 168 and 392 to 536, each 112 px from the centre, which leaves room for
    // the emblem of radius 30.
    for (double x : {24.0, 392.0}) {
      roundedRect(cr, x, 72, 144, 56, 6);
      setColor(cr, darker(wood, 0.18));
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
    }
  }
  // An accent band with the agency's emblem.
  cairo_rectangle(cr, 8, 68, 544, 10);
  fillOnly(cr, a.area >= 5 ? pal::gold : a.accent);
  cairo_arc(cr, 280, 100, 30, 0, 2 * M_PI);
  fillInk(cr, a.area >= 5 ? pal::gold : pal::paper, 3);
  text(cr, "不", 280, 100, {32, true, a.area >= 5 ? pal::ink : a.accent});
  // Things on the counter.
  cairo_new_path(cr);  // a tray of papers
  cairo_move_to(cr, 70, 50);
  cairo_line_to(cr, 140, 50);
  cairo_line_to(cr, 146, 40);
  cairo_line_to(cr, 76, 40);
  cairo_close_path(cr);
  fillInk(cr, Rgb{1, 1, 1}, 2.5);
  cairo_move_to(cr, 84, 45);
  cairo_line_to(cr, 126, 45);
  strokeInk(cr, 1.5, darker(pal::paper, 0.4));
  if (a.area >= 4) {  // a monitor
    roundedRect(cr, 410, -2 + 10, 96, 38, 4);
    fillInk(cr, hex("#3A3F4A"), 3);
    roundedRect(cr, 416, 14, 84, 26, 2);
    fillOnly(cr, mix(pal::sky, a.accent, 0.3));
    cairo_rectangle(cr, 452, 46, 12, 6);
    fillInk(cr, hex("#3A3F4A"), 2);
  } else {  // a call bell
    ellipse(cr, 470, 46, 18, 5);
    fillInk(cr, pal::woodDark, 2.5);
    // With y growing downward, the arc from pi to 2 pi is the upper half. Closing the path gives
    // the dome its flat base.
    cairo_arc(cr, 470, 44, 13, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    fillInk(cr, pal::gold, 2.5);
    cairo_arc(cr, 470, 29, 3, 0, 2 * M_PI);
    fillInk(cr, pal::gold, 2);
  }
  // Pen cup and a small plant.
  roundedRect(cr, 196, 30, 18, 22, 3);
  fillInk(cr, a.accent, 2.5);
  cairo_move_to(cr, 201, 30);
  cairo_line_to(cr, 198, 16);
  cairo_move_to(cr, 208, 30);
  cairo_line_to(cr, 212, 14);
  strokeInk(cr, 2.5, pal::ink);
  roundedRect(cr, 348, 36, 22, 16, 4);
  fillInk(cr, hex("#C7663A"), 2.5);
  for (int i = -1; i <= 1; ++i) {
    // The comparison counts as 1 for the middle leaf only, raising it by 6: the centres are at y
    // 28, 22 and 28.
    ellipse(cr, 359 + i * 7, 28 - (i == 0) * 6, 6, 9);
    fillInk(cr, hex("#4E9A57"), 2);
  }
  if (a.area == 1) {  // an abacus on the old counter
    roundedRect(cr, 240, 40, 70, 14, 3);
    fillInk(cr, pal::woodDark, 2);
    for (int i = 0; i < 7; ++i) {
      ellipse(cr, 248 + i * 9, 47, 3.4, 4);
      fillOnly(cr, pal::wood);
    }
  }
}

// Draws the chair facing the viewer, in the order legs, backrest, cushion and arms. The cushion
// spans y 56 to 74 and so hides both the lower edge of the backrest, which ends at 60, and the
// tops of the legs, which begin at 66. Moving one part means checking these overlaps.
void drawChair(cairo_t* cr, const AreaTheme& a) {
  const double cx = kChairW / 2.0;
  softShadow(cr, cx, 102, 36, 6, 0.3);
  Rgb seat = a.area == 1 ? hex("#C9503F") : a.area == 8 ? hex("#2F3440") : mix(a.accent, pal::wall, 0.15);
  Rgb frame = a.area >= 8 ? hex("#B8C2CC") : a.area == 6 ? hex("#D9B779") : a.area == 7 ? pal::gold
                                                                                           : deskWood(a);
  // Legs.
  for (double x : {18.0, 72.0}) {
    roundedRect(cr, x - 4, 66, 8, 36, 3);
    fillInk(cr, frame, 2.5);
  }
  // The rear pair stands closer together, ends 6 px higher and is darker, which sets it behind the
  // front pair.
  for (double x : {28.0, 62.0}) {
    roundedRect(cr, x - 3, 66, 6, 30, 3);
    fillInk(cr, darker(frame, 0.2), 2);
  }
  // Backrest.
  double r = a.area == 5 || a.area == 7 ? 26 : a.area == 1 ? 6 : 14;
  roundedRect(cr, 14, 6, 62, 54, r);
  // Areas 1 and 2 have a bare wooden back, so it takes the frame's colour; the others share the
  // cushion's.
  fillInk(cr, a.area == 1 || a.area == 2 ? frame : seat, 3);
  if (a.area == 1 || a.area == 2) {  // slatted wooden back
    for (double x : {30.0, 45.0, 60.0}) {
      cairo_move_to(cr, x, 14);
      cairo_line_to(cr, x, 52);
    }
    strokeInk(cr, 2, darker(frame, 0.3));
  } else if (a.area == 6) {  // rattan weave
    // Area 6 must be tested before the range from 5 up, or it would get buttons instead of the
    // weave. Areas 3 and 4 match no branch and keep a plain back.
    for (double y = 14; y < 56; y += 8) {
      cairo_move_to(cr, 20, y);
      cairo_line_to(cr, 70, y);
    }
    setColor(cr, darker(seat, 0.2));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  } else if (a.area >= 5) {  // buttoned upholstery
    for (int i = 0; i < 3; ++i) {
      cairo_arc(cr, 30 + i * 15, 30, 2.2, 0, 2 * M_PI);
      fillOnly(cr, darker(seat, 0.35));
    }
  }
  // Seat cushion.
  roundedRect(cr, 8, 56, 74, 18, 8);
  fillInk(cr, seat, 3);
  cairo_move_to(cr, 18, 60);
  cairo_line_to(cr, 60, 60);
  setColor(cr, Rgb{1, 1, 1}, 0.35);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  if (a.area >= 5) {  // arms on the grander chairs
    // Coming last, the arms overlap both ends of the cushion.
    for (double x : {6.0, 76.0}) {
      roundedRect(cr, x - 4, 38, 12, 30, 5);
      fillInk(cr, a.area == 8 ? hex("#B8C2CC") : frame, 2.5);
    }
  }
}

// Draws the row of divider and plants that share the floor line y 256. The plants are given
// different seeds, 26 and 34 in area 2, so where leaves are random the two do not match, and the
// right one is a little smaller.
void drawCover(cairo_t* cr, const AreaTheme& a) {
  softShadow(cr, 320, 252, 300, 8, 0.25);
  partition(cr, a, 150, 490, 180, 256);
  pottedPlant(cr, a, 70, 256, 1.0, a.area * 13);
  pottedPlant(cr, a, 572, 256, 0.9, a.area * 17);
}

// Draws the agency's building on the ground line y 282, growing upward from it. Trees come before
// the body, the roof after the windows, and door, awning and sign last over the street floor. One
// set of dice, seeded from the area, serves all the windows.
void drawBuilding(cairo_t* cr, const AreaTheme& a) {
  Dice d(a.area * 31);
  const double cx = kBuildSize / 2.0, ground = 282;
  const double w = a.buildingWidth;
  // Storeys are 44 px high until their sum would pass 190, then they shrink. Three floors give
  // min(44, 63.3) = 44 and a top at 282 - 132 - 58 = 92; ten floors give 19 px each and a top at
  // 282 - 190 - 58 = 34.
  const double floorH = std::min(44.0, 190.0 / a.floors);
  const double top = ground - floorH * a.floors - 58;  // the street floor takes the door and the sign
  softShadow(cr, cx, ground + 4, w * 0.62, 9, 0.3);
  if (a.area == 6) palm(cr, cx + w / 2 + 8, ground, 1.7, 2.5);
  if (a.area == 2 || a.area == 5) tree(cr, cx - w / 2 - 6, ground, 1.5, hex("#5BA86B"), 2.5);
  // Body.
  roundedRect(cr, cx - w / 2, top, w, ground - top, a.area == 6 ? 10 : 3);
  fillInk(cr, a.buildingColor, 3.5);
  if (a.area == 3) {  // brick courses
    for (double y = top + 8; y < ground; y += 10) {
      cairo_move_to(cr, cx - w / 2 + 2, y);
      cairo_line_to(cr, cx + w / 2 - 2, y);
    }
    setColor(cr, darker(a.buildingColor, 0.18));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
  }
  const bool lit = a.area == 7;
  const Rgb glass = a.area == 8 ? hex("#BFE3F2") : hex("#A8D4EC");
  if (a.area == 8) {
    // The glass strips are 12 px wide and start every 18, and they end 40 px above the ground,
    // where the entrance takes over.
    for (double x = cx - w / 2 + 12; x < cx + w / 2 - 4; x += 18) {
      cairo_rectangle(cr, x, top + 6, 12, ground - top - 46);
      fillOnly(cr, mix(glass, Rgb{1, 1, 1}, d.range(0, 0.35)));
    }
    cairo_new_path(cr);
    cairo_move_to(cr, cx - w / 2 + 10, ground - 50);
    cairo_line_to(cr, cx - w / 2 + 60, top + 10);
    cairo_line_to(cr, cx - w / 2 + 80, top + 10);
    cairo_line_to(cr, cx - w / 2 + 30, ground - 50);
    fillOnly(cr, Rgb{1, 1, 1}, 0.35);
  } else {
    // The street floor is left out of the rows. The grid ends 100 px above the ground, which
    // clears what is added later: the sign at 92 to 65 px, the awning at 62 to 48 and the door
    // from 44 down.
    windowGrid(cr, cx - w / 2 + 8, top + 8, w - 16, ground - top - 108, a.area >= 5 ? 5 : 4,
               std::max(1, a.floors - 1), glass, 2, d, lit);
  }
  // Roof.
  if (a.roof == "tile") {
    // The roof follows the theme's roof name, not the area. Its lower edge lies below the top of
    // the body, so it covers the body's upper outline.
    trapezoid(cr, cx, top + 8, w / 2 + 18, top - 34, w / 2 - 20);
    fillInk(cr, hex("#4F5B6B"), 3.5);
    for (double x = cx - w / 2; x < cx + w / 2; x += 14) {
      cairo_move_to(cr, x + 2, top + 4);
      cairo_line_to(cr, x + 6 + (x - cx) * 0.12, top - 30);
    }
    strokeInk(cr, 1.5, hex("#2F3947"));
  } else if (a.roof == "gable") {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - w / 2 - 10, top + 4);
    cairo_line_to(cr, cx, top - 48);
    cairo_line_to(cr, cx + w / 2 + 10, top + 4);
    cairo_close_path(cr);
    fillInk(cr, hex("#3E5A78"), 3.5);
    cairo_arc(cr, cx, top - 16, 10, 0, 2 * M_PI);
    fillInk(cr, glass, 2.5);
  } else if (a.roof == "mansard") {
    trapezoid(cr, cx, top + 4, w / 2 + 8, top - 30, w / 2 - 16);
    fillInk(cr, hex("#5B4470"), 3.5);
    for (double x : {cx - 50, cx, cx + 50}) {
      roundedRect(cr, x - 9, top - 24, 18, 22, 9);
      fillInk(cr, glass, 2);
    }
    cairo_rectangle(cr, cx - w / 2 - 8, top, w + 16, 6);
    fillInk(cr, pal::gold, 2);
  } else if (a.roof == "spire") {
    trapezoid(cr, cx, top + 2, w / 2, top - 26, 14);
    fillInk(cr, hex("#8C9BAB"), 3);
    cairo_move_to(cr, cx, top - 26);
    cairo_line_to(cr, cx, top - 60);
    strokeInk(cr, 4, pal::gold);
    cairo_arc(cr, cx, top - 60, 4, 0, 2 * M_PI);
    fillInk(cr, pal::gold, 2);
  } else {
    // Any other roof name ends here and gets a flat parapet, 6 px wider than the body on each
    // side.
    roundedRect(cr, cx - w / 2 - 6, top - 10, w + 12, 14, 4);
    fillInk(cr, darker(a.buildingColor, 0.2), 3);
  }
  // Street level: door, awning and the agency's sign.
  double doorW = 50, doorTop = ground - 44;
  roundedRect(cr, cx - doorW / 2, doorTop, doorW, 44, 3);
  fillInk(cr, glass, 3);
  cairo_move_to(cr, cx, doorTop);
  cairo_line_to(cr, cx, ground);
  strokeInk(cr, 2.5);
  for (int side : {-1, 1}) {
    // The side windows span 38 to 82 px from the centre, clear of the door's half width of 25. The
    // side also goes into the flyer's seed: area 2 uses 6 and 8, so the two tilts differ.
    roundedRect(cr, cx + side * 60 - 22, doorTop + 4, 44, 30, 3);
    fillInk(cr, glass, 2.5);
    listingFlyer(cr, cx + side * 60 - 10, doorTop + 8, a.accent, a.area + side + 5);
  }
  cairo_new_path(cr);
  // Six stripes share the width w - 12 and are filled without an outline. The single rectangle
  // after the loop outlines the whole awning, so no ink lines appear between stripes.
  for (int i = 0; i < 6; ++i) {
    double x0 = cx - w / 2 + 6 + (w - 12) * i / 6, x1 = cx - w / 2 + 6 + (w - 12) * (i + 1) / 6;
    cairo_rectangle(cr, x0, doorTop - 18, x1 - x0, 14);
    setColor(cr, i % 2 ? Rgb{1, 1, 1} : a.accent);
    cairo_fill(cr);
  }
  cairo_rectangle(cr, cx - w / 2 + 6, doorTop - 18, w - 12, 14);
  strokeInk(cr, 3);
  // The sign keeps 10 px free at either side of a narrow building and stops growing at 150 px.
  storeySign(cr, a, cx, doorTop - 48, std::min(w - 20, 150.0), 18);
  cairo_move_to(cr, 10, ground);
  cairo_line_to(cr, kBuildSize - 10, ground);
  strokeInk(cr, 3);
}

// Composes a small scene from the full-size drawing functions, each inside its own save and
// restore so that no scale carries over to the next. The chairs come before the desk, which may
// then overlap them. From area 5 on, a gold frame is added once the card is finished.
void drawOfficeCard(cairo_t* cr, const AreaTheme& a) {
  const double r = 18;
  beginCard(cr, kOfficeW, kOfficeH, r);
  // A peek into the office: the room at a small scale with its counter and chairs.
  const double k = kOfficeW / 640.0;
  cairo_save(cr);
  cairo_scale(cr, k, k);
  // Issued after the scale, this shift is in room units: a point at y lands at (y - 150) * k. The
  // upper 150 units are cut off and the floor line, at 410, appears at 260 * k.
  cairo_translate(cr, 0, -150);
  drawBg(cr, a);
  cairo_restore(cr);
  for (double x : {20.0, 220.0}) {
    cairo_save(cr);
    cairo_translate(cr, x, 110);
    cairo_scale(cr, 0.5, 0.5);
    drawChair(cr, a);
    cairo_restore(cr);
  }
  cairo_save(cr);
  cairo_translate(cr, 40, 130);
  cairo_scale(cr, 0.36, 0.36);
  drawDesk(cr, a);
  cairo_restore(cr);
  endCard(cr, kOfficeW, kOfficeH, r);
  if (a.area >= 5) goldFrame(cr, kOfficeW - 2, kOfficeH - 4, 9, r - 6);
}

// Draws the shop front over its view and pavement, from the body outward: sign board, awning,
// display window, door, and the plant last so that it stands in front of the wall.
void drawShop(cairo_t* cr, const AreaTheme& a) {
  const double r = 18;
  beginCard(cr, kShopW, kShopH, r);
  scenery(cr, a.view, 0, 0, kShopW, 150, a.area * 41);
  cairo_rectangle(cr, 0, 206, kShopW, 40);
  fillOnly(cr, hex("#CFC6B8"));
  // Shop body.
  const double x0 = 26, x1 = kShopW - 30, top = 52, base = 210;
  cairo_rectangle(cr, x0, top, x1 - x0, base - top);
  fillInk(cr, a.area == 7 ? hex("#4A3A5A") : a.area == 8 ? hex("#DDE3EA") : lighter(a.trim, 0.55), 3.5);
  // Sign board.
  roundedRect(cr, x0 + 14, top + 8, x1 - x0 - 28, 40, 8);
  fillInk(cr, a.area == 7 ? hex("#2B2033") : pal::paper, 3);
  text(cr, a.shopSign, kShopW / 2.0 - 2, top + 28,
       {24, true, a.area == 7 ? hex("#FFB5DA") : darker(a.accent, 0.35)});
  // Striped awning with a scalloped edge.
  const double ay = top + 58, ah = 30;
  const int stripes = 8;
  // The awning hangs 10 px over each side of the shop, so 20 is added before the split into
  // stripes and the first one starts at x0 - 10.
  const double sw = (x1 - x0 + 20) / stripes;
  for (int i = 0; i < stripes; ++i) {
    double sx = x0 - 10 + i * sw;
    cairo_new_path(cr);
    cairo_move_to(cr, sx, ay);
    cairo_line_to(cr, sx + sw, ay);
    cairo_line_to(cr, sx + sw, ay + ah);
    // With y growing downward, the arc from 0 to pi runs through the bottom, from the stripe's
    // right side to its left, and forms a scallop half a stripe deep. cairo_close_path then adds
    // the left side.
    cairo_arc(cr, sx + sw / 2, ay + ah, sw / 2, 0, M_PI);
    cairo_close_path(cr);
    setColor(cr, i % 2 ? Rgb{1, 1, 1} : a.accent);
    cairo_fill_preserve(cr);
    strokeInk(cr, 2.5);
  }
  // Display window with listings, and the door.
  roundedRect(cr, x0 + 14, ay + ah + 18, 130, base - ay - ah - 18, 4);
  fillInk(cr, hex("#BFE3F2"), 3);
  // The seeds run on from area * 5, so area 2 uses 10, 11 and 12 and the flyers hang at different
  // angles.
  for (int i = 0; i < 3; ++i) listingFlyer(cr, x0 + 22 + i * 42, ay + ah + 26, a.accent, a.area * 5 + i);
  roundedRect(cr, x1 - 86, ay + ah + 14, 58, base - ay - ah - 14, 4);
  fillInk(cr, deskWood(a), 3);
  roundedRect(cr, x1 - 78, ay + ah + 22, 42, 40, 3);
  fillInk(cr, hex("#BFE3F2"), 2);
  cairo_arc(cr, x1 - 38, ay + ah + 76, 3, 0, 2 * M_PI);
  fillOnly(cr, pal::gold);
  pottedPlant(cr, a, x1 + 6, base + 6, 0.42, a.area * 3);
  endCard(cr, kShopW, kShopH, r);
}

}  // namespace artgen
