/*
 * Paints four pictures with cairo: a newspaper page in a good and a bad version, a large panel
 * with an empty frame, a round button with a cross, and a title plate. The functions work in
 * coordinates fixed by the size constants, and later shapes cover earlier ones, so the order of
 * calls decides what stays visible. The page is the layered one: paper, masthead, headline and
 * bars of mock text come first, then a photo that is composed in colour, toned and captioned. Mock
 * text and crowd draw their variation from Dice with constant seeds picked by the good flag.
 */
#include "extras.h"

#include <array>
#include <cmath>

#include "draw.h"
#include "office.h"
#include "scenery.h"

namespace artgen {
namespace {

const Rgb kNewsprint = hex("#F4EFE3");

void textLines(cairo_t* cr, double x, double y, double w, double h, uint32_t seed) {
  Dice d(seed);
  // The limit leaves room for the bar's own height of 4, so no bar passes y + h. With y = 222 and
  // h = 148 the last of 14 bars starts at 365 and ends at 369.
  for (double ly = y; ly < y + h - 4; ly += 11) {
    double lw = d.next() < 0.15 ? w * d.range(0.4, 0.7) : w;
    cairo_rectangle(cr, x, ly, lw, 4);
    fillOnly(cr, pal::ink, 0.35);
  }
}

// A crowd of small heads in front of the building, cheering or fuming.
void crowd(cairo_t* cr, bool good) {
  Dice d(good ? 4 : 9);
  for (int i = 0; i < 7; ++i) {
    // Odd figures stand 8 lower, which gives two staggered rows. The last one can reach x = 210
    // with its jitter, past the photo's width of 206, and relies on the caller's clip to be cut
    // off.
    double x = 14 + i * 30 + d.range(-4, 4), y = 150 + (i % 2) * 8;
    roundedRect(cr, x - 12, y + 6, 24, 30, 10);
    fillInk(cr, mix(hex("#7A6A5A"), hex("#C9B79C"), d.next()), 2);
    cairo_arc(cr, x, y, 10, 0, 2 * M_PI);
    fillInk(cr, hex("#E8D2B4"), 2);
    if (good) {
      cairo_arc(cr, x, y + 1, 4, 0.2, M_PI - 0.2);
      strokeInk(cr, 1.5);
      cairo_move_to(cr, x + 10, y + 10);
      cairo_line_to(cr, x + 16, y - 8);
      strokeInk(cr, 5);
    } else {
      cairo_move_to(cr, x - 4, y + 4);
      cairo_line_to(cr, x + 4, y + 4);
      strokeInk(cr, 1.5);
      cairo_move_to(cr, x + 5, y - 11);  // an anger mark
      cairo_line_to(cr, x + 9, y - 7);
      cairo_move_to(cr, x + 9, y - 11);
      cairo_line_to(cr, x + 5, y - 7);
      strokeInk(cr, 1.6, pal::red);
    }
  }
}

}  // namespace

void drawNews(cairo_t* cr, bool good, const AreaTheme& office) {
  const double W = kNewsW, H = kNewsH;
  cairo_save(cr);
  // Cairo applies the latest transform first, so the page is moved to the origin, turned and moved
  // back, and tilts about its centre. At 0.015 radians the side edges shift by about 4 units.
  cairo_translate(cr, W / 2, H / 2);
  cairo_rotate(cr, good ? -0.015 : 0.015);
  cairo_translate(cr, -W / 2, -H / 2);
  cairo_rectangle(cr, 12, 16, W - 20, H - 22);
  fillOnly(cr, Rgb{0, 0, 0}, 0.25);
  cairo_rectangle(cr, 8, 8, W - 20, H - 22);
  fillInk(cr, kNewsprint, 4);
  // Masthead.
  text(cr, "まちかど新報", 28, 44, {40, true, pal::ink, Align::Left});
  text(cr, "第二百号　朝刊", W - 34, 34, {16, false, pal::ink, Align::Right});
  text(cr, "発行　まちかど新報社", W - 34, 56, {16, false, pal::ink, Align::Right});
  cairo_move_to(cr, 24, 76);
  cairo_line_to(cr, W - 36, 76);
  strokeInk(cr, 4);
  cairo_move_to(cr, 24, 82);
  cairo_line_to(cr, W - 36, 82);
  strokeInk(cr, 1.5);
  // Headline block.
  const double hx = 24, hy = 94, hw = 280, hh = 118;
  if (good) {
    text(cr, "評判うなぎのぼり！", hx + hw / 2, hy + 36, {30, true, pal::red, Align::Center, 1.5, pal::ink});
    text(cr, "町の不動産屋に客が殺到", hx + hw / 2, hy + 84, {24, true, pal::ink});
  } else {
    // The dark bar is 78 high and ends at y = 172. The pale headline lies inside it, while the red
    // line at y = 194 falls below it on the paper.
    cairo_rectangle(cr, hx, hy, hw, hh - 40);
    fillOnly(cr, pal::ink);
    text(cr, "悪評広まる", hx + hw / 2, hy + 40, {42, true, kNewsprint});
    text(cr, "強引な商売に住民困惑", hx + hw / 2, hy + 100, {24, true, pal::red});
  }
  textLines(cr, hx, hy + hh + 10, hw, H - hy - hh - 40, good ? 1 : 2);
  // Photo block: drawn in colour, then toned to sepia.
  const double px = 320, py = 94, pw = 206, ph = 196;
  cairo_save(cr);
  cairo_rectangle(cr, px, py, pw, ph);
  cairo_clip(cr);
  // The photo is built in an off-screen group and lands on the page as one finished picture. The
  // clip set before it trims scenery, building and crowd to the photo's edges.
  cairo_push_group(cr);
  scenery(cr, "town", px, py, pw, ph, good ? 3 : 5);
  cairo_save(cr);
  cairo_translate(cr, px + 4, py + 6);
  cairo_scale(cr, 0.66, 0.66);
  drawBuilding(cr, office);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, px, py + 2);
  crowd(cr, good);
  cairo_restore(cr);
  if (!good) {  // the camera flash of the press
    cairo_new_path(cr);
    for (int i = 0; i < 16; ++i) {
      // Sixteen points, alternating between radius 30 and 10, go once round the circle and make a
      // star of eight rays.
      double a = i * M_PI / 8, r = i % 2 ? 10 : 30;
      cairo_line_to(cr, px + pw - 40 + r * std::cos(a), py + 40 + r * std::sin(a));
    }
    cairo_close_path(cr);
    fillOnly(cr, Rgb{1, 1, 1});
  }
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
  // This operator takes hue and saturation from the brown and keeps the brightness of what is
  // already painted, so it must follow the paint. The restore below brings back the normal
  // operator; without it the frame and caption would be blended the same way.
  cairo_set_operator(cr, CAIRO_OPERATOR_HSL_COLOR);
  cairo_rectangle(cr, px, py, pw, ph);
  setColor(cr, hex("#8A6A45"));
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_rectangle(cr, px, py, pw, ph);
  strokeInk(cr, 3);
  text(cr, good ? "▲ 行列のできる不動産屋" : "▼ 詰めかけた住民たち", px + pw / 2, py + ph + 14, {15, true, pal::ink});
  textLines(cr, px, py + ph + 30, pw, H - py - ph - 58, good ? 3 : 4);
  cairo_restore(cr);
}

