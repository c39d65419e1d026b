/*
 * Builds the pages, style sheet, banner images and exception list of a fake ad service as strings.
 * The page methods put their markup together with picture() and page(), and the image links carry
 * size and style in the query. banner() draws such an image in memory with cairo and returns the
 * PNG bytes. No state is kept between calls, so equal arguments give equal output.
 */
#include "FakePages.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace fake_service {
namespace {

// Reads a number from 1 to 2000: "0" gives 1 and "5000" gives 2000. A missing key, text without
// leading digits or a value too large for an int gives the fallback, which is not clamped.
int number(const Query& q, const std::string& key, int fallback) {
  auto it = q.find(key);
  if (it == q.end()) return fallback;
  try {
    return std::clamp(std::stoi(it->second), 1, 2000);
  } catch (...) {
    return fallback;
  }
}

// Six hexadecimal digits or the fallback: the page never echoes other text.
std::string colour(const Query& q, const std::string& key, const std::string& fallback) {
  // The length test makes a short form such as "FFF" use the fallback. The lambda takes unsigned
  // char because isxdigit() is undefined for negative values.
  auto it = q.find(key);
  if (it == q.end() || it->second.size() != 6 ||
      !std::all_of(it->second.begin(), it->second.end(), [](unsigned char c) { return std::isxdigit(c); }))
    return fallback;
  return it->second;
}

// The arguments are inserted as they are, without escaping, so callers must pass finished markup.
std::string page(const std::string& title, const std::string& bodyClass, const std::string& body) {
  return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title +
         "</title><link rel=\"stylesheet\" href=\"/static/ad.css\"></head><body class=\"" + bodyClass + "\">" + body +
         "</body></html>";
}

// The size goes into both the link and the tag, so the layout is settled before the image arrives.
std::string picture(int w, int h, int style) {
  return "<img src=\"/static/banner.png?w=" + std::to_string(w) + "&h=" + std::to_string(h) +
         "&s=" + std::to_string(style) + "\" width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) + "\">";
}

// Only builds the path; the caller fills or strokes it. Each arc covers one corner, and cairo
// joins them with the straight sides. The new sub-path prevents a line from an earlier current
// point.
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

// x is the middle of the house and s its scale. The roof peaks at y - 0.5 s and the walls end at y
// + 0.45 s, an offset banner() uses to stand it on the ground. Door and windows are drawn last,
// over the walls.
void house(cairo_t* cr, double x, double y, double s, double r, double g, double b) {
  cairo_set_source_rgb(cr, r, g, b);
  cairo_rectangle(cr, x - s * 0.35, y - s * 0.1, s * 0.7, s * 0.55);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0.85, 0.26, 0.23);
  cairo_move_to(cr, x - s * 0.48, y - s * 0.08);
  cairo_line_to(cr, x, y - s * 0.5);
  cairo_line_to(cr, x + s * 0.48, y - s * 0.08);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0.48, 0.29, 0.13);
  cairo_rectangle(cr, x - s * 0.08, y + s * 0.15, s * 0.16, s * 0.3);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0.49, 0.76, 0.91);
  cairo_rectangle(cr, x - s * 0.28, y + s * 0.0, s * 0.14, s * 0.12);
  cairo_rectangle(cr, x + s * 0.14, y + s * 0.0, s * 0.14, s * 0.12);
  cairo_fill(cr);
}

// Cairo calls this repeatedly with pieces of the PNG, so each one is added to the end of the
// string passed as closure.
cairo_status_t append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

