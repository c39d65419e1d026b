/*
 * Checks how master text turns into rows and how Pro serves those rows to the game. The first
 * tests cover MasterText alone, splitting text into cells and converting cells to numbers. The
 * fixture then builds a Pro from in-memory tables with planted duplicates, missing cells and
 * unreadable values, and its tests check which row wins and what default is read. They also pin
 * down object identity: some lookups hand out new objects on each call, while others share one.
 */
#include "data/Pro.h"

#include <cmath>
#include <stdexcept>

#include <gtest/gtest.h>

namespace {

// Area and index land in cells 0 and 6, the pair by which a property is looked up. The defaults
// let a test spell out only the prices it compares.
std::string bukkenRow(int area, int index, const std::string& name, int buy = 100, int sell = 40) {
  return std::to_string(area) + ",エリア" + std::to_string(area) + ",2," + name + "," + std::to_string(buy) +
         "," + std::to_string(sell) + "," + std::to_string(index) + ",説明,3,住居,雨漏り";
}

// Cells 0 to 16 are always written. An empty factor adds no comma either, so the row ends after 17
// cells and cell 17 is truly absent.
std::string charRow(int no, int area, const std::string& factor) {
  std::string row =
      std::to_string(no) + "," + std::to_string(area) + ",エリア,5,会社員,男,30,名前" + std::to_string(no);
  // Each line of speech carries its own cell number, so a getter that reads the wrong column shows
  // which one it took.
  for (int i = 8; i <= 16; ++i) row += ",台詞" + std::to_string(i);
  if (!factor.empty()) row += "," + factor;
  return row;
}

TEST(MasterTextTest, RowsAndCells) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<MasterRow> rows;
  };
  // An empty cell vanishes instead of staying as an empty string, so the cells after it move one
  // place left. Both forms of the at sign become a CR inside the cell, which is possible because
  // rows are split before that replacement could be mistaken for a line end.
  const std::vector<Case> cases{
      {"empty third cell shifts left", "a,b,,d,e", {{"a", "b", "d", "e"}}},
      {"@ and full-width @ break a cell", "x,上@下,左＠右", {{"x", "上\r下", "左\r右"}}},
      {"blank lines dropped", "\r\ra,b\r\r\rc,d\r", {{"a", "b"}, {"c", "d"}}},
      {"LF and CRLF read as CR", "a,b\nc,d\r\ne,f", {{"a", "b"}, {"c", "d"}, {"e", "f"}}},
      {"no comma keeps one text", "ひとつ", {{"ひとつ"}}},
      {"cells keep their spaces", " a , b", {{" a ", " b"}}},
      {"trailing comma", "a,b,", {{"a", "b"}}},
      {"nothing", "", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(MasterText::parse(c.text), c.rows) << c.name;
}

TEST(MasterTextTest, CellConversions) {
  // Index 9 lies past the end of this row and stands for a missing cell: it reads 0 as an integer,
  // NaN as a real and an empty string as text. Integers drop the fraction, so 3.75 gives 3, and
  // digits count up to the first other character, so "7x" gives 7.
  MasterRow row{"12", "3.75", "abc", "-4", "7x"};
  EXPECT_EQ(MasterText::cellInt(row, 0), 12);
  EXPECT_EQ(MasterText::cellInt(row, 1), 3);
  EXPECT_EQ(MasterText::cellInt(row, 2), 0);
  EXPECT_EQ(MasterText::cellInt(row, 3), -4);
  EXPECT_EQ(MasterText::cellInt(row, 4), 7);
  EXPECT_EQ(MasterText::cellInt(row, 9), 0);
  EXPECT_DOUBLE_EQ(MasterText::cellReal(row, 1), 3.75);
  EXPECT_TRUE(std::isnan(MasterText::cellReal(row, 9)));
  EXPECT_EQ(MasterText::cellText(row, 9), "");
}

class ProFixture : public ::testing::Test {
 protected:
  // The tables are passed as a map from table name to text. The last property row repeats area 1
  // index 1 with other prices, and customer 3 appears in two areas, so the tests can tell which of
  // the rows was kept.
  Pro pro{{
      {"bukkenMasta", bukkenRow(1, 1, "一号", 100, 40) + "\r" + bukkenRow(1, 2, "二号") + "\r\r" +
                          bukkenRow(2, 1, "別区") + "\r" + bukkenRow(1, 1, "重複", 999, 999)},
      {"charactorMasta", charRow(3, 1, "1.2") + "\r" + charRow(4, 2, "") + "\r" + charRow(5, 1, "abc") +
                             "\r" + charRow(3, 2, "0.5")},
      {"masscomMasta", "記者,最初@の台詞,次の台詞\r無視,a,b"},
      {"debtMasta", "100,1,1,0\r200,1,1,1\r300,2,2,1"},
      {"shopMasta", "1,港町,1,海の店,ひとこと,田中,AAAAのSSSSです。NNNN。AAAA,高AAAA,またね"},
      {"officeMasta", "1,港町,1,0,本店,説明,0\r2,山手,2,2,支店,説明,500"},
      {"atmMasta", "1,3,1\r2,0,2"},
      {"seikouritsuMasta", "100,90,60,0\r100,80,50,5"},
  }};
};

TEST_F(ProFixture, PropertyRows) {
  auto area1 = pro.getAreaBukkenMasta(1);
  ASSERT_EQ(area1.size(), 2u) << "the duplicate of area 1 index 1 is dropped";
  EXPECT_EQ(area1[0]->getBukkenName(), "一号");
  EXPECT_EQ(area1[0]->getBuyValue(), 100);
  EXPECT_EQ(area1[0]->getSellValue(), 40);
  EXPECT_EQ(area1[0]->getGenre(), BukkenData::GENRE_1);
  EXPECT_EQ(area1[0]->getAccident(), "雨漏り");
  EXPECT_EQ(pro.getSingleBukkenData(1, 1)->getBukkenName(), "一号");
  EXPECT_TRUE(pro.getAreaBukkenMasta(7).empty());

  // A second call builds new objects over the same source row, so a caller may change its copy
  // without touching another's. The source row is also enough to rebuild the property.
  auto again = pro.getAreaBukkenMasta(1);
  EXPECT_NE(again[0], area1[0]) << "area lists are fresh";
  EXPECT_EQ(again[0]->getMySource(), area1[0]->getMySource());
  BukkenData copy(area1[1]->getMySource());
  EXPECT_EQ(copy.getIndex(), 2);
  EXPECT_NE(pro.getSingleBukkenData(1, 1), pro.getSingleBukkenData(1, 1));

  // The exception is caught by hand because the message text is part of what is checked.
  try {
    pro.getSingleBukkenData(1, 9);
    FAIL() << "no throw";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "そんな物件データはない");
  }
}

