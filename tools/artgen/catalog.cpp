/*
 * Builds one flat list of named pictures, each carrying its size, its contact sheet place and a
 * closure that draws it later on a context the caller supplies. Looks, areas and properties are
 * read first, and the add functions then append their entries to the same vector, so the call
 * order fixes the list order. The closures hold copies of the data they need, because the loaded
 * lists are gone once the catalog is returned. Names are built from numbers counting from 1.
 */
#include "catalog.h"

#include <memory>

#include "areas.h"
#include "bukken.h"
#include "extras.h"
#include "figure.h"
#include "looks.h"
#include "office.h"

namespace artgen {
namespace {

std::string num(int n) { return std::to_string(n); }

void addCustomers(std::vector<Picture>& out, std::shared_ptr<LookBook> book) {
  for (int n = 1; n <= kSkinCount; ++n) {
    // One look serves the whole round, so the walking, seated, portrait and photo pictures of a
    // skin share the same appearance.
    const Look L = book->look(n);
    const std::string row = "skin " + num(n);
    // Capturing row by reference is fine here because add runs only within this round; the drawing
    // closures outlive it and so capture by value.
    auto add = [&](std::string name, int w, int h, std::function<void(cairo_t*)> f) {
      out.push_back({std::move(name), "customers", row, w, h, std::move(f)});
    };
    const std::string c = "C_" + num(n) + "_";
    // Skin 3 gives C_3_F_1 and C_3_F_2 here, then C_3_B_1 and C_3_B_2 with the flag turned to
    // false.
    for (int step : {1, 2}) {
      add(c + "F_" + num(step), kFigureW, kFigureH, [L, step](cairo_t* cr) { drawWalk(cr, L, true, step); });
    }
    for (int step : {1, 2}) {
      add(c + "B_" + num(step), kFigureW, kFigureH, [L, step](cairo_t* cr) { drawWalk(cr, L, false, step); });
    }
    add(c + "S", kFigureW, kFigureH, [L](cairo_t* cr) { drawSeated(cr, L); });
    add(c + "A", kFigureW, kFigureH, [L](cairo_t* cr) { drawAway(cr, L); });
    // The order is part of the picture names: Dismayed at index 2 becomes R_n_3, so reordering
    // would put faces under the wrong names.
    const Mood moods[] = {Mood::Normal, Mood::Smug, Mood::Dismayed, Mood::Angry};
    for (int m = 0; m < 4; ++m) {
      Mood mood = moods[m];
      add("R_" + num(n) + "_" + num(m + 1), kPortraitW, kPortraitH,
          [L, mood](cairo_t* cr) { drawPortrait(cr, L, mood); });
    }
    add("Photo_" + num(n), kPhotoSize, kPhotoSize, [L](cairo_t* cr) { drawPhoto(cr, L); });
  }
}

void addAreas(std::vector<Picture>& out, const std::vector<AreaTheme>& areas) {
  using Draw = void (*)(cairo_t*, const AreaTheme&);
  // The draw functions in this table share one signature, so a new kind of area picture needs only
  // another row.
  struct Kind {
    const char* prefix;
    int w, h;
    Draw draw;
  };
  const Kind kinds[] = {
      {"Bg_", kBgW, kBgH, drawBg},           {"Wall_", kWallW, kWallH, drawWall},
      {"Desk_", kDeskW, kDeskH, drawDesk},   {"Chair_", kChairW, kChairH, drawChair},
      {"Cover_", kCoverW, kCoverH, drawCover}, {"Build_", kBuildSize, kBuildSize, drawBuilding},
      {"Office_", kOfficeW, kOfficeH, drawOfficeCard}, {"ShopImg_", kShopW, kShopH, drawShop},
  };
  for (const AreaTheme& a : areas) {
    for (const Kind& k : kinds) {
      // The pointer is copied out because the table ends with this function while the closure
      // lives on.
      Draw draw = k.draw;
      out.push_back({k.prefix + num(a.area), "offices", "area " + num(a.area), k.w, k.h,
                     [a, draw](cairo_t* cr) { draw(cr, a); }});
    }
  }
}

void addProperties(std::vector<Picture>& out, const std::vector<Property>& props,
                   const std::vector<AreaTheme>& areas) {
  for (const Property& p : props) {
    // Areas count from 1 and the list from 0, so area 1 reads the first entry. This relies on the
    // list being in area order; an area outside it makes at() throw.
    const AreaTheme& a = areas.at(p.area - 1);
    out.push_back({"Bukken_" + num(p.area) + "_" + num(p.index), "properties", "area " + num(p.area), kBukkenW,
                   kBukkenH, [p, a](cairo_t* cr) { drawBukken(cr, p, a); }});
  }
}

void addExtras(std::vector<Picture>& out, const AreaTheme& office) {
  for (int n : {1, 2}) {
    out.push_back({"News_" + num(n), "offices", "etc", kNewsW, kNewsH,
                   [n, office](cairo_t* cr) { drawNews(cr, n == 1, office); }});
  }
  out.push_back({"JishaHikei", "offices", "etc", kJishaBgW, kJishaBgH, drawJishaBackground});
  out.push_back({"JishaCloseBtn", "offices", "etc", kJishaCloseSize, kJishaCloseSize, drawJishaClose});
  out.push_back({"JishaTitle", "offices", "etc", kJishaTitleW, kJishaTitleH, drawJishaTitle});
}

// The boss who lent the ten trillion: grey slicked hair, a moustache, a dark
// suit with a red tie. Calm when he asks for his money, smug when he has it.
void addBoss(std::vector<Picture>& out) {
  // This look is filled in by hand with skin 0, outside the customers' 1 to kSkinCount. Fields not
  // set here keep their defaults.
  Look boss;
  boss.skin = 0;
  boss.man = true;
  boss.age = Age::Senior;
  boss.tone = hex("#EBB98C");
  boss.hair = hex("#8D8883");
  boss.clothes = hex("#3A3550");
  boss.lower = hex("#2F3440");
  boss.extra = hex("#D9433B");
  boss.hairStyle = "slick";
  boss.accessory = "tie";
  boss.moustache = true;
  out.push_back({"Boss_1", "customers", "boss", kPortraitW, kPortraitH,
                 [boss](cairo_t* cr) { drawPortrait(cr, boss, Mood::Normal); }});
  out.push_back({"Boss_2", "customers", "boss", kPortraitW, kPortraitH,
                 [boss](cairo_t* cr) { drawPortrait(cr, boss, Mood::Smug); }});
}

}  // namespace

std::vector<Picture> catalog(const Inputs& in) {
  std::vector<Picture> out;
  addCustomers(out, std::make_shared<LookBook>(in.artDir + "/looks.json"));
  const std::vector<AreaTheme> areas = loadAreas(in.artDir + "/areas.json");
  addAreas(out, areas);
  addProperties(out, loadProperties(in.masterPath, in.artDir + "/properties.json"), areas);
  // The extras borrow the first area's theme, so the area list must not be empty.
  addExtras(out, areas.front());
  addBoss(out);
  return out;
}

}  // namespace artgen
