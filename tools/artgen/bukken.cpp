/*
 * Turns the property master table into picture cards, one for each property of each area.
 * loadProperties fills in defaults, overlays the master rows and picks a picture kind; drawBukken
 * then looks up the painter for that kind and runs it between the background and the card's
 * finish. Painters share a Ctx holding the cairo context, the property, its area, one dice and a
 * scale. They work in card coordinates with y growing downward and paint back to front, so the
 * order of calls decides what covers what.
 */
#include "bukken.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "scenery.h"

namespace artgen {

// Splits on line breaks and commas, without support for quotes. Empty cells are dropped, so the
// column numbers used later count the filled cells: "1,,2" gives two cells, with "2" in position
// 1. Lines with nothing in them disappear.
std::vector<std::vector<std::string>> masterRows(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    // getline leaves the carriage return of Windows line ends in place, and it would otherwise
    // stick to the last cell.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> cells;
    std::istringstream cellStream(line);
    std::string cell;
    while (std::getline(cellStream, cell, ',')) {
      if (!cell.empty()) cells.push_back(cell);
    }
    if (!cells.empty()) rows.push_back(cells);
  }
  return rows;
}

namespace {

const char* const kGenres[] = {"住居", "施設", "土地"};

// Stands in when the master table has no usable row: index 5 gives rarity 3, index 10 gives 6. The
// clamp keeps the array access in range for other indices.
int defaultRarity(int index) {
  static const int r[] = {1, 1, 2, 2, 3, 4, 4, 5, 5, 6};
  return r[std::clamp(index, 1, 10) - 1];
}

// Accepts a number only if it uses up the entire text, so "12a" fails. Empty and overflowing text
// make stoi throw, which becomes false as well. On failure out may already be changed, so callers
// must test the result first.
bool toInt(const std::string& s, int& out) {
  try {
    size_t used = 0;
    out = std::stoi(s, &used);
    return used == s.size();
  } catch (const std::exception&) {
    return false;
  }
}

// The first entry of the recipe that fits wins, so narrower words have to stand before broader
// ones in the JSON. If no word occurs in the name, the genre and rarity choose the kind: rarity 1
// reads element 0. Each genre therefore needs an element for each rarity in use, or at() throws.
std::string pickKind(const nlohmann::json& recipe, const Property& p) {
  for (const auto& k : recipe.at("kinds")) {
    if (k.contains("genre") && k.at("genre") != p.genre) continue;  // towers stand in two genres
    for (const auto& w : k.at("words")) {
      if (p.name.find(w.get<std::string>()) != std::string::npos) return k.at("kind");
    }
  }
  return recipe.at("byGenre").at(p.genre).at(p.rarity - 1);
}

}  // namespace

std::vector<Property> loadProperties(const std::string& masterPath, const std::string& kindsJsonPath) {
  // The ordered map does two jobs: it finds a property by area and index, and it hands the results
  // back sorted by area, then index.
  std::map<std::pair<int, int>, Property> byKey;
  for (int a = 1; a <= kAreaCount; ++a) {
    for (int i = 1; i <= kBukkenPerArea; ++i) {
      // Each slot is filled in advance, so the result is complete even without a master file.
      // Genres rotate with the index: 1 is 住居, 2 is 施設, 3 is 土地, 4 is 住居 again.
      byKey[{a, i}] = Property{a, i, defaultRarity(i), kGenres[(i - 1) % 3], "", ""};
    }
  }
  std::ifstream master(masterPath);
  if (master) {
    std::stringstream text;
    text << master.rdbuf();
    for (const auto& cells : masterRows(text.str())) {
      int area = 0, rarity = 0, index = 0;
      // Column headings and damaged rows fail here and are passed over, which leaves the defaults
      // for that property.
      if (cells.size() < 10 || !toInt(cells[0], area) || !toInt(cells[2], rarity) || !toInt(cells[6], index))
        continue;
      // find() rather than [] keeps a row with an unknown area or index from adding an extra
      // property.
      auto it = byKey.find({area, index});
      if (it == byKey.end() || rarity < 1 || rarity > 6) continue;
      const std::string& genre = cells[9];
      if (std::find(std::begin(kGenres), std::end(kGenres), genre) == std::end(kGenres)) continue;
      // Nothing is written until the whole row has passed, so a property never mixes master values
      // with a rejected row. If two rows name the same property, the later one wins.
      it->second.rarity = rarity;
      it->second.genre = genre;
      it->second.name = cells[3];
    }
  }
  std::ifstream kinds(kindsJsonPath);
  // Unlike the master table, the recipe is required: without it no property could get a kind.
  if (!kinds) throw std::runtime_error("cannot read " + kindsJsonPath);
  nlohmann::json recipe;
  kinds >> recipe;
  std::vector<Property> out;
  for (auto& [key, p] : byKey) {
    p.kind = pickKind(recipe, p);
    out.push_back(p);
  }
  return out;
}

