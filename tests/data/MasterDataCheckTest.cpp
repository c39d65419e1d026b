// Checks the shipped master texts against what the screens index by.
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "data/Pro.h"
#include "platform/core/assets.h"

namespace {

// The raw rows of a shipped table, or nullopt when the file is not there yet.
std::optional<std::vector<MasterRow>> shipped(const std::string& name) {
  // A missing file gives nullopt, while a file that exists but is empty gives a value holding no
  // rows. Callers rely on the difference: the first case is passed over or skipped, the second
  // must fail a check.
  auto path = platform::AssetPaths::find("master/" + name + ".txt");
  if (!path) return std::nullopt;
  // Binary mode hands the bytes to the parser as they were shipped, so no platform translates the
  // line ends on the way.
  std::ifstream in(*path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return MasterText::parse(text.str());
}

// This has to be a macro because GTEST_SKIP returns from the function it expands in, which must be
// the test body itself. It declares var in the caller's scope as an optional, so tests read the
// rows through a dereference. The closing cast only lets the call end in a semicolon.
#define REQUIRE_TABLE(var, name)                               \
  auto var = shipped(name);                                    \
  if (!var) GTEST_SKIP() << name << ".txt is not shipped yet"; \
  static_cast<void>(0)

// Number of cells each row must have after parsing. The parser drops an empty cell and shifts the
// rest left, so "a,b,,d" arrives as 3 cells; a forgotten value therefore shows up here as a short
// row.
const std::map<std::string, std::size_t> kCells{
    {"bukkenMasta", 11}, {"charactorMasta", 18}, {"masscomMasta", 3}, {"debtMasta", 4},
    {"shopMasta", 9},    {"officeMasta", 7},     {"atmMasta", 3},     {"seikouritsuMasta", 4}};

TEST(MasterDataCheck, CellCountsAndNoPaddedCells) {
  int checked = 0;
  for (const auto& [name, cells] : kCells) {
    auto rows = shipped(name);
    // Absent tables are passed over one at a time; the test as a whole is skipped only when none
    // of them was found.
    if (!rows) continue;
    ++checked;
    ASSERT_FALSE(rows->empty()) << name;
    std::size_t n = 0;
    for (const auto& row : *rows) {
      ++n;
      // Only the first row of this table is held to the rules. The counter has already been
      // raised, so row 1 is checked and the loop stops on reaching row 2.
      if (name == "masscomMasta" && n > 1) break;
      EXPECT_EQ(row.size(), cells) << name << " row " << n;
      for (const auto& cell : row) {
        // ASCII space, tab, and the three UTF-8 bytes of the full-width space, which is easily
        // typed by accident in Japanese text.
        for (const std::string pad : {" ", "\t", "\xE3\x80\x80"}) {
          // Searching backwards from position 0 can match only at the very start, so this is a
          // starts-with test.
          EXPECT_NE(cell.rfind(pad, 0), 0u) << name << " row " << n << " starts with a space: " << cell;
          // The length is compared first because the subtraction is unsigned: a one-byte cell
          // minus a three-byte pad would wrap to a huge position.
          EXPECT_FALSE(cell.size() >= pad.size() &&
                       cell.compare(cell.size() - pad.size(), pad.size(), pad) == 0)
              << name << " row " << n << " ends with a space: " << cell;
        }
      }
    }
  }
  if (checked == 0) GTEST_SKIP() << "no master table shipped yet";
}

TEST(MasterDataCheck, Properties) {
  REQUIRE_TABLE(rows, "bukkenMasta");
  Pro pro;
  // Area and index together identify a property. The check runs on the raw rows because Pro drops
  // a repeated pair when it builds its area lists, which would hide the duplicate.
  std::set<std::pair<int, int>> seen;
  for (const auto& row : *rows) {
    BukkenData b(row);
    EXPECT_TRUE(seen.insert({b.getAreaNo(), b.getIndex()}).second) << b.getBukkenName();
    EXPECT_GE(b.getRarerity(), 1) << b.getBukkenName();
    EXPECT_LE(b.getRarerity(), 6) << b.getBukkenName();
    EXPECT_TRUE(b.getGenre() == BukkenData::GENRE_1 || b.getGenre() == BukkenData::GENRE_2 ||
                b.getGenre() == BukkenData::GENRE_3)
        << b.getBukkenName() << ": " << b.getGenre();
    EXPECT_GT(b.getBuyValue(), 0) << b.getBukkenName();
    EXPECT_GT(b.getSellValue(), 0) << b.getBukkenName();
    EXPECT_GE(b.getDefaultStock(), 1) << b.getBukkenName();
  }
  // Position i of an area's list must hold index i + 1, so neither a gap nor a wrong order within
  // an area gets through.
  for (int area = 1; area <= 8; ++area) {
    auto list = pro.getAreaBukkenMasta(area);
    ASSERT_EQ(list.size(), 10u) << "area " << area;
    for (int i = 0; i < 10; ++i)
      EXPECT_EQ(list[static_cast<std::size_t>(i)]->getIndex(), i + 1) << "area " << area;
  }
  // Eight areas of ten already account for 80 rows, so a larger total means a duplicate or a row
  // filed under some other area.
  EXPECT_EQ(rows->size(), 80u);
}

TEST(MasterDataCheck, Customers) {
  REQUIRE_TABLE(rows, "charactorMasta");
  std::set<int> numbers;
  std::map<int, int> perArea;
  for (const auto& row : *rows) {
    CharData c(row);
    EXPECT_GE(c.getDataIndex(), 1) << c.getCharName();
    EXPECT_TRUE(numbers.insert(c.getDataIndex()).second)
        << "customer number " << c.getDataIndex() << " twice";
    EXPECT_GE(c.getSkinNo(), 1) << c.getCharName();
    EXPECT_LE(c.getSkinNo(), 29) << c.getCharName() << ": skin 30 is the press visitor's";
    EXPECT_GT(c.getHoseichi(), 0) << c.getCharName();
    // The raw cell is read here because getHoseichi() turns a missing or unreadable factor into 1,
    // which would pass the check above. cellReal gives NaN for a cell that is absent.
    EXPECT_FALSE(std::isnan(MasterText::cellReal(row, 17))) << c.getCharName() << " has no correction factor";
    ++perArea[c.getAreaNo()];
  }
  // Indexing the map creates a zero entry for an area without customers, so after this loop the
  // keys 1 to 8 all exist. A size of 8 then proves that no other area number occurred.
  for (int area = 1; area <= 8; ++area) EXPECT_GE(perArea[area], 10) << "area " << area;
  EXPECT_EQ(perArea.size(), 8u) << "customers outside areas 1..8";
}

TEST(MasterDataCheck, ShopsAndStories) {
  REQUIRE_TABLE(rows, "shopMasta");
  ASSERT_EQ(rows->size(), 8u);
  for (std::size_t i = 0; i < rows->size(); ++i) {
    const auto& row = (*rows)[i];
    // The shop number must match the row's position, counted from 1.
    EXPECT_EQ(MasterText::cellInt(row, 0), static_cast<int>(i) + 1);
    // Cells 6 and 7 hold the low and the high story. Only the first occurrence of a placeholder is
    // replaced, so a second one in the same text would stay visible to the player.
    for (std::size_t story : {6u, 7u}) {
      const std::string& text = MasterText::cellText(row, story);
      for (const std::string key : {"AAAA", "SSSS", "NNNN"}) {
        auto first = text.find(key);
        EXPECT_TRUE(first == std::string::npos || text.find(key, first + 1) == std::string::npos)
            << "shop " << i + 1 << " story " << story << " holds " << key << " twice";
      }
    }
  }
  Pro pro;
  // The shop list keeps slot 0 unused, so the shop number is the index.
  for (int a = 1; a <= 8; ++a) {
    EXPECT_EQ(pro.getShopMasta()[static_cast<std::size_t>(a)]->getLowStory().find("AAAA"), std::string::npos);
  }
}

TEST(MasterDataCheck, PressVisitor) {
  REQUIRE_TABLE(rows, "masscomMasta");
  ASSERT_GE(rows->size(), 1u);
  EXPECT_EQ(rows->front().size(), 3u);
}

TEST(MasterDataCheck, DebtAgainstOffices) {
  REQUIRE_TABLE(debt, "debtMasta");
  REQUIRE_TABLE(offices, "officeMasta");
  Pro pro;
  const auto& rows = pro.getDebtMasta();
  ASSERT_GE(rows.size(), 2u);
  // The total is kept in 64 bits, so that wrong amounts in the table give a wrong sum rather than
  // an overflow.
  std::int64_t sum = 0;
  for (std::size_t s = 0; s < rows.size(); ++s) {
    sum += rows[s]->getPayValue();
    // Step 0 is the state before any repayment and may cost nothing; each later step must ask for
    // at least 1.
    if (s > 0) {
      EXPECT_GE(rows[s]->getPayValue(), 1) << "step " << s;
    }
    for (int lv : {rows[s]->getMaxOfficeLv(), rows[s]->getLowLv(), rows[s]->getHighLv()}) {
      EXPECT_GE(lv, 0) << "step " << s;
      EXPECT_LE(lv, 8) << "step " << s;
    }
  }
  EXPECT_EQ(sum, 1'000'000'000);

  const auto& office = pro.getOfficeMasta();
  // Eight offices plus the unused slot 0, which lets the office number serve as the index.
  ASSERT_EQ(office.size(), 9u);
  for (int k = 1; k <= 8; ++k) EXPECT_EQ(office[static_cast<std::size_t>(k)]->getIndex(), k);
  // Works out the highest office open at each step from the office table and compares it with the
  // level written in the debt table. With opening levels 0 and 2 for offices 1 and 2, steps 0 and
  // 1 give office 1 and step 2 gives office 2. The two tables must therefore be edited together.
  for (std::size_t s = 0; s < rows.size(); ++s) {
    int highest = 0;
    for (int k = 1; k <= 8; ++k) {
      if (office[static_cast<std::size_t>(k)]->getKaihouLv() <= static_cast<int>(s)) highest = k;
    }
    EXPECT_EQ(rows[s]->getMaxOfficeLv(), highest) << "step " << s;
  }
  EXPECT_EQ(office[1]->getKaihouLv(), 0) << "the first office is owned from the start";
}

TEST(MasterDataCheck, SuccessRates) {
  REQUIRE_TABLE(rows, "seikouritsuMasta");
  // 101 rows make every index from 0 to 100 valid.
  ASSERT_EQ(rows->size(), 101u);
  for (std::size_t r = 0; r < rows->size(); ++r) {
    SeikouritsuMastaType row((*rows)[r]);
    for (int v : {row.getNormalSeikouritsu(), row.getDoubleSeikouritsu(), row.getTripleSeikouritsu(),
                  row.getBossyuHasseiritsu()}) {
      EXPECT_GE(v, 0) << "row " << r;
      EXPECT_LE(v, 100) << "row " << r;
    }
  }
}

TEST(MasterDataCheck, CashMachine) {
  REQUIRE_TABLE(rows, "atmMasta");
  Pro pro;
  const auto& atm = pro.getAtmMasta();
  ASSERT_GE(atm.size(), 2u);
  for (std::size_t lv = 1; lv < atm.size(); ++lv) {
    EXPECT_GE(atm[lv]->getValue(), 1) << "level " << lv;
    // Every level below the last needs a positive requirement, while the last must read 0, as
    // checked after the loop. Levels start at 1, since slot 0 of the list is not a level.
    if (lv + 1 < atm.size()) {
      EXPECT_GT(atm[lv]->getMustExp(), 0) << "level " << lv << " would stop the machine";
    }
  }
  EXPECT_EQ(atm.back()->getMustExp(), 0);
}

}  // namespace
