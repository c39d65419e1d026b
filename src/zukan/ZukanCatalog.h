#pragma once
// The book's three genre tabs: rarity 1 to 6, each walking its genre's rows
// from the last area's last row back to the first, so the rarest and latest
// properties of a rarity lead it.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "data/Savedata.h"

class BukkenData;

class ZukanCatalog {
 public:
  static constexpr int TABS = 3;
  static constexpr int RARITY_MAX = 6;
  using Entries = std::vector<std::shared_ptr<BukkenData>>;

  // `source`: areas 1 to 8 in turn, each area's rows in table order.
  explicit ZukanCatalog(const Entries& source);
  static ZukanCatalog fromMaster(Pro& pro);

  // Tab 1 to 3; an unknown tab is empty.
  const Entries& genreBukkenData(int tab) const;
  std::size_t MAX_LENGTH() const { return m_maxLength; }
  std::size_t size() const { return m_size; }

  // The book state of a row: 0 never owned, 1 new, 2 seen. A row whose area
  // or index lies outside the table reads 0.
  static std::int64_t state(const Savedata::ZukanTable& table, const BukkenData& b);
  // Whole percent of the catalogue ever owned, counting areas 1 to 8 and
  // indices 1 to 10 of the table; 0 for an empty catalogue.
  int completion(const Savedata::ZukanTable& table) const;
  bool tabHasNew(int tab, const Savedata::ZukanTable& table) const;

 private:
  std::array<Entries, TABS> m_tabs;
  std::size_t m_maxLength = 0;
  std::size_t m_size = 0;
};