namespace {

constexpr double kGround = 150;  // the base line the property stands on
const Rgb kGlass{0.66, 0.84, 0.93};

// The state handed from painter to painter for one card. The property and area are held by
// reference and must outlive it. Draws from the dice are shared, so an extra draw in one helper
// can change the random details painted after it.
struct Ctx {
  cairo_t* cr;
  const Property& p;
  const AreaTheme& a;
  Dice dice;
  double g;  // grows with rarity
  // Ten of each, so the ten properties of an area never share a wall or a
  // roof colour, and the area shifts them so its neighbours differ too.
  Rgb wallColor() {
    static const char* walls[] = {"#F6E7CF", "#E9D3B4", "#F3F0E8", "#DCE6EE", "#F2DCCB",
                                  "#E6E0F0", "#E2EBD6", "#F5E3B8", "#D9D2C5", "#EFD5D8"};
    // Area 1, index 1 takes entry 3, and area 2, index 1 takes entry 6. Ten consecutive indices
    // cover the ten entries once each.
    return hex(walls[(p.index - 1 + p.area * 3) % 10]);
  }
  Rgb roofColor() {
    static const char* roofs[] = {"#C0694E", "#4F5B6B", "#3E5A78", "#7A4B22", "#5E8C5A",
                                  "#8A4A6A", "#B08A3E", "#6B8FA8", "#9C5B3B", "#46705F"};
    // Stepping by 3 through ten colours still visits each once, because 3 and 10 share no factor;
    // a step of 2 or 5 would repeat colours within an area.
    return hex(roofs[(p.index * 3 + p.area * 7) % 10]);
  }
};

// Divides the rectangle into equal cells and centres a pane in each: 20% margin on the left and
// right, 22% above and below. By night roughly half the panes glow yellow; the others get glass of
// slightly varying brightness.
void windows(Ctx& c, double x, double y, double w, double h, int cols, int rows, bool night = false) {
  double cw = w / cols, rh = h / rows;
  for (int j = 0; j < rows; ++j) {
    for (int i = 0; i < cols; ++i) {
      roundedRect(c.cr, x + i * cw + cw * 0.2, y + j * rh + rh * 0.22, cw * 0.6, rh * 0.56, 1.5);
      Rgb glass = night && c.dice.next() < 0.5 ? hex("#FFE9A6") : mix(kGlass, Rgb{1, 1, 1}, c.dice.range(0, 0.3));
      fillInk(c.cr, glass, 1.6);
    }
  }
}

// Doors hang from the base line: with cx 120, w 16 and h 26 the door covers x 112 to 128 and y 124
// to 150, and the knob sits at (124, 137).
void door(Ctx& c, double cx, double w, double h, Rgb col) {
  roundedRect(c.cr, cx - w / 2, kGround - h, w, h, 2);
  fillInk(c.cr, col, 2);
  cairo_arc(c.cr, cx + w * 0.25, kGround - h / 2, 1.5, 0, 2 * M_PI);
  fillOnly(c.cr, pal::gold);
}

// y is the eaves line and the ridge lies rise above it. Callers often pass a y slightly below the
// top of the wall, so the roof overlaps it and no gap shows.
void gable(Ctx& c, double cx, double y, double half, double rise, Rgb col) {
  cairo_new_path(c.cr);
  cairo_move_to(c.cr, cx - half, y);
  cairo_line_to(c.cr, cx, y - rise);
  cairo_line_to(c.cr, cx + half, y);
  cairo_close_path(c.cr);
  fillInk(c.cr, col, 2.5);
}

void body(Ctx& c, double cx, double w, double h, Rgb col, double radius = 2) {
  roundedRect(c.cr, cx - w / 2, kGround - h, w, h, radius);
  fillInk(c.cr, col, 2.5);
}

// Places half-round bushes every 16 units, with both ends allowed: a span of 14 gives one bush, a
// span of 38 gives three. From rarity 4 they carry flowers.
void bushes(Ctx& c, double x0, double x1) {
  for (double x = x0; x <= x1; x += 16) {
    cairo_arc(c.cr, x, kGround - 4, 8, M_PI, 2 * M_PI);
    cairo_close_path(c.cr);
    fillInk(c.cr, hex("#5BA86B"), 2);
    if (c.p.rarity >= 4) {
      cairo_arc(c.cr, x + 2, kGround - 8, 2, 0, 2 * M_PI);
      fillOnly(c.cr, c.dice.next() < 0.5 ? hex("#FF8FA8") : hex("#FFE066"));
    }
  }
}

void sign(Ctx& c, double cx, double y, const std::string& s, Rgb bg, Rgb fg, double size = 13) {
  double w = 12;
  // The board is sized before the text is drawn, from an estimate over the UTF-8 bytes. Bytes from
  // 0x80 to 0xDF add nothing, so a three-byte character counts once. "HOTEL" at size 12 gives 12 +
  // 5 * 7.44 = 49.2.
  for (unsigned char ch : s) {  // wide glyphs start with a lead byte of 0xE0 or more
    if (ch < 0x80) w += size * 0.62;
    else if (ch >= 0xE0) w += size;
  }
  roundedRect(c.cr, cx - w / 2, y - size * 0.8, w, size * 1.6, 4);
  fillInk(c.cr, bg, 2);
  text(c.cr, s, cx, y, {size, true, fg});
}

void stripedAwning(Ctx& c, double x0, double x1, double y, double h, Rgb col) {
  // The stripe count is rounded down and the width then stretched to fit: 100 units give 7 stripes
  // of about 14.3. The minimum of three keeps narrow awnings striped.
  int n = std::max(3, static_cast<int>((x1 - x0) / 14));
  double sw = (x1 - x0) / n;
  for (int i = 0; i < n; ++i) {
    cairo_new_path(c.cr);
    cairo_move_to(c.cr, x0 + i * sw, y);
    cairo_line_to(c.cr, x0 + (i + 1) * sw, y);
    cairo_line_to(c.cr, x0 + (i + 1) * sw, y + h);
    // With y pointing down, 0 to pi runs from the right corner through the bottom to the left one,
    // which makes the rounded lower edge. Closing the path then adds the left side.
    cairo_arc(c.cr, x0 + (i + 0.5) * sw, y + h, sw / 2, 0, M_PI);
    cairo_close_path(c.cr);
    setColor(c.cr, i % 2 ? Rgb{1, 1, 1} : col);
    // Keeps the path alive so that the same outline can be inked in the next call.
    cairo_fill_preserve(c.cr);
    strokeInk(c.cr, 1.8);
  }
}

// ---------------------------------------------------------------- dwellings

void drawHouse(Ctx& c) {
  // Rarity 2 and above means two storeys, which is also why the window column gets a second row
  // further on.
  double w = 70 * c.g, h = (c.p.rarity >= 2 ? 58 : 36) * c.g, cx = 120;
  if (c.p.rarity >= 3) bushes(c, cx - w / 2 - 22, cx - w / 2 - 6);
  // The chimney is painted before the wall and roof, so that the roof slope hides its foot.
  roundedRect(c.cr, cx + w * 0.18, kGround - h - 36 * c.g, 10, 26, 1);
  fillInk(c.cr, darker(c.roofColor(), 0.2), 2);
  body(c, cx, w, h, c.wallColor());
  gable(c, cx, kGround - h + 2, w / 2 + 10, 34 * c.g, c.roofColor());
  windows(c, cx - w / 2 + 4, kGround - h + 4, w * 0.5, h - 8, 1, c.p.rarity >= 2 ? 2 : 1);
  door(c, cx + w * 0.22, 16, 26, c.a.trim);
  if (c.p.rarity >= 3) {  // a garden fence
    for (double x = cx + w / 2 + 4; x < cx + w / 2 + 40; x += 8) {
      roundedRect(c.cr, x, kGround - 16, 5, 16, 1.5);
      fillInk(c.cr, Rgb{1, 1, 1}, 1.5);
    }
  }
}

void drawRowhouse(Ctx& c) {
  double w = 150 * c.g, h = 34 * c.g, cx = 120;
  body(c, cx, w, h, c.wallColor());
  trapezoid(c.cr, cx, kGround - h + 3, w / 2 + 8, kGround - h - 22, w / 2 - 10);
  fillInk(c.cr, hex("#4F5B6B"), 2.5);
  for (int i = 0; i < 3; ++i) {
    // Puts the three homes a third of the width apart, centred on cx: offsets -w/3, 0 and w/3.
    // Door and window are placed from that centre, so each home looks alike.
    double dx = cx - w / 3 + i * w / 3;
    door(c, dx - 6, 18, 24, c.a.trim);
    roundedRect(c.cr, dx + 7, kGround - 24, 14, 12, 1);
    fillInk(c.cr, kGlass, 1.5);
    cairo_move_to(c.cr, dx + 14, kGround - 24);
    cairo_line_to(c.cr, dx + 14, kGround - 12);
    strokeInk(c.cr, 1.2);
  }
}

void drawApartment(Ctx& c) {
  // The comparison adds 1 when true: two floors up to rarity 2, three from rarity 3.
  int floors = 2 + (c.p.rarity >= 3);
  double fh = 26 * c.g, w = 100 * c.g, cx = 112;
  body(c, cx, w, fh * floors + 6, c.wallColor());
  for (int f = 0; f < floors; ++f) {
    double y = kGround - (f + 1) * fh;
    windows(c, cx - w / 2 + 4, y + 2, w - 8, fh - 8, 4, 1);
    cairo_rectangle(c.cr, cx - w / 2 - 2, y + fh - 7, w + 4, 4);  // open corridor rail
    fillInk(c.cr, darker(c.wallColor(), 0.25), 1.5);
  }
  // The flights are gathered into one path and stroked once after the loop, so they share one
  // colour and line width.
  for (int f = 0; f < floors; ++f) {  // outside stairs
    cairo_move_to(c.cr, cx + w / 2, kGround - f * fh);
    cairo_line_to(c.cr, cx + w / 2 + 18, kGround - (f + 1) * fh + 4);
  }
  strokeInk(c.cr, 3, c.a.trim);
  cairo_rectangle(c.cr, cx - w / 2 - 4, kGround - fh * floors - 10, w + 8, 6);
  fillInk(c.cr, c.roofColor(), 2);
}

void drawCondo(Ctx& c) {
  int floors = 3 + c.p.rarity;
  // Caps the stack of floors at 118 units so that it fits the card. Rarity 4 has 7 floors of 16;
  // rarity 5 has 8, each squeezed to 14.75.
  double fh = std::min(16.0, 118.0 / floors), w = 86 * c.g, cx = 120;
  body(c, cx, w, fh * floors + 8, c.wallColor());
  for (int f = 0; f < floors; ++f) {
    double y = kGround - 8 - (f + 1) * fh;
    windows(c, cx - w / 2 + 3, y, w - 6, fh, 4, 1);
    cairo_rectangle(c.cr, cx - w / 2 + 3, y + fh - 4, w - 6, 3);  // balconies
    fillOnly(c.cr, Rgb{1, 1, 1}, 0.9);
  }
  door(c, cx, 18, 12, kGlass);
  bushes(c, cx - w / 2 - 18, cx - w / 2 - 4);
  bushes(c, cx + w / 2 + 6, cx + w / 2 + 20);
}

void drawMansion(Ctx& c) {
  double w = 150 * c.g, h = 48 * c.g, cx = 120;
  Rgb wall = hex("#FBF6EE");
  body(c, cx, w, h, wall);
  trapezoid(c.cr, cx, kGround - h + 2, w / 2 + 6, kGround - h - 16, w / 2 - 12);
  fillInk(c.cr, c.roofColor(), 2.5);
  // The centre block comes after the wings and their roof, because it stands in front and must
  // cover the middle of both. It is 22 units taller, which lifts its gable above the wing roof.
  body(c, cx, 46 * c.g, h + 22, wall);
  gable(c, cx, kGround - h - 20, 30 * c.g, 22, c.roofColor());
  for (double x = cx - 18 * c.g; x <= cx + 18 * c.g; x += 12 * c.g) {  // columns
    roundedRect(c.cr, x - 2.5, kGround - h - 8, 5, h + 6, 2);
    fillInk(c.cr, Rgb{1, 1, 1}, 1.5);
  }
  windows(c, cx - w / 2 + 4, kGround - h + 6, w / 2 - 32 * c.g, h - 12, 2, 2);
  windows(c, cx + 26 * c.g, kGround - h + 6, w / 2 - 30 * c.g, h - 12, 2, 2);
  door(c, cx, 14, 22, c.a.trim);
  cairo_rectangle(c.cr, cx - w / 2, kGround - h - 2, w, 3);
  fillOnly(c.cr, pal::gold);
  bushes(c, cx - w / 2 - 8, cx - w / 2 + 30);
  bushes(c, cx + w / 2 - 30, cx + w / 2 + 8);
  // The name alone decides on the pool, which lies below the base line, in front of the house.
  if (c.p.name.find("プール") != std::string::npos) {
    ellipse(c.cr, cx, kGround + 14, 40, 7);
    fillInk(c.cr, hex("#6FD0F0"), 2);
  }
}

void drawTower(Ctx& c) {
  // Only the width follows the scale. The height depends on rarity directly: at 5 it is 120, and
  // crown and mast add 30, which brings the tip to y 0, the card's upper edge.
  double w = 56 * c.g, h = 100 + c.p.rarity * 4, cx = 120;
  // The glass takes a tint of the property's own roof colour, the crown the colour itself.
  body(c, cx, w, h, mix(hex("#9FC3DA"), c.roofColor(), 0.35));
  for (double x = cx - w / 2 + 6; x < cx + w / 2 - 4; x += 9) {
    cairo_rectangle(c.cr, x, kGround - h + 6, 5, h - 24);
    fillOnly(c.cr, mix(kGlass, Rgb{1, 1, 1}, c.dice.range(0, 0.4)));
  }
  cairo_move_to(c.cr, cx - w / 2 + 8, kGround - 30);
  cairo_line_to(c.cr, cx - w / 2 + 30, kGround - h + 10);
  setColor(c.cr, Rgb{1, 1, 1}, 0.5);
  cairo_set_line_width(c.cr, 6);
  cairo_stroke(c.cr);
  trapezoid(c.cr, cx, kGround - h + 1, w / 2, kGround - h - 12, w / 2 - 10);
  fillInk(c.cr, c.roofColor(), 2.5);
  if (c.p.rarity >= 5) {
    cairo_move_to(c.cr, cx, kGround - h - 12);
    cairo_line_to(c.cr, cx, kGround - h - 30);
    strokeInk(c.cr, 3, pal::gold);
  }
  door(c, cx, 16, 14, kGlass);
  for (int s : {-1, 1}) {  // lower neighbours for scale
    // A neighbour is 36 wide, so this offset leaves a gap of 8 beside the tower. Its height is at
    // least 40, enough for the window block that starts 38 above the ground.
    double nx = cx + s * (w / 2 + 26);
    body(c, nx, 36, 40 + c.dice.range(0, 20), mix(hex("#C9D3DC"), c.wallColor(), 0.6));
    windows(c, nx - 16, kGround - 38, 32, 30, 2, 3);
  }
}

// ---------------------------------------------------------------- facilities

std::string shopSignFor(const std::string& name) {
  static const std::pair<const char*, const char*> words[] = {
      {"コロッケ", "コロッケ"}, {"喫茶", "喫茶"}, {"呉服", "呉服"},    {"本", "古書"},  {"定食", "定食"},
      {"干物", "干物"},         {"仲卸", "鮮魚"}, {"まんじゅう", "名物"}, {"パン", "パン"}, {"海の家", "海の家"},
      {"サーフ", "SURF"},       {"飲み", "酒場"}, {"スナック", "スナック"}, {"そば", "そば"}, {"サロン", "サロン"}};
  // The first matching word wins, so the order of the table matters: a name with both 本 and 定食
  // gets the sign 古書.
  for (const auto& [w, s] : words) {
    if (name.find(w) != std::string::npos) return s;
  }
  return "商店";
}

void drawShop(Ctx& c) {
  // The front is stacked from the top at fixed offsets: sign, awning, then window and door in what
  // is left. At rarity 1 the height is about 47, leaving 11 for the door and 7 for the window, so
  // a smaller scale would soon use up the room.
  double w = 90 * c.g, h = 54 * c.g, cx = 120;
  body(c, cx, w, h, c.wallColor());
  cairo_rectangle(c.cr, cx - w / 2 - 3, kGround - h - 6, w + 6, 8);
  fillInk(c.cr, c.roofColor(), 2);
  sign(c, cx, kGround - h + 9, shopSignFor(c.p.name), pal::paper, darker(c.a.accent, 0.3), 12);
  stripedAwning(c, cx - w / 2 - 4, cx + w / 2 + 4, kGround - h + 20, 9, c.a.accent);
  roundedRect(c.cr, cx - w / 2 + 6, kGround - h + 38, w * 0.45, h - 40, 2);
  fillInk(c.cr, kGlass, 2);
  door(c, cx + w * 0.25, 18, h - 36, c.a.trim);
  if (c.p.rarity >= 2) bushes(c, cx + w / 2 + 8, cx + w / 2 + 24);
}

void drawClinic(Ctx& c) {
  double w = 100 * c.g, h = 60 * c.g, cx = 120;
  body(c, cx, w, h, Rgb{1, 1, 1});
  windows(c, cx - w / 2 + 4, kGround - h + 20, w - 8, h - 46, 4, 1);
  roundedRect(c.cr, cx - 14, kGround - h + 2, 28, 16, 3);
  fillInk(c.cr, Rgb{1, 1, 1}, 2);
  // Two bars in one path, filled together, form the cross. Both are centred 10 below the roof
  // line, like the panel behind them.
  cairo_rectangle(c.cr, cx - 3, kGround - h + 4, 6, 12);
  cairo_rectangle(c.cr, cx - 8, kGround - h + 7, 16, 6);
  fillOnly(c.cr, pal::green);
  door(c, cx, 24, 22, kGlass);
}

void drawBathhouse(Ctx& c) {
  double w = 120 * c.g, h = 46 * c.g, cx = 115;
  // The shaft ends 2 units below the top of the wall, and the wall and gable painted afterwards
  // cover its foot.
  roundedRect(c.cr, cx + w / 2 - 4, kGround - h - 70, 12, 72, 2);  // the chimney
  fillInk(c.cr, hex("#B9B4AE"), 2);
  body(c, cx, w, h, c.wallColor());
  cairo_new_path(c.cr);  // the curved gable over the entrance
  cairo_move_to(c.cr, cx - w / 2 - 8, kGround - h + 4);
  cairo_curve_to(c.cr, cx - w / 4, kGround - h - 4, cx - 16, kGround - h - 34, cx, kGround - h - 36);
  cairo_curve_to(c.cr, cx + 16, kGround - h - 34, cx + w / 4, kGround - h - 4, cx + w / 2 + 8, kGround - h + 4);
  cairo_close_path(c.cr);
  fillInk(c.cr, hex("#4F5B6B"), 2.5);
  roundedRect(c.cr, cx - 24, kGround - 30, 48, 30, 2);  // noren curtain
  fillInk(c.cr, c.a.accent, 2);
  text(c.cr, "ゆ", cx, kGround - 16, {16, true, Rgb{1, 1, 1}});
  text(c.cr, "♨", cx - w / 2 + 16, kGround - h + 16, {18, true, pal::red});
  cairo_move_to(c.cr, cx + w / 2 + 2, kGround - h - 74);
  cairo_curve_to(c.cr, cx + w / 2 - 10, kGround - h - 90, cx + w / 2 + 20, kGround - h - 96, cx + w / 2, kGround - h - 112);
  // The smoke is a wide, partly transparent line, so the sky shows through it.
  setColor(c.cr, Rgb{1, 1, 1}, 0.8);
  cairo_set_line_width(c.cr, 6);
  cairo_stroke(c.cr);
}

void drawRyokan(Ctx& c) {
  // Rarity 4 and above adds a third storey. Each storey is 34 narrower than the one below and is
  // painted from the ground up.
  int tiers = c.p.rarity >= 4 ? 3 : 2;
  double cx = 120, y = kGround, w = 150 * c.g;
  for (int t = 0; t < tiers; ++t) {
    double tw = w - t * 34, th = 26;
    roundedRect(c.cr, cx - tw / 2 + 8, y - th, tw - 16, th, 1);
    fillInk(c.cr, hex("#F3E6CC"), 2);
    windows(c, cx - tw / 2 + 12, y - th + 2, tw - 24, th - 4, std::max(2, static_cast<int>(tw / 22)), 1);
    trapezoid(c.cr, cx, y - th + 2, tw / 2 + 6, y - th - 12, tw / 2 - 14);
    fillInk(c.cr, hex("#4A4238"), 2.5);
    // Moves up by the wall and the visible roof, 38 in all, so the next storey stands exactly on
    // the flat top of this roof.
    y -= th + 12;
  }
  sign(c, cx, kGround - 10, c.p.name.find("離れ") != std::string::npos ? "離れ" : "旅館", c.a.accent,
       Rgb{1, 1, 1}, 11);
  text(c.cr, "♨", cx + w / 2 - 6, kGround - 44, {18, true, pal::red});
}

void drawHotel(Ctx& c) {
  int floors = 3 + c.p.rarity;
  // The guest floors share at most 110 units: 7 floors keep 15 each, while 9 floors get about
  // 12.2. Another 20 below them form the lobby, and the sign above the roof still fits on the
  // card.
  double fh = std::min(15.0, 110.0 / floors), w = 96 * c.g, cx = 120;
  body(c, cx, w, fh * floors + 20, Rgb{1, 1, 1}, 4);
  windows(c, cx - w / 2 + 4, kGround - 20 - fh * floors, w - 8, fh * floors, 6, floors);
  cairo_rectangle(c.cr, cx - w / 2, kGround - 20, w, 4);
  fillOnly(c.cr, c.a.accent);
  door(c, cx, 26, 16, kGlass);
  sign(c, cx, kGround - 28 - fh * floors, "HOTEL", c.a.accent, Rgb{1, 1, 1}, 12);
  if (c.a.view == "beach" || c.a.view == "sea") palm(c.cr, cx + w / 2 + 14, kGround, 1.0, 2);
}

void drawBuildingKind(Ctx& c) {
  int floors = 2 + c.p.rarity;
  double fh = std::min(18.0, 110.0 / floors), w = 84 * c.g, cx = 120;
  // The night view changes three things together: a dark wall, lit windows and the neon sign.
  const bool night = c.a.view == "night";
  body(c, cx, w, fh * floors + 16, night ? hex("#6A5C78") : c.wallColor());
  windows(c, cx - w / 2 + 4, kGround - 16 - fh * floors, w - 8, fh * floors, 4, floors, night);
  cairo_rectangle(c.cr, cx - w / 2 - 2, kGround - 18 - fh * floors, w + 4, 5);
  fillInk(c.cr, c.roofColor(), 1.5);
  door(c, cx, 22, 14, kGlass);
  if (night) {  // a vertical neon sign
    roundedRect(c.cr, cx + w / 2 - 2, kGround - fh * floors, 14, fh * floors * 0.6, 3);
    fillInk(c.cr, hex("#2B2033"), 2);
    for (int i = 0; i < 4; ++i) {
      cairo_arc(c.cr, cx + w / 2 + 5, kGround - fh * floors + 8 + i * 10, 3, 0, 2 * M_PI);
      fillOnly(c.cr, i % 2 ? hex("#FF6FB5") : hex("#6FE3FF"));
    }
  }
}

void drawWarehouse(Ctx& c) {
  double w = 140 * c.g, h = 44 * c.g, cx = 120;
  body(c, cx, w, h, hex("#C9D3DC"));
  cairo_new_path(c.cr);
  // The roof's control points lie 28 above the wall top, but a cubic curve reaches three quarters
  // of the way to them, so the arch stays lower than the numbers suggest.
  cairo_move_to(c.cr, cx - w / 2 - 4, kGround - h + 2);
  cairo_curve_to(c.cr, cx - w / 3, kGround - h - 28, cx + w / 3, kGround - h - 28, cx + w / 2 + 4, kGround - h + 2);
  cairo_close_path(c.cr);
  fillInk(c.cr, c.roofColor(), 2.5);
  for (double x : {cx - w / 4, cx + w / 4}) {
    roundedRect(c.cr, x - 18, kGround - 32, 36, 32, 2);
    fillInk(c.cr, hex("#8C9BAB"), 2);
    // Each shutter gets five slats, 6 units apart, collected in one path and stroked after the
    // loop.
    for (double y = kGround - 28; y < kGround; y += 6) {
      cairo_move_to(c.cr, x - 16, y);
      cairo_line_to(c.cr, x + 16, y);
    }
    strokeInk(c.cr, 1, darker(hex("#8C9BAB"), 0.3));
  }
  sign(c, cx, kGround - h + 10, c.p.name.find("射的") != std::string::npos ? "射的" : "倉庫", pal::paper,
       c.a.accent, 11);
}

void drawCourt(Ctx& c) {
  trapezoid(c.cr, 120, kGround + 20, 104, kGround - 24, 72);
  fillInk(c.cr, hex("#4FA56B"), 2.5);
  trapezoid(c.cr, 120, kGround + 12, 86, kGround - 18, 60);
  setColor(c.cr, Rgb{1, 1, 1});
  cairo_set_line_width(c.cr, 2);
  cairo_stroke(c.cr);
  cairo_move_to(c.cr, 46, kGround - 2);
  cairo_line_to(c.cr, 194, kGround - 2);
  strokeInk(c.cr, 3);
  body(c, 120, 70, 30, Rgb{1, 1, 1});
  // The terms add up to kGround - 30, the top edge of the 30-unit hut.
  gable(c, 120, kGround - 28 - 24 + 22, 44, 16, c.a.accent);
}

// ---------------------------------------------------------------- land

void plotSign(Ctx& c, double x) {
  roundedRect(c.cr, x - 2, kGround - 36, 4, 36, 1);
  fillInk(c.cr, pal::woodDark, 1.5);
  roundedRect(c.cr, x - 20, kGround - 50, 40, 22, 3);
  fillInk(c.cr, Rgb{1, 1, 1}, 2);
  text(c.cr, "売地", x, kGround - 39, {13, true, pal::red});
}

void drawPlot(Ctx& c) {
  // The lot widens with rarity: half of it is 68 at rarity 1 and 108 at 6. At 6 the front edge
  // reaches 122 from the centre, so it runs off both sides of the card.
  double half = 60 + c.p.rarity * 8;
  trapezoid(c.cr, 120, kGround + 18, half + 14, kGround - 20, half - 6);
  fillInk(c.cr, c.a.view == "night" || c.a.view == "skyline" ? hex("#BDB5A6") : hex("#A7C77A"), 2.5);
  for (int i = 0; i < 6; ++i) {  // tufts of grass
    double x = 120 + c.dice.range(-half, half) * 0.8, y = kGround + c.dice.range(-14, 12);
    cairo_move_to(c.cr, x - 3, y);
    cairo_line_to(c.cr, x, y - 6);
    cairo_line_to(c.cr, x + 3, y);
    strokeInk(c.cr, 1.5, hex("#4E8F5C"));
  }
  // Stakes and a rope mark the boundary; grand lots fly flags.
  for (int s : {-1, 1}) {
    for (double t : {0.0, 1.0}) {
      // t picks the front or the back corner. The offsets keep the stakes a few units inside the
      // slanted edges of the lot.
      double x = 120 + s * (t ? half + 8 : half - 10), y = t ? kGround + 14 : kGround - 18;
      roundedRect(c.cr, x - 2, y - 14, 4, 14, 1);
      fillInk(c.cr, Rgb{1, 1, 1}, 1.2);
      if (c.p.rarity >= 4) {
        cairo_new_path(c.cr);
        cairo_move_to(c.cr, x + 2, y - 14);
        cairo_line_to(c.cr, x + 14, y - 10);
        cairo_line_to(c.cr, x + 2, y - 6);
        fillInk(c.cr, c.p.rarity >= 5 ? pal::gold : c.a.accent, 1.2);
      }
    }
  }
  if (c.p.rarity >= 5) {  // whole blocks: the buildings standing on the lot
    for (int i = 0; i < 4; ++i) {
      double x = 70 + i * 34, h = c.dice.range(26, 50);
      roundedRect(c.cr, x - 13, kGround - 22 - h, 26, h, 2);
      fillInk(c.cr, mix(c.wallColor(), c.a.accent, 0.15 * i), 2);
      // A block 26 high gets one row of windows, one of 50 gets three; the minimum covers anything
      // lower.
      windows(c, x - 11, kGround - 20 - h, 22, h - 6, 2, std::max(1, static_cast<int>(h / 14)));
    }
  }
  // With blocks on the lot the post moves to 196, clear of the last one, which ends at x 185.
  plotSign(c, c.p.rarity >= 5 ? 196 : 150);
}

void drawParking(Ctx& c) {
  trapezoid(c.cr, 120, kGround + 18, 110, kGround - 22, 86);
  fillInk(c.cr, hex("#7A7F88"), 2.5);
  for (int i = -3; i <= 3; ++i) {
    cairo_move_to(c.cr, 120 + i * 22, kGround - 20);
    // Lines are 22 apart at the back and 28 at the front, so they spread with the perspective of
    // the lot.
    cairo_line_to(c.cr, 120 + i * 28, kGround + 16);
  }
  strokeInk(c.cr, 2, Rgb{1, 1, 1});
  roundedRect(c.cr, 190, kGround - 64, 4, 50, 1);
  fillInk(c.cr, Rgb{0.6, 0.6, 0.65}, 1.5);
  roundedRect(c.cr, 178, kGround - 86, 28, 28, 5);
  fillInk(c.cr, hex("#3F7CC4"), 2);
  text(c.cr, "P", 192, kGround - 72, {20, true, Rgb{1, 1, 1}});
  roundedRect(c.cr, 84, kGround - 12, 34, 16, 6);  // one parked car
  fillInk(c.cr, c.a.accent, 2);
  roundedRect(c.cr, 90, kGround - 20, 22, 10, 4);
  fillInk(c.cr, kGlass, 1.5);
}

void drawField(Ctx& c) {
  trapezoid(c.cr, 120, kGround + 20, 112, kGround - 26, 84);
  fillInk(c.cr, hex("#9C6B43"), 2.5);
  for (int i = 0; i < 5; ++i) {
    double y = kGround - 20 + i * 9;
    double half = 80 + i * 6;
    // The spacing stays at 12 while rows get wider towards the viewer, so the back row has 13
    // plants and the front row 17.
    for (double x = 120 - half + 8; x < 120 + half - 6; x += 12) {
      ellipse(c.cr, x, y, 5, 3.4);
      fillInk(c.cr, hex("#6CB86A"), 1.2);
    }
  }
  // A scarecrow keeps watch.
  cairo_move_to(c.cr, 196, kGround - 4);
  cairo_line_to(c.cr, 196, kGround - 46);
  cairo_move_to(c.cr, 182, kGround - 34);
  cairo_line_to(c.cr, 210, kGround - 34);
  strokeInk(c.cr, 3, pal::woodDark);
  cairo_arc(c.cr, 196, kGround - 50, 7, 0, 2 * M_PI);
  fillInk(c.cr, pal::paper, 2);
  ellipse(c.cr, 196, kGround - 56, 12, 3.5);
  fillInk(c.cr, hex("#E8C25A"), 1.5);
}

void drawForest(Ctx& c) {
  cairo_new_path(c.cr);
  cairo_move_to(c.cr, 0, kGround + 10);
  cairo_curve_to(c.cr, 50, kGround - 70 - c.p.rarity * 4, 150, kGround - 90 - c.p.rarity * 4, 240, kGround);
  cairo_line_to(c.cr, 240, 180);
  cairo_line_to(c.cr, 0, 180);
  fillInk(c.cr, hex("#7FAE6E"), 2.5);
  for (int i = 0; i < 10; ++i) {
    double x = 18 + i * 22 + c.dice.range(-5, 5);
    // The sine follows the hill: trees near the edges stand low and those near x 120 stand
    // highest, rising 63 units at rarity 1. x stays between 13 and 221, so the sine is never
    // negative.
    double y = kGround + 8 - std::sin((x / 240) * M_PI) * (60 + c.p.rarity * 3);
    tree(c.cr, x, y + 20, 0.9 + c.dice.range(0, 0.3), mix(hex("#3E8C4F"), hex("#5BA86B"), c.dice.next()), 1.5);
  }
  if (c.a.view == "mountain") text(c.cr, "♨", 196, kGround + 8, {22, true, pal::red});
  plotSign(c, 40);
}

void drawBeach(Ctx& c) {
  cairo_new_path(c.cr);
  cairo_move_to(c.cr, 0, kGround - 16);
  cairo_curve_to(c.cr, 80, kGround - 30, 160, kGround - 6, 240, kGround - 22);
  cairo_line_to(c.cr, 240, 180);
  cairo_line_to(c.cr, 0, 180);
  fillInk(c.cr, hex("#F3DDA8"), 2.5);
  cairo_move_to(c.cr, 150, kGround + 10);  // a parasol
  cairo_line_to(c.cr, 140, kGround - 40);
  strokeInk(c.cr, 2.5);
  cairo_new_path(c.cr);
  // Slightly less than the upper half circle; closing the path draws the straight lower edge of
  // the parasol.
  cairo_arc(c.cr, 140, kGround - 38, 26, M_PI * 1.05, M_PI * 1.95);
  cairo_close_path(c.cr);
  fillInk(c.cr, c.a.accent, 2.5);
  ellipse(c.cr, 100, kGround + 8, 22, 6);
  fillInk(c.cr, Rgb{1, 1, 1}, 2);
  palm(c.cr, 40, kGround + 4, 1.2, 2);
  plotSign(c, 200);
}

void drawIsland(Ctx& c) {
  cairo_rectangle(c.cr, 0, 100, 240, 80);
  fillOnly(c.cr, hex("#3A8CC8"));
  // The waves are scattered over the full width and painted first, so that the island covers those
  // that fall beneath it.
  for (int i = 0; i < 7; ++i) {
    double x = c.dice.range(10, 220), y = c.dice.range(110, 172);
    cairo_move_to(c.cr, x, y);
    cairo_curve_to(c.cr, x + 4, y - 3, x + 8, y - 3, x + 12, y);
    strokeInk(c.cr, 1.6, Rgb{1, 1, 1});
  }
  ellipse(c.cr, 120, 140, 84, 20);
  fillInk(c.cr, hex("#F3DDA8"), 2.5);
  cairo_new_path(c.cr);
  cairo_move_to(c.cr, 60, 138);
  cairo_curve_to(c.cr, 80, 100, 150, 96, 180, 138);
  cairo_close_path(c.cr);
  fillInk(c.cr, hex("#6CB86A"), 2.5);
  palm(c.cr, 86, 132, 1.1, 2);
  palm(c.cr, 150, 134, 0.9, 2);
  roundedRect(c.cr, 108, 118, 24, 16, 2);
  fillInk(c.cr, pal::wood, 2);
  gable(c, 120, 120, 16, 12, hex("#D9B779"));
  cairo_move_to(c.cr, 196, 118);  // a flag claims it
  cairo_line_to(c.cr, 196, 92);
  strokeInk(c.cr, 2);
  cairo_new_path(c.cr);
  cairo_move_to(c.cr, 196, 92);
  cairo_line_to(c.cr, 214, 97);
  cairo_line_to(c.cr, 196, 102);
  fillInk(c.cr, pal::gold, 1.5);
  // The sandbank comes after the flag so that it buries the foot of the pole.
  ellipse(c.cr, 200, 120, 14, 4);
  fillInk(c.cr, hex("#F3DDA8"), 2);
}

void drawCape(Ctx& c) {
  cairo_rectangle(c.cr, 0, 112, 240, 70);
  fillOnly(c.cr, hex("#3A8CC8"));
  cairo_new_path(c.cr);
  cairo_move_to(c.cr, 0, 96);
  cairo_curve_to(c.cr, 90, 92, 140, 104, 170, 124);
  cairo_line_to(c.cr, 180, 182);
  cairo_line_to(c.cr, 0, 182);
  fillInk(c.cr, hex("#8FB86A"), 2.5);
  cairo_new_path(c.cr);
  cairo_move_to(c.cr, 160, 120);
  cairo_line_to(c.cr, 180, 182);
  cairo_line_to(c.cr, 140, 182);
  fillOnly(c.cr, hex("#A88B6A"));
  trapezoid(c.cr, 100, 100, 12, 40, 8);
  fillInk(c.cr, Rgb{1, 1, 1}, 2.5);
  for (double y : {56.0, 76.0}) {
    // The bands widen with the tower, from 19.92 at y 56 to 22.32 at y 76, and stick out a little
    // on both sides.
    cairo_rectangle(c.cr, 100 - 9 - (y - 40) * 0.06, y, 18 + (y - 40) * 0.12, 8);
    fillOnly(c.cr, pal::red);
  }
  roundedRect(c.cr, 92, 26, 16, 14, 3);
  fillInk(c.cr, pal::gold, 2);
  gable(c, 100, 27, 11, 9, pal::red);
  for (int s : {-1, 1}) {
    cairo_new_path(c.cr);
    cairo_move_to(c.cr, 100, 33);
    // Both beams start at the middle of the lamp, (100, 33), and s mirrors them to the left and
    // right.
    cairo_line_to(c.cr, 100 + s * 60, 22);
    cairo_line_to(c.cr, 100 + s * 60, 44);
    cairo_close_path(c.cr);
    fillOnly(c.cr, hex("#FFF4B0"), 0.45);
  }
}

void drawMarina(Ctx& c) {
  cairo_rectangle(c.cr, 0, 112, 240, 70);
  fillOnly(c.cr, hex("#3A8CC8"));
  for (int i = 0; i < 3; ++i) {
    double y = 126 + i * 18;
    cairo_rectangle(c.cr, 20, y, 200, 5);
    fillInk(c.cr, pal::wood, 1.5);
  }
  int boats = 2 + c.p.rarity;
  for (int i = 0; i < boats; ++i) {
    // Boats fill four columns, and a second group is shifted by 22 so that it does not hide the
    // first. Rows repeat every three to match the jetties: boat 5 lies at x 108, y 160.
    double x = 36 + (i % 4) * 50 + (i / 4) * 22, y = 124 + (i % 3) * 18;
    cairo_new_path(c.cr);
    cairo_move_to(c.cr, x - 16, y);
    cairo_line_to(c.cr, x + 16, y);
    cairo_line_to(c.cr, x + 11, y + 7);
    cairo_line_to(c.cr, x - 11, y + 7);
    cairo_close_path(c.cr);
    fillInk(c.cr, Rgb{1, 1, 1}, 1.8);
    cairo_move_to(c.cr, x, y);
    cairo_line_to(c.cr, x, y - 22);
    strokeInk(c.cr, 1.6);
    cairo_new_path(c.cr);
    cairo_move_to(c.cr, x + 1, y - 22);
    cairo_line_to(c.cr, x + 12, y - 3);
    cairo_line_to(c.cr, x + 1, y - 3);
    fillInk(c.cr, i % 2 ? c.a.accent : pal::paper, 1.5);
  }
  if (c.p.name.find("フェリー") != std::string::npos || c.p.name.find("埋立") != std::string::npos) {
    body(c, 120, 110, 34 + 28, hex("#F3F0E8"));
    windows(c, 70, kGround - 58, 100, 22, 6, 1);
    // A name with both words passes the outer test once and is labelled as the ferry terminal.
    sign(c, 120, kGround - 24, c.p.name.find("フェリー") != std::string::npos ? "のりば" : "埋立地", c.a.accent,
         Rgb{1, 1, 1}, 11);
  }
}

using Painter = void (*)(Ctx&);
// The keys must equal the kind names produced by pickKind, so a new kind needs an entry here as
// well as in the recipe. The map is built on first use and shared from then on.
const std::map<std::string, Painter>& painters() {
  static const std::map<std::string, Painter> m{
      {"house", drawHouse},         {"rowhouse", drawRowhouse},   {"apartment", drawApartment},
      {"condo", drawCondo},         {"mansion", drawMansion},     {"tower", drawTower},
      {"shop", drawShop},           {"clinic", drawClinic},       {"bathhouse", drawBathhouse},
      {"ryokan", drawRyokan},       {"hotel", drawHotel},         {"building", drawBuildingKind},
      {"warehouse", drawWarehouse}, {"court", drawCourt},         {"plot", drawPlot},
      {"parking", drawParking},     {"field", drawField},         {"forest", drawForest},
      {"beach", drawBeach},         {"island", drawIsland},       {"cape", drawCape},
      {"marina", drawMarina}};
  return m;
}

// The foreground has to suit the scenery behind it; views not named here get grass.
Rgb groundColor(const AreaTheme& a) {
  if (a.view == "beach") return hex("#F3DDA8");
  if (a.view == "night" || a.view == "skyline") return hex("#C9C4BC");
  if (a.view == "sea") return hex("#CFC6B8");
  return hex("#A9CF86");
}

}  // namespace