void drawJishaBackground(cairo_t* cr) {
  const double W = kJishaBgW, H = kJishaBgH, r = 24;
  roundedRect(cr, 14, 18, W - 22, H - 24, r);
  fillOnly(cr, Rgb{0, 0, 0}, 0.25);
  roundedRect(cr, 8, 8, W - 22, H - 24, r);
  fillInk(cr, pal::paper, 4);
  cairo_save(cr);
  roundedRect(cr, 8, 8, W - 22, H - 24, r);
  cairo_clip(cr);
  // Starting at -H lets the 45 degree lines reach the upper left corner: the first runs from
  // (-960, 960) to (0, 0).
  for (double x = -H; x < W; x += 40) {  // soft diagonal stripes
    cairo_move_to(cr, x, H);
    cairo_line_to(cr, x + H, 0);
  }
  setColor(cr, pal::wall, 0.8);
  cairo_set_line_width(cr, 14);
  cairo_stroke(cr);
  vGradientRect(cr, 0, 0, W, 150, pal::wood, darker(pal::wood, 0.1));
  cairo_rectangle(cr, 0, 150, W, 8);
  fillOnly(cr, pal::woodDark);
  for (double x = 30; x < W; x += 34) {
    cairo_arc(cr, x, 140, 3, 0, 2 * M_PI);
    fillOnly(cr, pal::gold);
  }
  cairo_restore(cr);
  // The frame in which the apps appear.
  roundedRect(cr, 64, 262, 512, 440, 18);
  fillInk(cr, Rgb{1, 1, 1}, 4);
  roundedRect(cr, 72, 270, 496, 424, 12);
  setColor(cr, pal::gold);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // The first entry spells out the array type, which the bare lists after it take over. Each holds
  // a centre and an outer radius; the inner radius is 0.45 of it, and starting at -M_PI / 2 puts
  // one point straight up.
  for (auto [x, y, s] : {std::array<double, 3>{60, 220, 12}, {584, 232, 9}, {70, 760, 9}, {570, 770, 13}}) {
    cairo_new_path(cr);
    for (int i = 0; i < 10; ++i) {
      double a = -M_PI / 2 + i * M_PI / 5, rr = i % 2 ? s * 0.45 : s;
      cairo_line_to(cr, x + rr * std::cos(a), y + rr * std::sin(a));
    }
    cairo_close_path(cr);
    fillInk(cr, pal::gold, 2.5);
  }
  roundedRect(cr, 200, 800, 240, 26, 13);
  fillOnly(cr, pal::wall);
  text(cr, "タップしてチェック！", 320, 813, {18, true, pal::woodDark});
}

