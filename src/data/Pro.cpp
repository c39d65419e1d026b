/*
 * Loads the master tables on demand and turns their rows into typed objects. A request goes
 * through rows, which reads, parses, repairs and caches the text, and then through a getter that
 * builds objects from those rows. Most getters keep their result in an optional, so an empty table
 * also counts as loaded and is not read again. Offices depend on the debt table, which is
 * therefore fetched first.
 */
#include "data/Pro.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "data/MasterShape.h"
#include "platform/core/assets.h"
#include "platform/core/log.h"

namespace {

std::string readMasterFile(const std::string& name) {
  auto path = platform::AssetPaths::find("master/" + name + ".txt");
  if (!path) {
    platform::logError("master table " + name + " not found; it reads as empty");
    return "";
  }
  // Binary mode keeps the line breaks as written; MasterText::parse brings them to one form.
  std::ifstream in(*path, std::ios::binary);
  if (!in) {
    platform::logError("master table " + name + " cannot be read; it reads as empty");
    return "";
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

const std::vector<std::string>& Pro::tableNames() {
  static const std::vector<std::string> names{"bukkenMasta", "charactorMasta",  "masscomMasta",
                                              "debtMasta",   "shopMasta",       "officeMasta",
                                              "atmMasta",    "seikouritsuMasta"};
  return names;
}

Pro::Pro() : fromFiles_(true) {}

Pro::Pro(std::map<std::string, std::string> texts) : fromFiles_(false), texts_(std::move(texts)) {}

// The returned reference stays valid while other tables are added, because a std::map does not
// move its elements. Since even an empty result is cached, a missing table is reported on its
// first request only.
const std::vector<MasterRow>& Pro::rows(const std::string& name) {
  auto it = parsed_.find(name);
  if (it != parsed_.end()) return it->second;
  std::string text;
  if (fromFiles_) {
    text = readMasterFile(name);
  } else if (auto t = texts_.find(name); t != texts_.end()) {
    text = t->second;
  }
  auto parsed = MasterText::parse(text);
  // Repair comes before caching, so every getter sees the corrected numbers.
  MasterShape::repair(name, parsed);
  return parsed_.emplace(name, std::move(parsed)).first->second;
}

const std::vector<MasterRow>& Pro::bukkenRows() {
  if (!bukkenRows_) {
    // A second row for the same area and index could never be told apart
    // from the first (the save keeps area and index only), so it is dropped.
    std::set<std::pair<std::int64_t, std::int64_t>> seen;
    // Created before the loop so that a table without rows is remembered as well.
    bukkenRows_.emplace();
    for (const auto& row : rows("bukkenMasta")) {
      // The key uses the numbers read, not the text, so '3' and '3.0' count as the same index.
      auto key = std::make_pair(MasterText::cellInt(row, 0), MasterText::cellInt(row, 6));
      if (!seen.insert(key).second) {
        platform::logWarn("bukkenMasta: a second row for area " + std::to_string(key.first) + " index " +
                          std::to_string(key.second) + " is ignored");
        continue;
      }
      bukkenRows_->push_back(row);
    }
  }
  return *bukkenRows_;
}

std::vector<std::shared_ptr<BukkenData>> Pro::getAreaBukkenMasta(int areaNo) {
  std::vector<std::shared_ptr<BukkenData>> out;
  for (const auto& row : bukkenRows()) {
    if (MasterText::cellInt(row, 0) == areaNo) out.push_back(std::make_shared<BukkenData>(row));
  }
  return out;
}

// At most one row can match, since bukkenRows has dropped repeats. The object is new on each call,
// so compare area and index, not pointers.
std::shared_ptr<BukkenData> Pro::getSingleBukkenData(int areaNo, int index) {
  for (const auto& row : bukkenRows()) {
    if (MasterText::cellInt(row, 0) == areaNo && MasterText::cellInt(row, 6) == index) {
      return std::make_shared<BukkenData>(row);
    }
  }
  throw std::runtime_error("そんな物件データはない");
}

const std::vector<std::shared_ptr<CharData>>& Pro::allChars() {
  if (!chars_) {
    chars_.emplace();
    for (const auto& row : rows("charactorMasta")) chars_->push_back(std::make_shared<CharData>(row));
  }
  return *chars_;
}

// Builds from the cells rather than from allChars, so the caller gets objects separate from those
// of getCharNoByIndex.
std::vector<std::shared_ptr<CharData>> Pro::getAreaCharMasta(int areaNo) {
  std::vector<std::shared_ptr<CharData>> out;
  for (const auto& row : rows("charactorMasta")) {
    if (MasterText::cellInt(row, 1) == areaNo) out.push_back(std::make_shared<CharData>(row));
  }
  return out;
}

std::shared_ptr<CharData> Pro::getCharNoByIndex(int index) {
  for (const auto& c : allChars()) {
    if (c->getDataIndex() == index) return c;
  }
  throw std::runtime_error("そんなキャラは存在しない");
}

std::shared_ptr<MassComData> Pro::getMassComData() {
  if (!massCom_) {
    const auto& r = rows("masscomMasta");
    // The outer optional says the table was looked at, the inner pointer whether it had a row. A
    // null is thus kept too, and the error is logged once.
    massCom_ = r.empty() ? nullptr : std::make_shared<MassComData>(r.front());
    if (r.empty()) platform::logError("masscomMasta has no row");
  }
  return *massCom_;
}

const std::vector<std::shared_ptr<DebtMasta>>& Pro::getDebtMasta() {
  if (!debt_) {
    debt_.emplace();
    for (const auto& row : rows("debtMasta")) debt_->push_back(std::make_shared<DebtMasta>(row));
  }
  return *debt_;
}

// Puts a null in front so that the first row lands at index 1. The place comes from row order, not
// from the number in the row's own cell.
template <class T>
std::vector<std::shared_ptr<T>> Pro::oneBased(const std::string& name) {
  std::vector<std::shared_ptr<T>> out{nullptr};
  for (const auto& row : rows(name)) out.push_back(std::make_shared<T>(row));
  return out;
}

const std::vector<std::shared_ptr<ShopMastaType>>& Pro::getShopMasta() {
  if (!shops_) shops_ = oneBased<ShopMastaType>("shopMasta");
  return *shops_;
}

const std::vector<std::shared_ptr<OfficeMastaType>>& Pro::getOfficeMasta() {
  if (!offices_) {
    // The constructor of an office needs the debt rows to sum its unlock total, which is why
    // oneBased cannot build this list.
    const auto& debt = getDebtMasta();
    offices_.emplace(1, nullptr);
    for (const auto& row : rows("officeMasta"))
      offices_->push_back(std::make_shared<OfficeMastaType>(row, debt));
  }
  return *offices_;
}

std::shared_ptr<OfficeMastaType> Pro::getOfficeMastaByNo(int No) {
  const auto& offices = getOfficeMasta();
  // A size of 1 is just the null in front. Going on would give clamp an upper bound of 0 below its
  // lower bound of 1, which is undefined.
  if (offices.size() < 2) return nullptr;
  int last = static_cast<int>(offices.size()) - 1;
  // With eight offices, 0 gives office 1 and 12 gives office 8.
  return offices[static_cast<std::size_t>(std::clamp(No, 1, last))];
}

const std::vector<std::shared_ptr<AtmMastaType>>& Pro::getAtmMasta() {
  if (!atm_) atm_ = oneBased<AtmMastaType>("atmMasta");
  return *atm_;
}

const std::vector<std::shared_ptr<SeikouritsuMastaType>>& Pro::getSeikouritsuMasta() {
  // No null in front here: the first row serves reputation 100 and row 101 serves 0.
  if (!rates_) {
    rates_.emplace();
    for (const auto& row : rows("seikouritsuMasta"))
      rates_->push_back(std::make_shared<SeikouritsuMastaType>(row));
  }
  return *rates_;
}
