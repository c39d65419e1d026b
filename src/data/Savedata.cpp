/*
 * Keeps the running game in members and moves it to and from a key-value store. _load fills in
 * absent keys, reads each value, brings strays back into range and looks up held properties and
 * sale records in the master tables. Setters change members, except that the three flag lists are
 * edited in place in the store's own lists. _save writes the members, flushes and calls _load
 * again, so held properties and sale records are new objects after each save. A few late methods
 * store a single key and flush at once.
 */
#include "data/Savedata.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <utility>

#include "data/Money.h"
#include "platform/core/log.h"
#include "platform/time/clock.h"

using platform::List;
using platform::ListRef;
using platform::Value;

namespace {

// In all three defaults the index is the office or story number. Entry 0 starts at 1, so
// firstUntold passes over it and can return 0 for none.
const std::vector<int> kOfficeDefault{1, 1, 0, 0, 0, 0, 0, 0, 0};
const std::vector<int> kStoryLowDefault{1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
const std::vector<int> kStoryHighDefault{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
// The order matters: loadSellLogs and _save address customer, area and index as 0, 1 and 2.
constexpr const char* kSellKeys[] = {"sell_log_charNo", "sell_log_bukkenAreaNo", "sell_log_bukkenIndexNo"};

Value intList(const std::vector<int>& values) {
  auto list = std::make_shared<List>();
  for (int v : values) list->push_back(Value(v));
  return Value(list);
}

// A key holding null counts as absent, so it gets its default too.
bool missing(const platform::Store& so, const std::string& key) {
  return !so.has(key) || so.get(key).isNull();
}

// The list under key, replaced by an empty one when it holds something else.
ListRef ensureList(platform::Store& so, const std::string& key) {
  if (auto list = so.readList(key)) return list;
  if (!missing(so, key)) platform::logWarn("store key " + key + " is not a list; it starts empty");
  auto list = std::make_shared<List>();
  so.set(key, Value(list));
  return list;
}

// Slots 0..count-1 of the list that are missing or of another shape become `fill`.
void ensureSlots(ListRef list, std::size_t count, const std::function<Value()>& fill, bool mustBeList) {
  // Only grows the list; slots beyond count are left untouched.
  if (list->size() < count) list->resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    Value& slot = (*list)[i];
    // fill runs once per slot because lists inside a Value are shared: a single filled Value would
    // make several slots one and the same list.
    if (slot.isNull() || (mustBeList && !slot.isList())) slot = fill();
  }
}

// Clamping first keeps the sign and size sensible: 3,000,000,000 becomes 2,147,483,647 where a
// bare cast would not fit.
int toIntClamped(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

}  // namespace

// Holds pro by reference, so pro must outlive this object.
Savedata::Savedata(std::shared_ptr<platform::Store> so, Pro& pro) : so_(std::move(so)), pro_(pro) {
  writeDefaults();
  _load();
}

// Touches only absent or null keys, so running it again changes no stored progress. A value of the
// wrong type is left for the readers in _load to repair, except for the lists handled at the end.
void Savedata::writeDefaults() {
  auto& so = *so_;
  auto setIfMissing = [&](const std::string& key, Value v) {
    if (missing(so, key)) so.set(key, std::move(v));
  };
  // In units of 10,000 yen, so 1000 is ten million yen before the multiplier.
  setIfMissing("money", Value(1000.0 * Money::GameBairitsu));
  setIfMissing("debt_step", Value(0));
  setIfMissing("days", Value(1));
  setIfMissing("credit", Value(80));
  setIfMissing("stageNo", Value(1));
  setIfMissing("newGetFlg", Value(0));
  setIfMissing("rev_yudoFlg", Value(0));
  setIfMissing("boughtOffice", intList(kOfficeDefault));
  setIfMissing("store_kaihou_story_low", intList(kStoryLowDefault));
  setIfMissing("store_kaihou_story_high", intList(kStoryHighDefault));
  setIfMissing("miyaburu_time", Value(0.0));
  for (const char* key : kSellKeys) setIfMissing(key, intList(std::vector<int>(SELL_LOG_COUNT, 0)));
  setIfMissing("bonusFlg", Value(0));
  setIfMissing("weekly_norma_cnt", Value(30));
  setIfMissing("ed_playFlg", Value(0));
  setIfMissing("atm_tapCnt", Value(0));
  setIfMissing("atmLv", Value(1));
  setIfMissing("forcedAngryFlg", Value(0));

  // Each slot is area, index and stock, with three zeros for an empty one. loadHeld uses this list
  // without a null check and relies on this step.
  ensureSlots(
      ensureList(so, "have_bukkenData"), HAVE_BUKKEN_LIMIT,
      [] {
        return Value::list({0, 0, 0});
      },
      true);
  for (const char* key : {"zukan_kaihou", "zukan_contractLog"}) {
    // One more than the number of areas, because the area number itself is the index and slot 0
    // exists as well.
    ensureSlots(
        ensureList(so, key), AREA_COUNT + 1, [] { return Value::list(); }, true);
  }
}

// Writes the fallback back to the store as well, so the same key is not reported again on the next
// load.
std::int64_t Savedata::readIntRepaired(const std::string& key, std::int64_t fallback) {
  Value v = so_->get(key);
  if (v.isNumber()) return v.toInt();
  platform::logWarn("store key " + key + " is not a number; it reads " + std::to_string(fallback));
  so_->set(key, Value(fallback));
  return fallback;
}

// The nearest bound is kept and stored: for days, with a lower bound of 1, a stored -4 becomes 1.
std::int64_t Savedata::readIntInRange(const std::string& key, std::int64_t fallback, std::int64_t lo,
                                      std::int64_t hi) {
  std::int64_t v = readIntRepaired(key, fallback);
  if (v >= lo && v <= hi) return v;
  std::int64_t kept = std::clamp(v, lo, hi);
  platform::logWarn("stored " + key + " " + std::to_string(v) + " is outside " + std::to_string(lo) + ".." +
                    std::to_string(hi) + "; it reads " + std::to_string(kept));
  so_->set(key, Value(kept));
  return kept;
}

ListRef Savedata::flagList(const std::string& key, const std::vector<int>& defaults) {
  ListRef list = so_->readList(key);
  if (!list) {
    platform::logWarn("store key " + key + " is not a list; it is reset");
    so_->set(key, intList(defaults));
    // Read back from the store so that the caller holds the store's list, which later flag edits
    // must reach.
    return so_->readList(key);
  }
  // A short list would leave flags that every screen indexes unset.
  for (std::size_t i = 0; i < defaults.size(); ++i) {
    // Entries are added in order, so each default lands at its own index. A list longer than the
    // defaults keeps its extra entries.
    if (i >= list->size()) {
      list->push_back(Value(defaults[i]));
    } else if (!(*list)[i].isNumber()) {
      (*list)[i] = Value(defaults[i]);
    }
  }
  return list;
}

// Runs at construction and after every save. writeDefaults has to come first, since the code below
// takes the book and slot lists as present.
void Savedata::_load() {
  writeDefaults();
  auto& so = *so_;

  Value m = so.get("money");
  // A value that is no number becomes NaN, so the one test below catches it along with infinities.
  // Those read 0, while a finite -5 becomes 0 and a sum above the cap becomes the cap.
  double money = m.isNumber() ? m.toReal() : NAN;
  if (!std::isfinite(money) || money < 0 || money > Money::INFINITY_MONEY) {
    double repaired = std::isfinite(money) ? std::clamp(money, 0.0, Money::INFINITY_MONEY) : 0.0;
    platform::logWarn("stored money " + std::to_string(money) + " is out of range; it reads " +
                      std::to_string(repaired));
    money = repaired;
    so.set("money", Value(money));
  }
  money_ = money;
  Value mt = so.get("miyaburu_time");
  miyaburu_time_ = mt.isNumber() && std::isfinite(mt.toReal()) ? mt.toInt() : 0;
  // A wall-clock time in ms, so any difference taken with now stays in range.
  if (miyaburu_time_ < 0 || miyaburu_time_ > MAX_WALL_MS) {
    platform::logWarn("stored miyaburu_time " + std::to_string(miyaburu_time_) + " is no time; it reads 0");
    miyaburu_time_ = 0;
    so.set("miyaburu_time", Value(0.0));
  }
  ed_playFlg_ = toIntClamped(readIntRepaired("ed_playFlg", 0));
  weekly_norma_cnt = readIntInRange("weekly_norma_cnt", 30, 0, COUNT_LIMIT);
  bonusFlg = toIntClamped(readIntRepaired("bonusFlg", 0));

  boughtOffice_ = flagList("boughtOffice", kOfficeDefault);
  storyLow_ = flagList("store_kaihou_story_low", kStoryLowDefault);
  storyHigh_ = flagList("store_kaihou_story_high", kStoryHighDefault);

  forcedAngryFlg = toIntClamped(readIntRepaired("forcedAngryFlg", 0));
  const auto& debtRows = pro_.getDebtMasta();
  std::int64_t step = readIntRepaired("debt_step", 0);
  // Kept at 0 or more so that clamp gets a valid range even when the debt table is empty.
  std::int64_t lastStep = std::max<std::int64_t>(0, static_cast<std::int64_t>(debtRows.size()) - 1);
  if (step < 0 || step > lastStep) {
    platform::logWarn("stored debt_step " + std::to_string(step) + " is outside the debt table");
    step = std::clamp<std::int64_t>(step, 0, lastStep);
    so.set("debt_step", Value(step));
  }
  debt_step_ = static_cast<int>(step);
  newGetFlg_ = toIntClamped(readIntRepaired("newGetFlg", 0));

  // The remaining debt is not stored; it follows from the step and the table.
  debt_ = static_cast<double>(getNokoriHensaigaku(debt_step_));
  // After the clamp above this fails only for an empty table, and then nothing is unlocked.
  if (debt_step_ < static_cast<int>(debtRows.size())) {
    const auto& row = *debtRows[static_cast<std::size_t>(debt_step_)];
    maxOfficeLv_ = row.getMaxOfficeLv();
    lowKaihouLv_ = row.getLowLv();
    highKaihouLv_ = row.getHighLv();
  } else {
    maxOfficeLv_ = lowKaihouLv_ = highKaihouLv_ = 0;
  }

  days = readIntInRange("days", 1, 1, COUNT_LIMIT);
  std::int64_t c = readIntRepaired("credit", 80);
  if (c < 0 || c > SINYOU_LIMIT) {
    platform::logWarn("stored credit " + std::to_string(c) + " is outside 0..100");
    c = std::clamp<std::int64_t>(c, 0, SINYOU_LIMIT);
    so.set("credit", Value(c));
  }
  credit = static_cast<int>(c);
  std::int64_t stage = readIntRepaired("stageNo", 1);
  // Unlike the other numbers, a stray stage returns to office 1 rather than to the nearest one: a
  // stage past the last office gives 1.
  if (stage < 1 || stage > AREA_COUNT) {
    platform::logWarn("stored stageNo " + std::to_string(stage) + " is no office; back to office 1");
    stage = 1;
    so.set("stageNo", Value(stage));
  }
  stageNo = static_cast<int>(stage);

  const char* bookKeys[] = {"zukan_kaihou", "zukan_contractLog"};
  ZukanTable* tables[] = {&zukan_kaihou_, &zukan_contractLog_};
  for (int t = 0; t < 2; ++t) {
    ListRef areas = so.readList(bookKeys[t]);
    bool clamped = false;
    for (int a = 0; a <= AREA_COUNT; ++a) {
      ListRef entries = areas->at(static_cast<std::size_t>(a)).asList();
      for (std::size_t i = 0; entries && i < entries->size() && i < ZUKAN_SLOTS; ++i) {
        std::int64_t v = (*entries)[i].toInt();
        // One flag gathers over the whole book, so a damaged book gives one warning and not one
        // per entry. The clamped numbers reach the store at the next _save.
        clamped = clamped || v < 0 || v > COUNT_LIMIT;
        (*tables[t])[static_cast<std::size_t>(a)][i] = std::clamp<std::int64_t>(v, 0, COUNT_LIMIT);
      }
    }
    if (clamped) platform::logWarn(std::string("stored ") + bookKeys[t] + " holds entries outside 0.." +
                                   std::to_string(COUNT_LIMIT) + "; they are clamped");
  }

  loadHeld();
  loadSellLogs();

  std::int64_t lv = readIntRepaired("atmLv", 1);
  // The machine list has a null at index 0, so its size less one is the top level: ten rows make
  // eleven entries and top level 10. The lower limit of 1 covers an empty table.
  std::int64_t topLv = std::max<std::int64_t>(1, static_cast<std::int64_t>(pro_.getAtmMasta().size()) - 1);
  if (lv < 1 || lv > topLv) {
    platform::logWarn("stored atmLv " + std::to_string(lv) + " is outside the machine table");
    lv = std::clamp<std::int64_t>(lv, 1, topLv);
    so.set("atmLv", Value(lv));
  }
  atmLv = static_cast<int>(lv);
  atm_tapCnt = readIntInRange("atm_tapCnt", 0, 0, COUNT_LIMIT);
}

// Rebuilds two parallel lists in which entry i of one belongs to entry i of the other. Empty slots
// are skipped, so a position here can differ from the stored slot. A property that the table no
// longer has is left out.
void Savedata::loadHeld() {
  have_bukkenData_.clear();
  have_stockData_.clear();
  ListRef slots = so_->readList("have_bukkenData");
  for (std::size_t s = 0; s < static_cast<std::size_t>(HAVE_BUKKEN_LIMIT); ++s) {
    Value slot = slots->at(s);
    int area = toIntClamped(slot.at(0).toInt());
    int index = toIntClamped(slot.at(1).toInt());
    std::int64_t storedStock = slot.at(2).toInt();
    // Area 0 or index 0 marks an empty slot even if a stock is stored with it.
    if (storedStock <= 0 || area == 0 || index == 0) continue;
    if (storedStock > COUNT_LIMIT)
      platform::logWarn("stored stock " + std::to_string(storedStock) + " of slot " + std::to_string(s) +
                        " is past " + std::to_string(COUNT_LIMIT) + "; it reads that");
    int stock = static_cast<int>(std::min(storedStock, COUNT_LIMIT));
    for (auto& row : pro_.getAreaBukkenMasta(area)) {
      // No break is needed, since Pro hands out at most one row per area and index.
      if (row->getIndex() != index) continue;
      have_bukkenData_.push_back(row);
      have_stockData_.push_back(stock);
    }
  }
}

std::shared_ptr<SellLog> Savedata::checkedSellLog(int charNo, int area, int index) {
  // Customer 0 marks an unused record, so there is nothing to look up.
  if (charNo == 0) return std::make_shared<SellLog>(0, area, index);
  // A claim reads both rows back; a record the tables lack would throw there.
  try {
    // Both calls are made only for their exception; the rows they return are dropped.
    pro_.getCharNoByIndex(charNo);
    pro_.getSingleBukkenData(area, index);
  } catch (const std::runtime_error&) {
    platform::logWarn("sale record of customer " + std::to_string(charNo) +
                      " names a row the tables lack; dropped");
    return std::make_shared<SellLog>(0, 0, 0);
  }
  return std::make_shared<SellLog>(charNo, area, index);
}

// Record i is put together from entry i of the three lists. The result has exactly SELL_LOG_COUNT
// records, with customer 0 in the unused ones.
void Savedata::loadSellLogs() {
  sellLogs_.clear();
  ListRef lists[3];
  for (int k = 0; k < 3; ++k) {
    lists[k] = so_->readList(kSellKeys[k]);
    if (!lists[k]) {
      platform::logWarn(std::string("store key ") + kSellKeys[k] + " is not a list; it is reset");
      so_->set(kSellKeys[k], intList(std::vector<int>(SELL_LOG_COUNT, 0)));
      lists[k] = so_->readList(kSellKeys[k]);
    }
  }
  for (std::size_t i = 0; i < static_cast<std::size_t>(SELL_LOG_COUNT); ++i) {
    auto entry = [&](int k) { return toIntClamped(Value(lists[k]).at(i).toInt()); };
    sellLogs_.push_back(checkedSellLog(entry(0), entry(1), entry(2)));
  }
}

// Returns whether the flush succeeded. Pointers taken earlier from the held list or the sale
// records no longer belong to it afterwards, because _load rebuilds both.
bool Savedata::_save() {
  auto& so = *so_;
  so.set("money", Value(money_));
  so.set("debt_step", Value(debt_step_));
  so.set("days", Value(days));
  so.set("credit", Value(credit));
  so.set("miyaburu_time", Value(static_cast<double>(miyaburu_time_)));
  so.set("ed_playFlg", Value(ed_playFlg_));
  so.set("weekly_norma_cnt", Value(weekly_norma_cnt));
  so.set("bonusFlg", Value(bonusFlg));
  so.set("stageNo", Value(stageNo));
  so.set("newGetFlg", Value(newGetFlg_));
  so.set("forcedAngryFlg", Value(forcedAngryFlg));

  for (const auto& list : {boughtOffice_, storyLow_, storyHigh_}) {
    // Edits the shared lists directly, so no set call follows; it only turns every flag into a
    // whole number.
    for (auto& v : *list) v = Value(v.toInt());
  }
  so.set("atmLv", Value(atmLv));
  so.set("atm_tapCnt", Value(atm_tapCnt));

  auto held = std::make_shared<List>();
  for (std::size_t s = 0; s < static_cast<std::size_t>(HAVE_BUKKEN_LIMIT); ++s) {
    // Slots past the held kinds are written as zeros, so a property sold since the last save does
    // not linger in the store.
    if (s < have_bukkenData_.size() && s < have_stockData_.size()) {
      const auto& b = *have_bukkenData_[s];
      held->push_back(Value::list({b.getAreaNo(), b.getIndex(), have_stockData_[s]}));
    } else {
      held->push_back(Value::list({0, 0, 0}));
    }
  }
  so.set("have_bukkenData", Value(held));

  const char* bookKeys[] = {"zukan_kaihou", "zukan_contractLog"};
  const ZukanTable* tables[] = {&zukan_kaihou_, &zukan_contractLog_};
  for (int t = 0; t < 2; ++t) {
    auto areas = std::make_shared<List>();
    for (const auto& area : *tables[t]) {
      auto entries = std::make_shared<List>();
      for (auto v : area) entries->push_back(Value(v));
      areas->push_back(Value(entries));
    }
    so.set(bookKeys[t], Value(areas));
  }

  std::vector<int> sells[3];
  for (std::size_t i = 0; i < static_cast<std::size_t>(SELL_LOG_COUNT); ++i) {
    // Short lists are padded with zeros, which load again as unused records.
    const SellLog* log = i < sellLogs_.size() ? sellLogs_[i].get() : nullptr;
    sells[0].push_back(log ? log->getCharNo() : 0);
    sells[1].push_back(log ? log->getAreaNo() : 0);
    sells[2].push_back(log ? log->getDataNo() : 0);
  }
  for (int k = 0; k < 3; ++k) so.set(kSellKeys[k], intList(sells[k]));

  bool flushed = so.flush();
  if (!flushed) platform::logError("the game state did not reach the disk");
  // Runs even after a failed flush and reads the values just set, so members and store agree
  // either way.
  _load();
  return flushed;
}

void Savedata::setMoney(double value) {
  // clamp would hand NaN straight through, so the old amount is kept instead. Other values are
  // limited: -200 becomes 0 and infinity the cap.
  if (std::isnan(value)) {
    platform::logWarn("money set to NaN is ignored");
    return;
  }
  money_ = std::clamp(value, 0.0, Money::INFINITY_MONEY);
}

// Recomputes the remaining debt at once. The office and story levels of the new step are taken
// over by the next _load, which _save triggers.
void Savedata::setDebtStep(int step) {
  debt_step_ = step;
  debt_ = static_cast<double>(getNokoriHensaigaku(step));
}

std::string Savedata::getYoubi(std::int64_t d) {
  static const char* const kDays[] = {"日", "月", "火", "水", "木", "金", "土"};
  // The remainder of a negative number is negative in C++, so 7 is added before the second one:
  // day -1 gives 6, Saturday. Day 1 is a Monday and day 7 a Sunday.
  return kDays[((d % 7) + 7) % 7];
}

std::uint32_t Savedata::getYoubiColor(std::int64_t d) {
  // Same reduction as in getYoubi, so 0 is Sunday in red and 6 Saturday in blue; other days are
  // white.
  auto m = ((d % 7) + 7) % 7;
  if (m == 0) return 0xFF0000;
  if (m == 6) return 0x0000FF;
  return 0xFFFFFF;
}

// The current step counts as paid, so the next row holds the amount due. After the last step it is
// 0.
std::int64_t Savedata::getNextHensaigaku() {
  const auto& rows = pro_.getDebtMasta();
  auto next = static_cast<std::size_t>(debt_step_ + 1);
  return debt_step_ + 1 >= 0 && next < rows.size() ? rows[next]->getPayValue() : 0;
}

// Steps 0 to stepLv are all counted as paid. With rows of 0, 100 and 300, step 2 leaves
// DEFAULT_DEBT less 400, and a negative step leaves it whole.
std::int64_t Savedata::getNokoriHensaigaku(int stepLv) {
  const auto& rows = pro_.getDebtMasta();
  std::int64_t paid = 0;
  for (int s = 0; s <= stepLv && s < static_cast<int>(rows.size()); ++s) {
    paid += rows[static_cast<std::size_t>(s)]->getPayValue();
  }
  return DEFAULT_DEBT - paid;
}

std::int64_t Savedata::getWairoCost() {
  const auto& rows = pro_.getDebtMasta();
  if (rows.empty()) return 0;
  // Past the last step the last row goes on being used, so the cost does not fall to 0 as
  // getNextHensaigaku does.
  auto i = std::min(static_cast<std::size_t>(std::max(0, debt_step_ + 1)), rows.size() - 1);
  // Whole-number division: an installment of 1234 gives 246.
  return rows[i]->getPayValue() / 5;
}

// Needs both conditions: the area lies within the level of the current debt step, and its office
// has been bought.
bool Savedata::isHighKaihou(int areaNo) const {
  if (areaNo > highKaihouLv_ || areaNo < 0 || static_cast<std::size_t>(areaNo) >= boughtOffice_->size())
    return false;
  return (*boughtOffice_)[static_cast<std::size_t>(areaNo)].toInt() > 0;
}

// Changes the list shared with the store, so isHighKaihou and the story checks see the purchase at
// once.
void Savedata::setBoughtOffice(int officeNo) {
  if (officeNo < 0 || static_cast<std::size_t>(officeNo) >= boughtOffice_->size()) {
    platform::logError("setBoughtOffice: no office " + std::to_string(officeNo));
    return;
  }
  (*boughtOffice_)[static_cast<std::size_t>(officeNo)] = Value(1);
}

namespace {
// Finds the lowest office that is bought but whose story is untold. With told 1,1,0,0, bought
// 1,1,1,0 and level 3, the result is 2. The lists differ in length, so the shorter one ends the
// search.
int firstUntold(const List& told, const List& bought, int level) {
  for (int i = 0; i <= level; ++i) {
    auto u = static_cast<std::size_t>(i);
    if (u >= told.size() || u >= bought.size()) break;
    if (told[u].toInt() == 0 && bought[u].toInt() > 0) return i;
  }
  return 0;
}
}  // namespace

int Savedata::checkStoreStoryLow() const {
  return firstUntold(*storyLow_, *boughtOffice_, lowKaihouLv_);
}
int Savedata::checkStoreStoryHigh() const {
  return firstUntold(*storyHigh_, *boughtOffice_, highKaihouLv_);
}

// Once marked, a story is passed over by firstUntold, which then finds the next one.
void Savedata::saveStoryLog(bool isHigh, int storyLv) {
  auto& list = isHigh ? *storyHigh_ : *storyLow_;
  if (storyLv < 0 || static_cast<std::size_t>(storyLv) >= list.size()) {
    platform::logError("saveStoryLog: no story " + std::to_string(storyLv));
    return;
  }
  list[static_cast<std::size_t>(storyLv)] = Value(1);
}

// Compares area and index, so a separate object for the same property adds to the existing stock.
// False means nothing was added.
bool Savedata::addBukkenData(const std::shared_ptr<BukkenData>& bukkenData, int addStock) {
  for (std::size_t i = 0; i < have_bukkenData_.size(); ++i) {
    const auto& held = *have_bukkenData_[i];
    if (held.getAreaNo() == bukkenData->getAreaNo() && held.getIndex() == bukkenData->getIndex()) {
      have_stockData_[i] = static_cast<int>(
          std::clamp<std::int64_t>(std::int64_t{have_stockData_[i]} + addStock, 0, COUNT_LIMIT));
      return true;
    }
  }
  // A sixth kind would be lost at the next save, which keeps five slots.
  if (have_bukkenData_.size() >= static_cast<std::size_t>(HAVE_BUKKEN_LIMIT)) {
    platform::logWarn("addBukkenData: five kinds are held already");
    return false;
  }
  have_bukkenData_.push_back(bukkenData);
  have_stockData_.push_back(static_cast<int>(std::min<std::int64_t>(addStock, COUNT_LIMIT)));
  // A book entry goes from 0, unknown, to 1, newly found; resetNewGetFlg later turns it into 2. A
  // property already in the book raises no flag.
  if (auto* entry = zukanEntry(zukan_kaihou_, *bukkenData); entry && *entry == 0) {
    *entry = 1;
    newGetFlg_ = 1;
  }
  return true;
}

// Looks for the very object, not for area and index, so pass a pointer taken from the held list
// since the last load.
void Savedata::deleteBukkenData(const std::shared_ptr<BukkenData>& bukkenData) {
  auto it = std::find(have_bukkenData_.begin(), have_bukkenData_.end(), bukkenData);
  if (it == have_bukkenData_.end()) return;
  // Worked out before erase, which invalidates the iterator. Both lists must lose the same
  // position or every later stock would belong to the wrong property.
  auto pos = it - have_bukkenData_.begin();
  have_bukkenData_.erase(it);
  if (pos < static_cast<std::ptrdiff_t>(have_stockData_.size()))
    have_stockData_.erase(have_stockData_.begin() + pos);
}

// Matches by area and index, so any copy of the property will do; 0 means it is not held.
int Savedata::getStockNum(const BukkenData& b) const {
  for (std::size_t i = 0; i < have_bukkenData_.size() && i < have_stockData_.size(); ++i) {
    if (have_bukkenData_[i]->getAreaNo() == b.getAreaNo() &&
        have_bukkenData_[i]->getIndex() == b.getIndex()) {
      return have_stockData_[i];
    }
  }
  return 0;
}

// Builds new rows from the source cells, so the offer shares no objects with the caller. Null rows
// are dropped, but an empty area keeps its place and the outer index is unchanged.
void Savedata::setTodayShopData(const ShopOffer& data) {
  ShopOffer copy;
  copy.reserve(data.size());
  for (const auto& area : data) {
    BukkenList rows;
    for (const auto& row : area) {
      if (row) rows.push_back(std::make_shared<BukkenData>(row->getMySource()));
    }
    copy.push_back(std::move(rows));
  }
  // Replaced only when complete, so passing the current offer itself works.
  shop_naiyou_ = std::move(copy);
}

std::int64_t* Savedata::zukanEntry(ZukanTable& table, const BukkenData& b) {
  // Reuses the range check of the const overload. Casting const away is allowed because table came
  // in as non-const.
  return const_cast<std::int64_t*>(zukanEntry(static_cast<const ZukanTable&>(table), b));
}

// Gives null outside the book, and callers have to test for it. The area may be 0 to AREA_COUNT
// inclusive, the index must be below ZUKAN_SLOTS.
const std::int64_t* Savedata::zukanEntry(const ZukanTable& table, const BukkenData& b) const {
  if (b.getAreaNo() < 0 || b.getAreaNo() > AREA_COUNT || b.getIndex() < 0 || b.getIndex() >= ZUKAN_SLOTS) {
    platform::logError("collection book: no slot for area " + std::to_string(b.getAreaNo()) + " index " +
                       std::to_string(b.getIndex()));
    return nullptr;
  }
  return &table[static_cast<std::size_t>(b.getAreaNo())][static_cast<std::size_t>(b.getIndex())];
}

bool Savedata::getZukanKaihou(const BukkenData& b) const {
  const auto* e = zukanEntry(zukan_kaihou_, b);
  return e && *e >= 1;
}

// Entries at 1 become 2: still known to getZukanKaihou, but no longer new. Unknown entries stay 0.
void Savedata::resetNewGetFlg() {
  newGetFlg_ = 0;
  for (auto& area : zukan_kaihou_) {
    for (auto& v : area) {
      if (v == 1) v = 2;
    }
  }
}

void Savedata::setContractLog(const BukkenData& b) {
  // Stops at the limit that _load would clamp to anyway.
  if (auto* e = zukanEntry(zukan_contractLog_, b); e && *e < COUNT_LIMIT) ++*e;
}

std::int64_t Savedata::getUseCount(const BukkenData& b) const {
  const auto* e = zukanEntry(zukan_contractLog_, b);
  return e ? *e : 0;
}

// The newest record goes to the end and the oldest leaves from the front, so the list keeps its
// fixed length.
void Savedata::setSellLog(int charIndex, int bukkenAreaIndex, int bukkenIndex) {
  sellLogs_.push_back(std::make_shared<SellLog>(charIndex, bukkenAreaIndex, bukkenIndex));
  while (sellLogs_.size() > static_cast<std::size_t>(SELL_LOG_COUNT)) sellLogs_.erase(sellLogs_.begin());
}

// Call this as the day begins: checkNewsFlg measures against the credit noted here.
void Savedata::resetNewsFlg() {
  newsFlg = false;
  dayStartCredit_ = credit;
}

void Savedata::checkNewsFlg() {
  // Only a fall across the line counts: from 25 to 18 sets the flag, from 20 to 15 does not.
  // Recovering later does not clear it.
  if (dayStartCredit_ > 20 && credit <= 20) newsFlg = true;
}

// Stores this one flag at once without going through _save, so changes held in other members are
// not written here.
void Savedata::gameClear() {
  ed_playFlg_ = 1;
  so_->set("ed_playFlg", Value(1));
  so_->flush();
}

// Day 6 is the first on which this can be true; either stored mark rules it out.
bool Savedata::willReviewYudo() const {
  if (so_->readInt("review") > 0) return false;
  if (so_->readInt("rev_yudoFlg") > 0) return false;
  return days > 5;
}

// Sets the mark that willReviewYudo tests, so the prompt is not offered again.
void Savedata::yudoEnd() {
  so_->set("rev_yudoFlg", Value(1));
  so_->flush();
}

// Stores the moment of use at once rather than at the next _save. The result tells whether it was
// flushed; the member keeps the new time even when it was not.
bool Savedata::useMiyaburu() {
  miyaburu_time_ = platform::currentClock().wallMs();
  so_->set("miyaburu_time", Value(static_cast<double>(miyaburu_time_)));
  return so_->flush();
}
