/*
 * Serves numbered pictures from one slot table per family: a getter clamps its number, looks in
 * the slot and loads the bitmap by its built name only while that slot is empty. Preloads run
 * ahead of the getters and never fill a slot themselves, so dropping one cannot take back a
 * picture already handed out. Portrait preloads are also remembered in a list, which lets the next
 * customer's call drop the previous one's. Property pictures have their own table by area and
 * index, with a stricter check on the index.
 */
#include "common/BitMapMasta.h"

#include <algorithm>

#include "platform/core/log.h"

BitMapMasta& BitMapMasta::getInstance() {
  // Never destroyed: screens may still hold pictures while the app winds down.
  static BitMapMasta* instance = new BitMapMasta();
  return *instance;
}

BitMapMasta::BitMapMasta() = default;

// Picture n lives in slot n - 1, so the clamp must come before the indexing. With 30 skins, 0
// gives picture 1 from slot 0 and 42 gives picture 30 from slot 29.
BitMapMasta::Image& BitMapMasta::Family::get(int n) {
  n = std::clamp(n, 1, count);
  Image& slot = slots[static_cast<size_t>(n - 1)];
  if (!slot) slot = platform::BitmapData::named(name(n));
  return slot;
}

void BitMapMasta::Family::preload(int n) {
  n = std::clamp(n, 1, count);
  if (!slots[static_cast<size_t>(n - 1)]) platform::BitmapData::preload(name(n));
}

// Once a getter has filled the slot the preload has been used, and there is nothing left to drop
// by name.
void BitMapMasta::Family::dropPreload(int n) {
  n = std::clamp(n, 1, count);
  if (!slots[static_cast<size_t>(n - 1)]) platform::BitmapData::dropPreload(name(n));
}

// A filled slot needs no loading by name, only its pixels decoded again; an empty one takes the
// ordinary preload.
void BitMapMasta::Family::preloadShown(int n) {
  n = std::clamp(n, 1, count);
  if (const Image& held = slots[static_cast<size_t>(n - 1)])
    held->preloadPixels();
  else
    preload(n);
}

// The branch follows the slot as it is now, not as it was at the preload. If a getter filled it in
// between, the drop goes to the held bitmap.
void BitMapMasta::Family::dropShownPreload(int n) {
  n = std::clamp(n, 1, count);
  if (const Image& held = slots[static_cast<size_t>(n - 1)])
    held->forgetPixelPreload();
  else
    dropPreload(n);
}

// Preload and drop both walk this one list, so a figure's drop covers exactly the pictures its
// preload started.
std::array<BitMapMasta::Family*, 6> BitMapMasta::figureFamilies() {
  return {&m_frontWalk1, &m_frontWalk2, &m_backWalk1, &m_backWalk2, &m_sit, &m_away};
}

void BitMapMasta::preloadFigure(int skinNo) {
  for (Family* f : figureFamilies()) f->preload(skinNo);
}

void BitMapMasta::dropFigurePreload(int skinNo) {
  for (Family* f : figureFamilies()) f->dropPreload(skinNo);
}

// Shop, building and office thumbnail pictures are also numbered by area but are not started here;
// they load on first request.
void BitMapMasta::preloadOffice(int area) {
  for (Family* f : {&m_chair, &m_desk, &m_bg, &m_wall, &m_cover}) f->preload(area);
}

void BitMapMasta::preloadNews(int skinNo) { m_news.preloadShown(skinNo); }

void BitMapMasta::dropNewsPreload(int skinNo) { m_news.dropShownPreload(skinNo); }

// Clearing the list makes a second call do nothing.
void BitMapMasta::dropPortraitPreloads() {
  for (auto& [family, n] : m_portraitPreloads) family->dropShownPreload(n);
  m_portraitPreloads.clear();
}

// The old entries must be dropped before new ones are added, or the list would mix two customers.
// For example, (7, false) lists R_7_1 and R_7_2; a following (9, true) drops both and lists only
// R_9_4.
void BitMapMasta::preloadPortraits(int skinNo, bool angry) {
  dropPortraitPreloads();
  if (angry)
    m_portraitPreloads.emplace_back(&m_realAngry, skinNo);
  else
    m_portraitPreloads.insert(m_portraitPreloads.end(), {{&m_realNormal, skinNo}, {&m_realLose, skinNo}});
  for (auto& [family, n] : m_portraitPreloads) family->preloadShown(n);
}