void drawJishaClose(cairo_t* cr) {
  const double c = kJishaCloseSize / 2.0, r = 38;
  cairo_arc(cr, c, c + 3, r, 0, 2 * M_PI);  // the darker bottom edge
  fillInk(cr, darker(pal::red, 0.35), 4);
  cairo_arc(cr, c, c - 2, r, 0, 2 * M_PI);
  fillInk(cr, pal::red, 4);
  cairo_arc(cr, c - 10, c - 14, 12, M_PI, 1.5 * M_PI);
  strokeInk(cr, 5, lighter(pal::red, 0.45));
  // The cross is stroked twice, 16 wide in ink and then 9 wide in white, which leaves a rim of 3.5
  // on each side. Its middle is at c - 2, the centre of the upper disc.
  for (double w : {16.0, 9.0}) {
    cairo_move_to(cr, c - 15, c - 17);
    cairo_line_to(cr, c + 15, c + 13);
    cairo_move_to(cr, c + 15, c - 17);
    cairo_line_to(cr, c - 15, c + 13);
    strokeInk(cr, w, w > 10 ? pal::ink : Rgb{1, 1, 1});
  }
}

void drawJishaTitle(cairo_t* cr) {
  const double W = kJishaTitleW, H = kJishaTitleH;
  roundedRect(cr, 6, 12, W - 10, H - 16, 24);
  fillOnly(cr, Rgb{0, 0, 0}, 0.25);
  roundedRect(cr, 4, 10, W - 10, H - 18, 24);
  fillInk(cr, pal::woodDark, 4);
  // The light plate covers the dark one except for 6 units at the bottom, which read as its
  // thickness. It spans y = 4 to 86, hence the title's centre at H / 2 - 5 = 45.
  roundedRect(cr, 4, 4, W - 10, H - 18, 24);
  fillInk(cr, pal::wood, 4);
  roundedRect(cr, 14, 12, W - 30, H - 34, 16);
  setColor(cr, pal::gold);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  text(cr, "おすすめアプリ", W / 2, H / 2 - 5, {42, true, pal::white, Align::Center, 3, pal::ink});
}

}  // namespace artgen
