/*
 * Feeds master tables to MasterShape::repair and checks both of its results: the list of fault
 * lines it returns and the rows it corrects in place. Text goes through MasterText::parse first,
 * so the faults are judged on cells as the game would read them. Small hand-written tables cover
 * the broken cases, and the shipped tables must come through without a fault.
 */
#include "data/MasterShape.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "data/Pro.h"
#include "platform/core/assets.h"

namespace {
std::vector<MasterRow> rowsOf(const std::string& text) { return MasterText::parse(text); }
bool mentions(const std::vector<std::string>& faults, const std::string& piece) {
  for (const auto& f : faults)
    if (f.find(piece) != std::string::npos) return true;
  return false;
}
}  // namespace

TEST(MasterShape, EachFaultIsOneLineNamingTableRowAndColumn) {
  struct Case {
    const char* table;
    std::string text;
    const char* fault;
  };
  // A valid row placed ahead of a bad one, so the expected message has to name row 2 and not
  // simply the first row.
  const std::string debtRow = "100,1,1,0\r";
  // Rows and columns in the messages count from 1. The value 1e400 is too large for a double and
  // is reported as not a number, whereas 9223372036854775807 still fits 64 bits and is reported as
  // out of range.
  const Case cases[] = {
      {"atmMasta", "", "atmMasta: the table is empty"},
      {"atmMasta", "1,2,1\r2,x3,2\r", "atmMasta row 2 column 2: 'x3' is not a number"},
      {"atmMasta", "1,2\r", "atmMasta row 1: 2 cells, expected 3"},
      {"shopMasta", "1,a,1,s,h,t,l,h,i\r", "shopMasta: 1 rows, expected 8"},
      {"debtMasta", debtRow + "1e400,1,1,0\r", "debtMasta row 2 column 1: '1e400' is not a number"},
      {"debtMasta", "9223372036854775807,1,1,0\r", "debtMasta row 1 column 1: 9223372036854775807 is outside 0..1000000000"},
      {"atmMasta", "1,2,-5\r", "atmMasta row 1 column 3: -5 is outside 0..999999999999; it reads 0"},
  };
  for (const auto& c : cases) {
    auto rows = rowsOf(c.text);
    auto faults = MasterShape::repair(c.table, rows);
    EXPECT_TRUE(mentions(faults, c.fault)) << c.table << ": " << (faults.empty() ? "(no fault)" : faults[0]);
    // One mistake must give exactly one line; a short row, for instance, may not also complain
    // about the cell it lacks.
    EXPECT_EQ(faults.size(), 1u) << c.table << " " << c.text;
  }
}

TEST(MasterShape, SoundTablesHaveNoFaultAndNumbersPastTheirRangeAreClamped) {
  auto good = rowsOf("1,20,1\r2,30,3\r");
  EXPECT_TRUE(MasterShape::repair("atmMasta", good).empty());
  // The first amount is cut to the top of its range, and the sound 100 in the next row must stay
  // as it is.
  auto big = rowsOf("9223372036854775807,1,1,0\r100,1,1,0\r");
  MasterShape::repair("debtMasta", big);
  EXPECT_EQ(MasterText::cellInt(big[0], 0), 1'000'000'000);
  EXPECT_EQ(MasterText::cellInt(big[1], 0), 100);
}

TEST(MasterShape, ShippedTablesKeepTheirShape) {
  for (const auto& name : Pro::tableNames()) {
    auto path = platform::AssetPaths::find("master/" + name + ".txt");
    if (!path) continue;
    std::ifstream in(*path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    auto rows = MasterText::parse(text.str());
    // Comparing with an empty vector rather than calling empty() makes a failure print the fault
    // lines themselves.
    EXPECT_EQ(MasterShape::repair(name, rows), std::vector<std::string>{}) << name;
  }
}
