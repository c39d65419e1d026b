/*
 * Sorts the property rows into genre tabs once, at construction, and afterwards only answers
 * questions about them. The owned and new states are not kept here: callers pass in the table, so
 * the same catalogue can be asked about a saved copy. Null rows, unknown genres and rarities
 * outside 1 to 6 never enter a tab or the total.
 */
#include "zukan/ZukanCatalog.h"

#include <algorithm>
#include <cmath>

#include "data/BukkenData.h"

namespace {
int tabOf(const std::string& genre) {
  if (genre == BukkenData::GENRE_1) return 1;
  if (genre == BukkenData::GENRE_2) return 2;
  if (genre == BukkenData::GENRE_3) return 3;
  return 0;
}
// Gives an unknown tab something to refer to, since genreBukkenData returns a reference that must
// outlive the call.
const ZukanCatalog::Entries kNone;
}  // namespace

ZukanCatalog::ZukanCatalog(const Entries& source) {
  std::array<Entries, TABS> byGenre;
  for (const auto& b : source)
    if (b)
      if (int t = tabOf(b->getGenre())) byGenre[static_cast<std::size_t>(t - 1)].push_back(b);
  for (std::size_t t = 0; t < TABS; ++t) {
    // Rows A, B, C of rarities 2, 1, 2 come out as B, C, A: rarity ascending, source order
    // reversed within it.
    for (int r = 1; r <= RARITY_MAX; ++r)
      for (auto it = byGenre[t].rbegin(); it != byGenre[t].rend(); ++it)
        if ((*it)->getRarerity() == r) m_tabs[t].push_back(*it);
    m_maxLength = std::max(m_maxLength, m_tabs[t].size());
    m_size += m_tabs[t].size();
  }
}

ZukanCatalog ZukanCatalog::fromMaster(Pro& pro) {
  Entries source;
  for (int area = 1; area <= Savedata::AREA_COUNT; ++area) {
    auto rows = pro.getAreaBukkenMasta(area);
    source.insert(source.end(), rows.begin(), rows.end());
  }
  return ZukanCatalog(source);
}

const ZukanCatalog::Entries& ZukanCatalog::genreBukkenData(int tab) const {
  if (tab < 1 || tab > TABS) return kNone;
  return m_tabs[static_cast<std::size_t>(tab - 1)];
}

std::int64_t ZukanCatalog::state(const Savedata::ZukanTable& table, const BukkenData& b) {
  const int a = b.getAreaNo();
  const int i = b.getIndex();
  // Checked before the casts, because a negative number would turn into a huge index.
  if (a < 0 || a > Savedata::AREA_COUNT || i < 0 || i >= Savedata::ZUKAN_SLOTS) return 0;
  return table[static_cast<std::size_t>(a)][static_cast<std::size_t>(i)];
}

int ZukanCatalog::completion(const Savedata::ZukanTable& table) const {
  if (m_size == 0) return 0;
  int count = 0;
  for (std::size_t a = 1; a <= Savedata::AREA_COUNT; ++a)
    for (std::size_t i = 1; i <= 10; ++i)
      if (table[a][i] > 0) ++count;
  // The division first, as the book always counted it: 29 of 100 shows 28.
  return static_cast<int>(std::floor(100.0 * (static_cast<double>(count) / static_cast<double>(m_size))));
}

bool ZukanCatalog::tabHasNew(int tab, const Savedata::ZukanTable& table) const {
  const auto& entries = genreBukkenData(tab);
  // Entries can be dereferenced without a check, as the constructor let no null through; an
  // unknown tab has none and answers false.
  return std::any_of(entries.begin(), entries.end(), [&](const auto& b) { return state(table, *b) == 1; });
}