TEST_F(ProFixture, CustomerRows) {
  auto area1 = pro.getAreaCharMasta(1);
  ASSERT_EQ(area1.size(), 2u);
  EXPECT_DOUBLE_EQ(area1[0]->getHoseichi(), 1.2);
  EXPECT_DOUBLE_EQ(area1[1]->getHoseichi(), 1.0) << "an unreadable factor reads 1";
  EXPECT_DOUBLE_EQ(pro.getAreaCharMasta(2)[0]->getHoseichi(), 1.0) << "a missing factor reads 1";
  EXPECT_EQ(area1[0]->getYouLoseSerifu(), "台詞16");
  EXPECT_NE(pro.getAreaCharMasta(1)[0], area1[0]);

  // Unlike the area lists above, a lookup by number returns the same object each time, so a change
  // made through one pointer is seen by all holders.
  auto shared = pro.getCharNoByIndex(3);
  EXPECT_EQ(shared, pro.getCharNoByIndex(3)) << "lookups by number are shared";
  EXPECT_EQ(shared->getAreaNo(), 1) << "the first match wins";
  try {
    pro.getCharNoByIndex(0);
    FAIL() << "no throw";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "そんなキャラは存在しない");
  }

  // Only the first row of the table is used, and the skin number 30 does not come from the row,
  // which has just three cells.
  auto press = pro.getMassComData();
  ASSERT_TRUE(press);
  EXPECT_EQ(press, pro.getMassComData());
  EXPECT_EQ(press->getCharName(), "記者");
  EXPECT_EQ(press->getFirstSerifu(), "最初\rの台詞");
  EXPECT_EQ(press->getSecondSerifu(), "次の台詞");
  EXPECT_EQ(press->getSkinNo(), 30);
}

TEST_F(ProFixture, SharedTables) {
  const auto& debt = pro.getDebtMasta();
  ASSERT_EQ(debt.size(), 3u);
  EXPECT_EQ(debt[2]->getPayValue(), 300);
  EXPECT_EQ(debt[1]->getHighLv(), 1);
  // The addresses are compared: the table is kept and returned by reference, not rebuilt for each
  // call.
  EXPECT_EQ(&debt, &pro.getDebtMasta());

  const auto& shops = pro.getShopMasta();
  // One shop row gives a list of two, because slot 0 stays null and the shop number is the index.
  ASSERT_EQ(shops.size(), 2u);
  EXPECT_EQ(shops[0], nullptr);
  EXPECT_EQ(shops[1]->getLowStory(), "港町の海の店です。田中。AAAA") << "only the first AAAA is replaced";
  EXPECT_EQ(shops[1]->getHighStory(), "高港町");

  const auto& offices = pro.getOfficeMasta();
  ASSERT_EQ(offices.size(), 3u);
  // The amount is the sum of the repayments up to and including the office's opening step. Office
  // 1 opens at step 0, which gives 100; office 2 opens at step 2, which gives 100 + 200 + 300 =
  // 600.
  EXPECT_EQ(offices[1]->getKaihouDebt(), 100);
  EXPECT_EQ(offices[2]->getKaihouDebt(), 600);
  // Numbers outside the table are drawn to its nearest end: 0 gives the first office and 9 the
  // last.
  EXPECT_EQ(pro.getOfficeMastaByNo(0), offices[1]);
  EXPECT_EQ(pro.getOfficeMastaByNo(2), offices[2]);
  EXPECT_EQ(pro.getOfficeMastaByNo(9), offices[2]);

  const auto& atm = pro.getAtmMasta();
  ASSERT_EQ(atm.size(), 3u);
  EXPECT_EQ(atm[1]->getMustExp(), 3);
  EXPECT_EQ(atm[2]->getValue(), 2);

  const auto& rates = pro.getSeikouritsuMasta();
  ASSERT_EQ(rates.size(), 2u);
  EXPECT_EQ(rates[1]->getDoubleSeikouritsu(), 80);
  EXPECT_EQ(rates[1]->getBossyuHasseiritsu(), 5);
}

TEST(ProTest, MissingTablesReadEmpty) {
  // With no tables at all, lists are empty and single lookups give null, except the customer
  // lookup, which throws. The shop list still has its null slot 0, hence the size of 1.
  Pro pro{{}};
  EXPECT_TRUE(pro.getAreaBukkenMasta(1).empty());
  EXPECT_TRUE(pro.getDebtMasta().empty());
  EXPECT_EQ(pro.getShopMasta().size(), 1u);
  EXPECT_EQ(pro.getOfficeMastaByNo(1), nullptr);
  EXPECT_EQ(pro.getMassComData(), nullptr);
  EXPECT_THROW(pro.getCharNoByIndex(1), std::runtime_error);
}

}  // namespace
