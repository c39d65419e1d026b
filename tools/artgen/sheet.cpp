/*
 * Draws every picture of one group onto a single labelled sheet and saves it. A first pass picks
 * the matching pictures, groups them by row and loads their bitmaps; a second finds the widest
 * row, because the canvas size must be known before drawing; a third draws the cells and releases
 * the surfaces. A missing bitmap gets a red label and makes the result false, but the sheet is
 * still saved.
 */
#include "sheet.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>

#include "draw.h"

namespace artgen {
namespace {

struct Loaded {
  const Picture* pic;
  cairo_surface_t* surface;  // null when no root has it
};

cairo_surface_t* load(const std::string& name, const std::vector<std::string>& roots) {
  for (const std::string& root : roots) {
    std::filesystem::path p = std::filesystem::path(root) / "bitmaps" / (name + ".png");
    if (!std::filesystem::exists(p)) continue;
    cairo_surface_t* s = cairo_image_surface_create_from_png(p.string().c_str());
    // Cairo returns an error surface rather than null on failure, so the status decides. A file
    // that exists but cannot be decoded falls through to the next root.
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) return s;
    cairo_surface_destroy(s);
  }
  return nullptr;
}

}  // namespace

bool writeSheet(const std::string& group, const std::string& outPath, const std::vector<Picture>& all,
                const std::vector<std::string>& roots) {
  // The map sorts by key, so this list keeps the rows in order of first appearance.
  std::vector<std::string> rowOrder;
  std::map<std::string, std::vector<Loaded>> rows;
  for (const Picture& p : all) {
    if (p.group != group) continue;
    if (!rows.count(p.row)) rowOrder.push_back(p.row);
    rows[p.row].push_back({&p, load(p.name, roots)});
  }
  if (rowOrder.empty()) {
    std::fprintf(stderr, "artgen: no pictures in group %s\n", group.c_str());
    return false;
  }
  const double cellH = group == "offices" ? 230 : group == "properties" ? 180 : 160;
  const double gap = 14, label = 22, margin = 90;
  double width = 0;
  for (const auto& [key, cells] : rows) {
    double w = margin;
    // Pictures are only ever shrunk: at cellH 230 a height of 460 gives a factor of 0.5, while a
    // height of 100 stays at 1.
    for (const Loaded& c : cells) w += std::min(1.0, cellH / c.pic->height) * c.pic->width + gap;
    width = std::max(width, w);
  }
  const double rowH = cellH + label + gap;
  Image sheet(static_cast<int>(width + gap), static_cast<int>(rowOrder.size() * rowH + gap));
  cairo_t* cr = sheet.cr();
  setColor(cr, hex("#E9E4DA"));
  cairo_paint(cr);
  bool complete = true;
  double y = gap;
  for (const std::string& key : rowOrder) {
    text(cr, key, 12, y + cellH / 2, {20, true, pal::ink, Align::Left});
    double x = margin;
    for (const Loaded& c : rows[key]) {
      double k = std::min(1.0, cellH / c.pic->height);
      double w = c.pic->width * k, h = c.pic->height * k;
      // Cells stand on a common baseline: a smaller h moves the top edge down.
      cairo_rectangle(cr, x, y + cellH - h, w, h);
      setColor(cr, hex("#F7F3EC"));
      cairo_fill(cr);
      if (c.surface) {
        cairo_save(cr);
        // The translation comes before the scale so that x and y stay in sheet pixels.
        cairo_translate(cr, x, y + cellH - h);
        cairo_scale(cr, k, k);
        cairo_set_source_surface(cr, c.surface, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(c.surface);
      } else {
        complete = false;
        text(cr, "missing", x + w / 2, y + cellH / 2, {16, true, pal::red});
      }
      text(cr, c.pic->name, x + w / 2, y + cellH + label / 2 + 2, {13, false, pal::ink});
      x += w + gap;
    }
    y += rowH;
  }
  if (!sheet.save(outPath)) return false;
  if (!complete) std::fprintf(stderr, "artgen: some pictures of %s are missing\n", group.c_str());
  return complete;
}

}  // namespace artgen
