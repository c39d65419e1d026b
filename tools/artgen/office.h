#pragma once
// The pictures of one area: the office room, its furniture and front layer,
// the building, the office card and the area's storefront.
#include <cairo.h>

#include "areas.h"

namespace artgen {

constexpr int kBgW = 640, kBgH = 1140;
constexpr int kWallW = 640, kWallH = 320;
constexpr int kDeskW = 560, kDeskH = 150;
constexpr int kChairW = 90, kChairH = 110;
constexpr int kCoverW = 640, kCoverH = 260;
constexpr int kBuildSize = 300;
constexpr int kOfficeW = 280, kOfficeH = 200;
constexpr int kShopW = 300, kShopH = 240;

void drawBg(cairo_t* cr, const AreaTheme& a);
void drawWall(cairo_t* cr, const AreaTheme& a);
void drawDesk(cairo_t* cr, const AreaTheme& a);
void drawChair(cairo_t* cr, const AreaTheme& a);
void drawCover(cairo_t* cr, const AreaTheme& a);
void drawBuilding(cairo_t* cr, const AreaTheme& a);
void drawOfficeCard(cairo_t* cr, const AreaTheme& a);
void drawShop(cairo_t* cr, const AreaTheme& a);

}  // namespace artgen
