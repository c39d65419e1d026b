/*
 * Checks the path between Savedata and its store in both directions. Building a Savedata fills in
 * missing keys, repairs bad values and writes the result back, so many tests put values in the
 * store first and read them again after construction. _save() writes memory out and then loads it
 * again, which renews the rows but keeps the list objects that callers hold. Reopening the store
 * separates what reached the disk from what was only in memory.
 */
#include <cmath>
#include <fstream>
#include <limits>

#include "SavedataFixture.h"
#include "app/Main.h"

using platform::Value;

namespace {

// Builds a stored list of whole numbers, for comparing with or planting in the store.
Value ints(std::initializer_list<int> v) {
  auto list = std::make_shared<platform::List>();
  for (int i : v) list->push_back(Value(i));
  return Value(list);
}

TEST_F(SavedataFixture, FreshStoreGetsEveryDefault) {
  Savedata sd(so, pro);
  EXPECT_EQ(so->get("money"), Value(1000.0));
  EXPECT_EQ(so->get("debt_step"), Value(0));
  EXPECT_EQ(so->get("days"), Value(1));
  EXPECT_EQ(so->get("credit"), Value(80));
  EXPECT_EQ(so->get("stageNo"), Value(1));
  EXPECT_EQ(so->get("newGetFlg"), Value(0));
  EXPECT_EQ(so->get("rev_yudoFlg"), Value(0));
  // Nine slots for office numbers 0 to 8. Slots 0 and 1 start as bought, so a new game already
  // owns the first office.
  EXPECT_EQ(so->get("boughtOffice"), ints({1, 1, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(so->get("store_kaihou_story_low"), ints({1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(so->get("store_kaihou_story_high"), ints({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(so->get("miyaburu_time"), Value(0.0));
  for (const char* key : {"sell_log_charNo", "sell_log_bukkenAreaNo", "sell_log_bukkenIndexNo"}) {
    EXPECT_EQ(so->get(key), ints({0, 0, 0, 0, 0, 0, 0, 0, 0, 0})) << key;
  }
  EXPECT_EQ(so->get("bonusFlg"), Value(0));
  EXPECT_EQ(so->get("weekly_norma_cnt"), Value(30));
  EXPECT_EQ(so->get("ed_playFlg"), Value(0));
  EXPECT_EQ(so->get("atm_tapCnt"), Value(0));
  EXPECT_EQ(so->get("atmLv"), Value(1));
  EXPECT_EQ(so->get("forcedAngryFlg"), Value(0));
  // Held properties are stored as five fixed slots of area, index and stock; three zeros mark a
  // free slot.
  ASSERT_EQ(so->get("have_bukkenData").size(), 5u);
  EXPECT_EQ(so->get("have_bukkenData").at(4), ints({0, 0, 0}));
  // One inner list per area number, 0 to 8, each empty until something is recorded.
  for (const char* key : {"zukan_kaihou", "zukan_contractLog"}) {
    ASSERT_EQ(so->get(key).size(), 9u) << key;
    EXPECT_EQ(so->get(key).at(8), Value::list()) << key;
  }

  EXPECT_EQ(sd.getMoney(), 1000);
  EXPECT_EQ(sd.days, 1);
  EXPECT_EQ(sd.credit, 80);
  EXPECT_EQ(sd.getDebt(), Savedata::DEFAULT_DEBT - 0);
  EXPECT_TRUE(sd.getHaveBukkenData().empty());
  EXPECT_EQ(sd.getSellLogs().size(), 10u);
  EXPECT_EQ(sd.getSellLogs()[9]->getCharNo(), 0);
  EXPECT_EQ(sd.atmLv, 1);
  EXPECT_EQ(sd.getOfficeUnlockLv(), 1);
  EXPECT_EQ(sd.todayBairitsu, 1);
  EXPECT_FALSE(sd.newsFlg);
}

TEST_F(SavedataFixture, SaveKeepsHeldListsAndRefillsThemWithNewRows) {
  Savedata sd(so, pro);
  // Screens may keep these references across a save, so the test holds them from here on and looks
  // at the same objects afterwards.
  auto& held = sd.getHaveBukkenData();
  auto& stock = sd.getHaveStockData();
  auto& logs = sd.getSellLogs();
  ASSERT_TRUE(sd.addBukkenData(pro.getSingleBukkenData(1, 2), 3));
  ASSERT_TRUE(sd.addBukkenData(pro.getSingleBukkenData(1, 3), 1));
  ASSERT_TRUE(sd.addBukkenData(pro.getSingleBukkenData(2, 1), 2));
  auto oldRow = held[0];
  // Emptying the list first makes the two new records land at positions 0 and 1. The load after
  // the save then has to fill it up to ten again.
  logs.clear();
  sd.setSellLog(1, 1, 2);
  sd.setSellLog(2, 1, 3);
  stock[1] = 0;  // sold out during the day, not yet removed

  ASSERT_TRUE(sd._save());
  // The addresses must not change: the load refills the existing lists and never puts new ones in
  // their place.
  EXPECT_EQ(&held, &sd.getHaveBukkenData());
  EXPECT_EQ(&stock, &sd.getHaveStockData());
  EXPECT_EQ(&logs, &sd.getSellLogs());
  ASSERT_EQ(held.size(), 2u) << "a kind with stock 0 is dropped";
  EXPECT_NE(held[0], oldRow) << "rows are new objects after a load";
  EXPECT_EQ(held[0]->getIndex(), 2);
  EXPECT_EQ(held[1]->getAreaNo(), 2);
  // The middle entry is gone from both lists, so stock 3 belongs to property 2 of area 1 and stock
  // 2 to property 1 of area 2. The two lists are matched by position.
  EXPECT_EQ(stock, (std::vector<int>{3, 2}));
  ASSERT_EQ(logs.size(), 10u);
  EXPECT_EQ(logs[1]->getCharNo(), 2);
  EXPECT_EQ(logs[2]->getCharNo(), 0);
  EXPECT_EQ(so->get("have_bukkenData").at(1), ints({1, 3, 0}))
      << "written as held, dropped by the load after";
  EXPECT_EQ(so->get("have_bukkenData").at(3), ints({0, 0, 0}));

  // A later edit through the same references reaches the next save.
  stock[0] -= 1;
  // Property and stock have to be erased at the same position, or each later property would take
  // its neighbour's count.
  held.erase(held.begin() + 1);
  stock.erase(stock.begin() + 1);
  ASSERT_TRUE(sd._save());
  reopenFromDisk();
  Savedata again(so, pro);
  ASSERT_EQ(again.getHaveBukkenData().size(), 1u);
  EXPECT_EQ(again.getHaveStockData()[0], 2);
}

TEST_F(SavedataFixture, FlagListsReachTheDiskWithAnyFlush) {
  {
    Savedata sd(so, pro);
    sd.setBoughtOffice(2);
    sd.saveStoryLog(false, 2);
    sd.saveStoryLog(true, 1);
    sd.setMoney(5);  // memory only until a full save
    // Flushing the store directly, without _save(), shows which setters change the stored lists
    // themselves.
    ASSERT_TRUE(so->flush());
  }
  reopenFromDisk();
  EXPECT_EQ(so->get("boughtOffice").at(2), Value(1));
  EXPECT_EQ(so->get("store_kaihou_story_low").at(2), Value(1));
  EXPECT_EQ(so->get("store_kaihou_story_high").at(1), Value(1));
  // Still the starting amount, since setMoney() alone leaves the store untouched.
  EXPECT_EQ(so->get("money"), Value(1000.0));
}

TEST_F(SavedataFixture, RoundTripOfEveryKey) {
  {
    Savedata sd(so, pro);
    sd.setMoney(123456.5);
    // Step 2 has paid 0 + 100 + 200, which is the 300 taken off the debt after reopening. The
    // unlock levels read back come from the same table row.
    sd.setDebtStep(2);
    sd.days = 44;
    sd.credit = 37;
    sd.stageNo = 2;
    sd.bonusFlg = 1;
    sd.weekly_norma_cnt = 12;
    // Level 3 is the last row of the small cash machine table, the highest value that a load
    // keeps.
    sd.atmLv = 3;
    sd.atm_tapCnt = 2;
    sd.forcedAngryFlg = 1;
    sd.setBoughtOffice(2);
    sd.saveStoryLog(true, 1);
    ASSERT_TRUE(sd.addBukkenData(pro.getSingleBukkenData(1, 5), 4));
    // Logged twice so that the count read back, 2, proves that the calls add up instead of just
    // setting a mark.
    sd.setContractLog(*pro.getSingleBukkenData(1, 5));
    sd.setContractLog(*pro.getSingleBukkenData(1, 5));
    sd.setSellLog(3, 1, 5);
    ASSERT_TRUE(sd._save());
    // Called after the last _save(), so the cleared state survives the reopening only if
    // gameClear() writes it by itself.
    sd.gameClear();
  }
  reopenFromDisk();
  Savedata sd(so, pro);
  EXPECT_EQ(sd.getMoney(), 123456.5);
  EXPECT_EQ(sd.getDebtStep(), 2);
  EXPECT_EQ(sd.getDebt(), Savedata::DEFAULT_DEBT - 300);
  EXPECT_EQ(sd.getOfficeUnlockLv(), 2);
  EXPECT_EQ(sd.getHighKaihouLv(), 1);
  EXPECT_EQ(sd.days, 44);
  EXPECT_EQ(sd.credit, 37);
  EXPECT_EQ(sd.stageNo, 2);
  EXPECT_EQ(sd.bonusFlg, 1);
  EXPECT_EQ(sd.weekly_norma_cnt, 12);
  EXPECT_EQ(sd.atmLv, 3);
  EXPECT_EQ(sd.atm_tapCnt, 2);
  EXPECT_FALSE(sd.getForceBattle());
  EXPECT_TRUE(sd.isGameCleared());
  EXPECT_EQ(sd.getBoughtOfficeData()->at(2), Value(1));
  EXPECT_TRUE(sd.isHighKaihou(1));
  EXPECT_FALSE(sd.isHighKaihou(2));
  ASSERT_EQ(sd.getHaveBukkenData().size(), 1u);
  EXPECT_EQ(sd.getHaveStockData()[0], 4);
  EXPECT_TRUE(sd.getNewGetFlg());
  EXPECT_TRUE(sd.getZukanKaihou(*pro.getSingleBukkenData(1, 5)));
  EXPECT_EQ(sd.getUseCount(*pro.getSingleBukkenData(1, 5)), 2);
  EXPECT_EQ(sd.getSellLogs().back()->getCharNo(), 3);
  EXPECT_EQ(sd.getSellLogs().back()->getDataNo(), 5);
}

// One key with the value planted in the store and the value expected there once a Savedata has
// been built. Where the two are equal, the case proves that a good value at the edge of its range
// is left alone.
struct RepairCase {
  const char* key;
  Value stored;
  Value repaired;
};

TEST_F(SavedataFixture, BadStoredValuesAreRepairedAndGoodOnesKept) {
  // Values beyond a range are mostly drawn to its nearest end: debt_step 99 becomes 3, the last of
  // four rows, and credit 140 becomes 100. A stageNo outside 1 to 8 goes back to 1 instead, so 9
  // does not become 8. Short lists keep their entries and are padded, while a value of the wrong
  // type gives way to the default.
  const std::vector<RepairCase> cases{
      {"debt_step", Value(99), Value(3)},
      {"debt_step", Value(-2), Value(0)},
      {"debt_step", Value(2), Value(2)},
      {"atmLv", Value(7), Value(3)},
      {"atmLv", Value(0), Value(1)},
      {"atmLv", Value(3), Value(3)},
      {"credit", Value(140), Value(100)},
      {"credit", Value(-5), Value(0)},
      {"credit", Value(0), Value(0)},
      {"stageNo", Value(9), Value(1)},
      {"stageNo", Value(0), Value(1)},
      {"stageNo", Value(8), Value(8)},
      {"money", Value(std::numeric_limits<double>::quiet_NaN()), Value(0.0)},
      {"money", Value(-3.0), Value(0.0)},
      {"money", Value(2e13), Value(Main::INFINITY_MONEY)},
      {"money", Value(0.0), Value(0.0)},
      {"days", Value("seven"), Value(1)},
      // Counts past any real play would overflow the day's sums and steps.
      {"days", Value(std::numeric_limits<std::int64_t>::max()), Value(Savedata::COUNT_LIMIT)},
      {"days", Value(0), Value(1)},
      {"weekly_norma_cnt", Value(std::numeric_limits<std::int64_t>::max()), Value(Savedata::COUNT_LIMIT)},
      {"weekly_norma_cnt", Value(-4), Value(0)},
      {"atm_tapCnt", Value(1e300), Value(Savedata::COUNT_LIMIT)},
      {"atm_tapCnt", Value(std::numeric_limits<std::int64_t>::min()), Value(0)},
      {"miyaburu_time", Value(std::numeric_limits<std::int64_t>::min()), Value(0.0)},
      {"boughtOffice", ints({1, 1, 1}), ints({1, 1, 1, 0, 0, 0, 0, 0, 0})},
      {"store_kaihou_story_high", Value("x"), ints({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
      {"sell_log_charNo", Value(3), ints({0, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
  };
  for (const auto& c : cases) {
    // Clearing first keeps one case's planted value, and the defaults written for it, out of the
    // next.
    so->clear();
    so->set(c.key, c.stored);
    Savedata sd(so, pro);
    // Read from the store and not through a getter, because the constructor must write the repair
    // back.
    EXPECT_EQ(so->get(c.key), c.repaired) << c.key;
  }
  so->clear();
  // If padding made a private copy, offices bought later would be marked there and never reach the
  // store.
  so->set("boughtOffice", ints({1, 1, 1}));
  Savedata sd(so, pro);
  EXPECT_EQ(sd.getBoughtOfficeData(), so->readList("boughtOffice")) << "the padded list is still the store's";
}

TEST_F(SavedataFixture, HugeStockAndContractCountsStayWithinTheCountLimit) {
  constexpr auto huge = std::numeric_limits<std::int64_t>::max();
  // The first slot carries a stock far past an int, the second an ordinary one that must be kept
  // beside it.
  so->set("have_bukkenData", Value::list({Value::list({1, 1, huge}), Value::list({1, 2, 3})}));
  auto areas = Value::list();
  // One list for each area number from 0 up. Position in the list is the property index, so
  // property 1 gets the huge count, which is cut to the limit, and property 2 the negative one,
  // which becomes 0.
  for (int a = 0; a <= Savedata::AREA_COUNT; ++a) areas.asList()->push_back(Value::list({huge, huge, -huge}));
  so->set("zukan_contractLog", areas);
  Savedata sd(so, pro);
  ASSERT_EQ(sd.getHaveStockData().size(), 2u);
  EXPECT_EQ(sd.getHaveStockData()[0], Savedata::COUNT_LIMIT);
  auto first = pro.getSingleBukkenData(1, 1);
  auto second = pro.getSingleBukkenData(1, 2);
  EXPECT_EQ(sd.getUseCount(*first), Savedata::COUNT_LIMIT);
  EXPECT_EQ(sd.getUseCount(*second), 0);
  // Adding at the limit must neither pass it nor wrap round to a negative number; the same holds
  // for the contract count below.
  sd.addBukkenData(first, 5);
  sd.setContractLog(*first);
  EXPECT_EQ(sd.getHaveStockData()[0], Savedata::COUNT_LIMIT);
  EXPECT_EQ(sd.getUseCount(*first), Savedata::COUNT_LIMIT);
}

TEST_F(SavedataFixture, SaleRecordsNamingMissingRowsBecomeEmpty) {
  // Three parallel lists make up the records, matched by position, and a record stands only if
  // both its customer and its property exist. Position 0 names customer 1 and property 2 of area
  // 1, and is kept. The index list is one short, so position 3 has nothing to point to.
  so->set("sell_log_charNo", ints({1, 77, 2, 3}));
  so->set("sell_log_bukkenAreaNo", ints({1, 1, 5, 1}));
  so->set("sell_log_bukkenIndexNo", ints({2, 2, 1}));
  Savedata sd(so, pro);
  const auto& logs = sd.getSellLogs();
  // The planted lists are shorter than ten and must be filled up to the full length.
  ASSERT_EQ(logs.size(), 10u);
  EXPECT_EQ(logs[0]->getCharNo(), 1);
  EXPECT_EQ(logs[1]->getCharNo(), 0) << "customer 77 is in no table";
  EXPECT_EQ(logs[2]->getCharNo(), 0) << "area 5 has no property 1";
  EXPECT_EQ(logs[3]->getCharNo(), 0) << "a missing index reads 0";
}

TEST_F(SavedataFixture, HeldSlotsThatMatchNothingAreDropped) {
  // Only the first slot is good. The others fail in different ways: index 9 is not in area 1, area
  // 0 does not exist, a stock of 0 means nothing is held, and the last is not a list at all.
  auto slots = platform::Value::list({Value::list({1, 1, 2}), Value::list({1, 9, 2}), Value::list({0, 1, 2}),
                                      Value::list({1, 2, 0}), Value("junk")});
  so->set("have_bukkenData", slots);
  Savedata sd(so, pro);
  ASSERT_EQ(sd.getHaveBukkenData().size(), 1u);
  EXPECT_EQ(sd.getHaveBukkenData()[0]->getIndex(), 1);
  ASSERT_TRUE(sd._save());
  // The next save writes the held properties from the front and zeros the remaining slots, which
  // clears the bad entries from the store.
  EXPECT_EQ(so->get("have_bukkenData").at(1), ints({0, 0, 0}));
}

TEST_F(SavedataFixture, SaveReportsAFailedFlush) {
  // An ordinary file stands where the store would need a folder, so nothing can be written below
  // it, whatever rights the test runs with.
  auto blocker = folder_ / "file";
  { std::ofstream(blocker) << "x"; }
  auto bad = platform::Store::open("game", blocker / "sub");
  Savedata sd(bad, pro);
  sd.setMoney(7);
  // The Savedata still works in memory on such a store; only the return value of _save() tells the
  // caller that nothing reached the disk.
  EXPECT_FALSE(sd._save());
  EXPECT_EQ(sd.getMoney(), 7) << "memory stays as it was";
}

}  // namespace