BitMapMasta::WalkImages BitMapMasta::getMiniFrontWalkImg(int skinNo) {
  return {m_frontWalk1.get(skinNo), m_frontWalk2.get(skinNo)};
}
BitMapMasta::WalkImages BitMapMasta::getMiniBackWalkImg(int skinNo) {
  return {m_backWalk1.get(skinNo), m_backWalk2.get(skinNo)};
}
BitMapMasta::Image BitMapMasta::getSitImg(int skinNo) { return m_sit.get(skinNo); }
BitMapMasta::Image BitMapMasta::getAwayImg(int skinNo) { return m_away.get(skinNo); }
BitMapMasta::Image BitMapMasta::getRealNormalImg(int charNo) { return m_realNormal.get(charNo); }
BitMapMasta::Image BitMapMasta::getRealYouLoseImg(int charNo) { return m_realLose.get(charNo); }
BitMapMasta::Image BitMapMasta::getRealYouWinImg(int charNo) { return m_realWin.get(charNo); }
BitMapMasta::Image BitMapMasta::getRealAngryImg(int charNo) { return m_realAngry.get(charNo); }
BitMapMasta::Image BitMapMasta::getPhotoImg(int skinNo) { return m_photo.get(skinNo); }
BitMapMasta::Image BitMapMasta::getShopImg(int skinNo) { return m_shop.get(skinNo); }
BitMapMasta::Image BitMapMasta::getBuildingImg(int skinNo) { return m_building.get(skinNo); }
BitMapMasta::Image BitMapMasta::getBgImg(int skinNo) { return m_bg.get(skinNo); }
BitMapMasta::Image BitMapMasta::getChairImg(int skinNo) { return m_chair.get(skinNo); }
BitMapMasta::Image BitMapMasta::getDeskImg(int skinNo) { return m_desk.get(skinNo); }
BitMapMasta::Image BitMapMasta::getWallImg(int skinNo) { return m_wall.get(skinNo); }
BitMapMasta::Image BitMapMasta::getCoverImg(int skinNo) { return m_cover.get(skinNo); }
BitMapMasta::Image BitMapMasta::getOfficeThumbImg(int skinNo) { return m_office.get(skinNo); }
BitMapMasta::Image BitMapMasta::getNewsImg(int skinNo) { return m_news.get(skinNo); }

namespace {

std::string bukkenName(int area, int index) {
  return "Bukken_" + std::to_string(area) + "_" + std::to_string(index);
}

}  // namespace

// The area counts from 1 and the index from 0, so (2, 5) is row 1, column 5, named Bukken_2_5. The
// placeholder is returned without being stored in a slot.
BitMapMasta::Image BitMapMasta::getBukkenThumbImg(int stageNo, int dataIndex) {
  const int area = std::clamp(stageNo, 1, kAreas);
  if (dataIndex < 0 || dataIndex >= kBukkenSlots) {
    platform::logWarn("no property picture " + std::to_string(dataIndex) + " in area " + std::to_string(area));
    return platform::BitmapData::placeholder();
  }
  Image& slot = m_bukken[static_cast<size_t>(area - 1)][static_cast<size_t>(dataIndex)];
  if (!slot) slot = platform::BitmapData::named(bukkenName(area, dataIndex));
  return slot;
}

// Kept by hand beside the member declarations: a family left out here still works through its
// getter, but its names are absent from allNames().
std::vector<BitMapMasta::Family*> BitMapMasta::families() {
  return {&m_frontWalk1, &m_frontWalk2, &m_backWalk1, &m_backWalk2, &m_sit,   &m_away,  &m_realNormal,
          &m_realLose,   &m_realWin,    &m_realAngry,    &m_photo,     &m_shop,      &m_building, &m_bg, &m_chair,
          &m_desk,       &m_wall,       &m_cover,     &m_office,    &m_news};
}

// Builds names without loading a picture: 11 skin families of 30, 8 area families of 8 and 2
// newspapers make 396, and 8 areas with indexes 1 to 10 add 80, so 476 in all.
std::vector<std::string> BitMapMasta::allNames() {
  std::vector<std::string> names;
  for (Family* f : getInstance().families())
    for (int n = 1; n <= f->count; ++n) names.push_back(f->name(n));
  for (int area = 1; area <= kAreas; ++area)
    // Slot 0 exists, but the property tables number their rows from 1.
    for (int index = 1; index < kBukkenSlots; ++index) names.push_back(bukkenName(area, index));
  return names;
}
