#pragma once
// The two newspaper front pages and the own-apps wall's three pictures.
#include <cairo.h>

#include "areas.h"

namespace artgen {

constexpr int kNewsW = 560, kNewsH = 400;
constexpr int kJishaBgW = 640, kJishaBgH = 960;
constexpr int kJishaCloseSize = 88;
constexpr int kJishaTitleW = 560, kJishaTitleH = 100;

// The photo on the page shows the agency's building of the given area.
void drawNews(cairo_t* cr, bool good, const AreaTheme& office);
void drawJishaBackground(cairo_t* cr);
void drawJishaClose(cairo_t* cr);
void drawJishaTitle(cairo_t* cr);

}  // namespace artgen