void drawBukken(cairo_t* cr, const Property& p, const AreaTheme& area) {
  auto it = painters().find(p.kind);
  // Checked before the first stroke, so an unknown kind leaves the drawing surface untouched.
  if (it == painters().end()) throw std::runtime_error("no picture kind " + p.kind);
  const double r = 16;
  beginCard(cr, kBukkenW, kBukkenH, r);
  // Each property of an area photographed at its own hour, so that two of
  // one kind and rarity still read apart at a glance.
  const SkyHour hours[] = {SkyHour::Noon, SkyHour::Sunset, SkyHour::Overcast, SkyHour::Dusk, SkyHour::Morning};
  // The hour repeats every five indices: in area 1, indices 1 and 6 both get Dusk. The seed
  // differs for each property, since the index stays below 100.
  scenery(cr, area.view, 0, 0, kBukkenW, 130, p.area * 100 + p.index, hours[(p.index + p.area * 2) % 5]);
  // The ground starts 12 units above the lower edge of the scenery, which hides the seam.
  cairo_rectangle(cr, 0, 118, kBukkenW, kBukkenH);
  fillOnly(cr, groundColor(area));
  // The scale runs from 0.87 at rarity 1 to 1.22 at rarity 6. Area 2, index 3 seeds the dice with
  // 37; ten indices fit within the step of 17, so no two properties share a seed.
  Ctx c{cr, p, area, Dice(p.area * 17 + p.index), 0.8 + 0.07 * p.rarity};
  // Laid down before the painter runs, so the property stands on its shadow instead of under it.
  softShadow(cr, 120, kGround + 4, 96, 7, 0.25);
  it->second(c);
  if (p.rarity >= 6) {  // the rarest ones sparkle
    for (auto [x, y, s] : {std::array<double, 3>{24, 24, 7}, {212, 36, 5}, {196, 16, 4}}) {
      cairo_new_path(cr);
      for (int i = 0; i < 8; ++i) {
        // Eight points at 45 degree steps, alternating between the full radius and 30% of it, draw
        // a star with four tips.
        double ang = i * M_PI / 4, rr = i % 2 ? s * 0.3 : s;
        cairo_line_to(cr, x + rr * std::cos(ang), y + rr * std::sin(ang));
      }
      cairo_close_path(cr);
      fillInk(cr, pal::gold, 1.2);
    }
  }
  endCard(cr, kBukkenW, kBukkenH, r);
  // The frame goes on after the card is finished, so that nothing painted inside can cover it.
  if (p.rarity >= 5) goldFrame(cr, kBukkenW - 2, kBukkenH - 4, 7, r - 5);
}

}  // namespace artgen
