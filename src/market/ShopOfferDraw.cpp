/*
 * Draws each area's two properties by shuffling weighted tables of tier positions and taking
 * entries from the end. createShopData splits every area's rows into tiers and passes them to
 * drawArea, which picks the tiers, avoids equal positions within one tier and sorts the pair by
 * price. All chance comes through Dice, so a scripted source gives a repeatable offer.
 */
#include "market/ShopOfferDraw.h"

#include <algorithm>
#include <cassert>

#include "common/Utility.h"
#include "platform/core/log.h"

namespace {
// Takes the last entry of a shuffled table; -1 once it is empty.
int take(std::vector<int>& table) {
  assert(!table.empty() && "offer draw: a draw table ran out");
  if (table.empty()) return -1;
  int v = table.back();
  table.pop_back();
  return v;
}

// A position of a short tier is clamped to its last row (and logged).
std::shared_ptr<BukkenData> rowAt(const Savedata::BukkenList& tier, int pos) {
  if (tier.empty()) return nullptr;
  if (pos < 0 || static_cast<std::size_t>(pos) >= tier.size()) {
    platform::logWarn("offer draw: tier of " + std::to_string(tier.size()) + " rows has no position " +
                      std::to_string(pos));
    pos = std::clamp(pos, 0, static_cast<int>(tier.size()) - 1);
  }
  return tier[static_cast<std::size_t>(pos)];
}
}  // namespace

const std::vector<int>& ShopOfferDraw::LOW() {
  static const std::vector<int> t = {0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 4, 4};
  return t;
}

const std::vector<int>& ShopOfferDraw::HIGH() {
  static const std::vector<int> t = {0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 3, 3, 4};
  return t;
}

ShopOfferDraw::Dice ShopOfferDraw::gameDice() {
  return {[](const std::vector<int>& t) { return Utility::shuffle(t); },
          [](std::int64_t lo, std::int64_t hi) { return Utility::xGetRandom(lo, hi); }};
}

ShopOfferDraw::Tiers ShopOfferDraw::splitTiers(const Savedata::BukkenList& rows) {
  Tiers t;
  // Ten rows split into five low and five high. With five rows or fewer, all go to the high tier
  // and the low one is empty.
  std::size_t lowCount = rows.size() > 5 ? rows.size() - 5 : 0;
  t.low.assign(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(lowCount));
  t.high.assign(rows.begin() + static_cast<std::ptrdiff_t>(lowCount), rows.end());
  return t;
}

Savedata::BukkenList ShopOfferDraw::drawArea(const Tiers& tiers, bool highOpen, const Dice& dice) {
  // A scripted Dice must keep this order: LOW, then HIGH, then one roll, which is made only when
  // the high tier is open.
  auto low = dice.shuffle(LOW());
  auto high = dice.shuffle(HIGH());
  int a = take(low);
  int b = take(high);
  // One time in three an open area offers two high rows. When both picks share a tier, equal
  // positions are redrawn from what is left of HIGH: a = 0 and b = 0 with 0, then 2 next gives a =
  // 2. HIGH holds no value more than five times in fifteen, so a different one turns up.
  bool doubleDraw = highOpen && dice.random(1, 3) == 1;
  std::shared_ptr<BukkenData> itemA, itemB;
  if (!doubleDraw && highOpen) {
    itemA = rowAt(tiers.low, a);
    itemB = rowAt(tiers.high, b);
  } else if (!doubleDraw) {
    while (b == a && !high.empty()) b = take(high);
    itemA = rowAt(tiers.low, a);
    itemB = rowAt(tiers.low, b);
  } else {
    while (b == a && !high.empty()) a = take(high);
    itemA = rowAt(tiers.high, a);
    itemB = rowAt(tiers.high, b);
  }
  // rowAt gives null only for an empty tier; the area then has no offer at all rather than a
  // single item.
  if (!itemA || !itemB) {
    platform::logError("offer draw: an area has an empty tier");
    return {};
  }
  if (itemA->getBuyValue() < itemB->getBuyValue()) return {itemA, itemB};
  return {itemB, itemA};
}

Savedata::ShopOffer ShopOfferDraw::createShopData(Pro& pro, const Savedata& savedata, const Dice& dice) {
  // Two extra slots let the area number serve directly as the index.
  Savedata::ShopOffer offer(Savedata::AREA_COUNT + 2);
  for (int area = 1; area <= Savedata::AREA_COUNT; ++area)
    offer[static_cast<std::size_t>(area)] =
        drawArea(splitTiers(pro.getAreaBukkenMasta(area)), savedata.isHighKaihou(area), dice);
  return offer;
}