// The kind selects the layout by exact match, and any other value gets the error page. Sizes and
// colours from the query go through number() and colour() first.
std::string FakePages::adPage(const std::string& kind, const Query& q) {
  if (kind == "fotter") {
    return page("カノメリア おすすめ", "footer",
                "<table class=\"row\"><tr><td class=\"icon\">" + picture(92, 92, 1) +
                    "</td><td class=\"copy\"><div class=\"name\">ご近所マップ</div><div class=\"line\">街の物件と"
                    "お店がひと目でわかる</div></td><td class=\"go\"><a class=\"btn\" "
                    "href=\"http://shop.example/apps/map\">入手</a></td></tr></table>");
  }
  if (kind == "600_500") {
    int w = number(q, "width", 600);
    // Keeps the 6:5 shape: a width of 600 gives 500, of which the picture takes 375 and leaves the
    // rest for the caption.
    int h = w * 5 / 6;
    return page("今週のおすすめアプリ", "rect",
                "<a href=\"http://shop.example/apps/tower\">" + picture(w, h * 3 / 4, 2) +
                    "</a><div class=\"caption\"><span class=\"name\">タワー経営物語</span> "
                    "<a class=\"btn\" href=\"http://shop.example/apps/tower\">無料で遊ぶ</a></div>");
  }
  if (kind == "feed") {
    // The picture is 12 pixels smaller than the requested icon width, so the default of 100 gives
    // 88.
    int icon = number(q, "icon_width", 100);
    std::string bg = colour(q, "bgcolor", "FFFFFF"), fg = colour(q, "textcolor", "000000");
    return page("おすすめ", "feed",
                "<table class=\"row\" style=\"background-color:#" + bg + ";color:#" + fg +
                    "\"><tr><td class=\"icon\">" + picture(icon - 12, icon - 12, 3) +
                    "</td><td class=\"copy\"><div class=\"name\">商店街すごろく</div><div class=\"line\">"
                    "お店を集めて街を大きくしよう <a href=\"http://shop.example/apps/sugoroku\">くわしく</a>"
                    "</div></td></tr></table>");
  }
  if (kind == "300_180") {
    int w = number(q, "width", 150);
    std::string bg = colour(q, "bgcolor", "000000"), fg = colour(q, "textcolor", "FFFFFF");
    // The class argument deliberately closes its own quote and opens a style attribute; page()
    // adds the final quote. Changing the quoting in page() would break this call.
    return page("おすすめ", "wide\" style=\"background-color:#" + bg,
                "<div class=\"wide\" style=\"background-color:#" + bg + ";color:#" + fg +
                    "\"><a href=\"http://shop.example/apps/cats\">" + picture(w, w * 2 / 5, 4) +
                    "</a><div class=\"mini\">ねこ不動産</div></div>");
  }
  return errorPage();
}

std::string FakePages::fullScreenAd() {
  return page("スペシャル", "full",
              "<a href=\"http://shop.example/apps/special\">" + picture(480, 330, 5) +
                  "</a><div class=\"caption\"><a class=\"btn\" href=\"http://shop.example/apps/special\">"
                  "いますぐチェック</a></div>");
}

std::string FakePages::appsWall(const Query& q) {
  // Takes off the 8 pixels of padding that the style sheet gives body.wall on each side: 620
  // becomes 604.
  int w = number(q, "width", 620) - 16;
  struct App {
    const char* name;
    const char* line;
    const char* slug;
  } apps[] = {{"ご近所マップ", "街の物件とお店がひと目でわかる地図アプリ", "map"},
              {"タワー経営物語", "小さなビルから始めて摩天楼のオーナーに", "tower"},
              {"商店街すごろく", "お店を集めて商店街を大きくしよう", "sugoroku"},
              {"ねこ不動産", "ねこたちに住まいを紹介するほのぼの経営", "cats"},
              {"夜市ものがたり", "屋台を並べて夏祭りを盛り上げよう", "yoichi"}};
  std::string body = "<div class=\"head\">わたしたちのアプリ</div>";
  // Counts up per entry, so the five apps get banner styles 1 to 5 and differ in colour.
  int style = 1;
  for (const auto& a : apps) {
    body += "<table class=\"app\" width=\"" + std::to_string(w) + "\"><tr><td class=\"icon\">" + picture(96, 96, style++) +
            "</td><td class=\"copy\"><div class=\"name\">" + a.name + "</div><div class=\"line\">" + a.line +
            "</div></td><td class=\"go\"><a class=\"btn\" href=\"http://shop.example/apps/" + a.slug +
            "\">入手</a></td></tr></table>";
  }
  return page("アプリ一覧", "wall", body);
}

std::string FakePages::errorPage() {
  return "<html><head><title>404 Not Found</title></head><body><h1>Not Found</h1>"
         "<p>The requested URL was not found on this server.</p></body></html>";
}

// Has a head but no title element, unlike the other pages here.
std::string FakePages::untitledPage() { return "<html><head></head><body><p>no title here</p></body></html>"; }

std::string FakePages::styleSheet() {
  // The selectors must match the class names written in the page methods above, so rename them in
  // both places.
  return R"css(
body { margin: 0; font-family: IPAGothic, sans-serif; color: #2B2118; background-color: #FFF6E5; }
a { color: #2E9E5B; }
table.row { width: 100%; border-spacing: 0; }
td.icon { width: 100px; padding: 4px; }
td.copy { padding: 4px 8px; }
td.go { width: 110px; text-align: center; }
.name { font-size: 26px; font-weight: bold; color: #7A4B22; }
.line { font-size: 19px; }
.btn { display: inline-block; background-color: #2E9E5B; color: #FFF6E5; text-decoration: none; font-weight: bold;
       font-size: 22px; padding: 10px 18px; border-radius: 22px; border: 3px solid #2B2118; }
body.footer { background-color: #F3E2C7; border-top: 4px solid #B7793E; }
body.rect, body.full { background-color: #FFF6E5; text-align: center; }
.caption { padding: 12px; font-size: 24px; }
.caption .name { font-weight: bold; margin-right: 12px; }
body.feed .name { color: inherit; font-size: 24px; }
body.feed a { color: #F2B631; }
.wide { text-align: center; height: 90px; }
.mini { font-size: 16px; font-weight: bold; }
body.wall { background-color: #FFF6E5; padding: 8px; }
.head { font-size: 30px; font-weight: bold; color: #FFF6E5; background-color: #7A4B22; padding: 10px 14px;
        border-radius: 16px; margin-bottom: 10px; }
table.app { margin-bottom: 10px; background-color: #F3E2C7; border: 3px solid #B7793E; border-radius: 18px; }
)css";
}

std::string FakePages::banner(int width, int height, int style) {
  // Limits the surface to 1200 x 1200 pixels and keeps a zero or negative size from reaching
  // cairo.
  width = std::clamp(width, 1, 1200);
  height = std::clamp(height, 1, 1200);
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(s);
  static const double skies[][3] = {{0.49, 0.76, 0.91}, {0.95, 0.71, 0.19}, {0.18, 0.62, 0.36},
                                    {0.72, 0.47, 0.24}, {0.85, 0.26, 0.23}, {0.55, 0.45, 0.80}};
  // Any style maps to one of the six colours: 7 gives entry 1.
  const double* sky = skies[std::abs(style) % 6];
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, height);
  cairo_pattern_add_color_stop_rgb(g, 0, sky[0], sky[1], sky[2]);
  cairo_pattern_add_color_stop_rgb(g, 1, 1.0, 0.96, 0.90);
  roundRect(cr, 0, 0, width, height, std::min(width, height) * 0.12);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  // The context holds its own reference to the pattern, so ours can be dropped here.
  cairo_pattern_destroy(g);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
  cairo_arc(cr, width * 0.82, height * 0.22, std::min(width, height) * 0.13, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0.18, 0.62, 0.36);
  cairo_rectangle(cr, 0, height * 0.8, width, height * 0.2);
  cairo_fill(cr);
  // For 600 x 375 this gives 600 / 187 = 3 houses, each of size min(206.25, 600 / 3.5) = 171.4. A
  // narrow banner still gets one house.
  int houses = std::max(1, width / std::max(40, height / 2));
  double size = std::min(height * 0.55, width / (houses + 0.5));
  for (int i = 0; i < houses; ++i) {
    double x = width * (i + 0.5) / houses;
    // Neighbouring houses alternate between full brightness and 0.85, and the style decides which
    // comes first.
    double tint = 0.85 + 0.15 * ((i + style) % 2);
    house(cr, x, height * 0.8 - size * 0.45, size, tint, 0.96 * tint, 0.90 * tint);
  }
  cairo_set_source_rgb(cr, 0.17, 0.13, 0.09);
  cairo_set_line_width(cr, 3);
  // Inset by half the line width of 3, so the border lies inside the image and is not cut off at
  // the edges.
  roundRect(cr, 1.5, 1.5, width - 3, height - 3, std::min(width, height) * 0.12);
  cairo_stroke(cr);
  cairo_destroy(cr);
  std::string png;
  cairo_surface_write_to_png_stream(s, append, &png);
  cairo_surface_destroy(s);
  return png;
}

// One entry per line, each ended by CR LF, the last one included.
std::string FakePages::exceptionList() { return "idsync.\r\ntracker.example\r\n"; }

}  // namespace fake_service
