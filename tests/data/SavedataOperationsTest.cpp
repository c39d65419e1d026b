/*
 * Exercises the everyday operations of Savedata on the small tables: money, debt, held properties,
 * shop offers, sale records, stories and the calendar. Many checks turn on timing, since some
 * changes take effect at once, some wait for _save(), and a few write to the store by themselves.
 * A test that needs the later state therefore saves or reopens in between.
 */
#include "SavedataFixture.h"
#include "app/Main.h"
#include "platform/time/virtual_clock.h"

using platform::Value;

namespace {

TEST_F(SavedataFixture, MoneyIsClamped) {
  Savedata sd(so, pro);
  for (auto [in, out] : {std::pair{-5.0, 0.0}, {1e13, Main::INFINITY_MONEY}, {12.5, 12.5}}) {
    sd.setMoney(in);
    EXPECT_EQ(sd.getMoney(), out) << in;
  }
  // NaN is ignored rather than clamped, so the 12.5 from the last loop round stays.
  sd.setMoney(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(sd.getMoney(), 12.5);
}

TEST_F(SavedataFixture, DebtStepsAndWhatTheyUnlock) {
  Savedata sd(so, pro);
  // At step 0 the next payment is that of row 1, 100. Both bribe prices checked in this test are a
  // fifth of a payment: 100 gives 20, and the last row's 300 gives 60.
  EXPECT_EQ(sd.getNextHensaigaku(), 100);
  EXPECT_EQ(sd.getWairoCost(), 20);
  sd.setDebtStep(2);
  // Step 2 has paid rows 0 to 2: 0 + 100 + 200 = 300.
  EXPECT_EQ(sd.getDebt(), Savedata::DEFAULT_DEBT - 300) << "the debt follows at once";
  EXPECT_EQ(sd.getOfficeUnlockLv(), 1) << "the unlock levels wait for the next save";
  ASSERT_TRUE(sd._save());
  EXPECT_EQ(sd.getOfficeUnlockLv(), 2);
  sd.setDebtStep(3);
  EXPECT_EQ(sd.getNextHensaigaku(), 0) << "everything repaid";
  EXPECT_EQ(sd.getWairoCost(), 60) << "the last row's price";
  EXPECT_EQ(sd.getNokoriHensaigaku(3), Savedata::DEFAULT_DEBT - 600);
  // A step past the table counts as the last one, so 99 gives the same 600 as step 3.
  EXPECT_EQ(sd.getNokoriHensaigaku(99), Savedata::DEFAULT_DEBT - 600);
}

TEST_F(SavedataFixture, AddingHeldProperties) {
  Savedata sd(so, pro);
  auto& held = sd.getHaveBukkenData();
  // The reference is taken once and read throughout, so it has to follow each add and delete.
  auto first = pro.getSingleBukkenData(1, 1);
  ASSERT_TRUE(sd.addBukkenData(first, 3));
  EXPECT_EQ(held[0], first) << "a new kind is appended as it is";
  EXPECT_TRUE(sd.getNewGetFlg());
  sd.resetNewGetFlg();
  EXPECT_EQ(sd.getZukanKaihouStatusAll()[1][1], 2);

  // A different object for the same area and index counts as the same kind: the stock grows from 3
  // to 5 and no second entry appears.
  ASSERT_TRUE(sd.addBukkenData(pro.getSingleBukkenData(1, 1), 2));
  EXPECT_EQ(held.size(), 1u);
  EXPECT_EQ(sd.getStockNum(*first), 5);
  EXPECT_FALSE(sd.getNewGetFlg());

  sd.deleteBukkenData(pro.getSingleBukkenData(1, 1));
  EXPECT_EQ(held.size(), 1u) << "only the held object itself is removed";
  // Removal goes by object identity, not by area and index, so callers must pass the pointer taken
  // from the held list.
  sd.deleteBukkenData(first);
  EXPECT_TRUE(held.empty());
  ASSERT_TRUE(sd.addBukkenData(pro.getSingleBukkenData(1, 1), 1));
  EXPECT_EQ(sd.getZukanKaihouStatusAll()[1][1], 2) << "seen before stays seen";
  EXPECT_FALSE(sd.getNewGetFlg());

  // These four join the one already held and fill the limit of five kinds.
  for (int i = 2; i <= 5; ++i) ASSERT_TRUE(sd.addBukkenData(pro.getSingleBukkenData(1, i), 1));
  EXPECT_FALSE(sd.addBukkenData(pro.getSingleBukkenData(1, 6), 1)) << "a sixth kind is refused";
  EXPECT_EQ(held.size(), 5u);
  EXPECT_EQ(sd.getHaveStockData().size(), 5u);
  // A refused property must not be marked as seen either.
  EXPECT_FALSE(sd.getZukanKaihou(*pro.getSingleBukkenData(1, 6)));
  EXPECT_TRUE(sd.addBukkenData(pro.getSingleBukkenData(1, 5), 1)) << "a held kind still grows";
}

TEST_F(SavedataFixture, ShopOfferIsCopiedAndNeverStored) {
  Savedata sd(so, pro);
  EXPECT_TRUE(sd.getShopData().empty());
  // Nine slots let the area number 1 to 8 serve as the index, with slot 0 unused.
  Savedata::ShopOffer offer(9);
  offer[1] = {pro.getSingleBukkenData(1, 1), pro.getSingleBukkenData(1, 6)};
  sd.setTodayShopData(offer);
  ASSERT_EQ(sd.getShopData().size(), 9u);
  ASSERT_EQ(sd.getShopData()[1].size(), 2u);
  // The offer holds copies, so changing the objects passed in does not alter what the shop shows.
  EXPECT_NE(sd.getShopData()[1][0], offer[1][0]);
  EXPECT_EQ(sd.getShopData()[1][1]->getIndex(), 6);
  EXPECT_TRUE(sd.getShopData()[2].empty());
  ASSERT_TRUE(sd._save());
  EXPECT_EQ(sd.getShopData().size(), 9u) << "a save does not drop the offer";
  sd.shopdata_clear();
  EXPECT_TRUE(sd.getShopData().empty());
}

TEST_F(SavedataFixture, SellLogsKeepTheLastTen) {
  Savedata sd(so, pro);
  // The list starts with ten empty records, and each new one pushes out the oldest. After three
  // calls, positions 7 to 9 hold customers 1 to 3 and the front is still empty.
  for (int i = 1; i <= 3; ++i) sd.setSellLog(i, 1, i);
  const auto& logs = sd.getSellLogs();
  ASSERT_EQ(logs.size(), 10u);
  EXPECT_EQ(logs.front()->getCharNo(), 0);
  EXPECT_EQ(logs.back()->getCharNo(), 3);
  EXPECT_EQ(logs[7]->getCharNo(), 1);
}

TEST_F(SavedataFixture, StoriesNewsAndCalendar) {
  Savedata sd(so, pro);
  EXPECT_EQ(sd.checkStoreStoryLow(), 0);
  sd.setBoughtOffice(2);
  sd.setDebtStep(2);
  // The save is needed because the unlock levels are refreshed only then. Row 2 of the debt table,
  // "200,2,2,1", allows low stories up to 2 and high ones up to 1.
  ASSERT_TRUE(sd._save());
  EXPECT_EQ(sd.checkStoreStoryLow(), 2);
  EXPECT_EQ(sd.checkStoreStoryHigh(), 1);
  sd.saveStoryLog(false, 2);
  // Once story 2 is logged as read, nothing is left to tell, and 0 says so.
  EXPECT_EQ(sd.checkStoreStoryLow(), 0);

  struct NewsCase {
    int start, end;
    bool flag;
  };
  // The flag is raised only when credit falls from above 20 to 20 or less. 21 to 20 crosses the
  // line; 20 to 5 started on it already, and 80 to 21 stops just short.
  for (auto c : {NewsCase{21, 20, true}, NewsCase{20, 5, false}, NewsCase{80, 21, false}}) {
    sd.credit = c.start;
    sd.resetNewsFlg();
    sd.credit = c.end;
    sd.checkNewsFlg();
    EXPECT_EQ(sd.newsFlg, c.flag) << c.start << "->" << c.end;
  }

  // Day 1 is a Monday and the week repeats every seven days, so 7 is a Sunday, shown in red, and
  // 13 = 7 + 6 a Saturday, shown in blue.
  EXPECT_EQ(Savedata::getYoubi(7), "日");
  EXPECT_EQ(Savedata::getYoubiColor(7), 0xFF0000u);
  EXPECT_EQ(Savedata::getYoubi(13), "土");
  EXPECT_EQ(Savedata::getYoubiColor(13), 0x0000FFu);
  EXPECT_EQ(Savedata::getYoubi(1), "月");
  EXPECT_EQ(Savedata::getYoubiColor(1), 0xFFFFFFu);
}

TEST_F(SavedataFixture, ReviewGate) {
  Savedata sd(so, pro);
  sd.days = 5;
  EXPECT_FALSE(sd.willReviewYudo());
  sd.days = 6;
  EXPECT_TRUE(sd.willReviewYudo());
  so->set("review", Value(1));
  EXPECT_FALSE(sd.willReviewYudo());
  // Setting the value back to 0 makes sure that the refusal below comes from yudoEnd() and not
  // from the earlier review.
  so->set("review", Value(0));
  sd.yudoEnd();
  EXPECT_FALSE(sd.willReviewYudo());
  reopenFromDisk();
  EXPECT_EQ(so->get("rev_yudoFlg"), Value(1));
}

TEST_F(SavedataFixture, HintWritesOnlyItsTime) {
  // A fixed clock makes the recorded time exact; the former clock is put back afterwards, since
  // the setting is shared by the whole program.
  auto clock = std::make_shared<platform::VirtualClock>(1'700'000'000'000);
  auto previous = platform::setCurrentClock(clock);
  {
    Savedata sd(so, pro);
    ASSERT_TRUE(sd._save());
    auto& held = sd.getHaveBukkenData();
    // Set after the save, so this amount exists only in memory when the hint is used.
    sd.setMoney(5555);
    ASSERT_TRUE(sd.useMiyaburu());
    EXPECT_EQ(sd.getUsedMiyaburuTime(), 1'700'000'000'000);
    // The hint must not reload the data, which would replace unsaved values such as the money with
    // stored ones.
    EXPECT_EQ(&held, &sd.getHaveBukkenData());
    EXPECT_EQ(sd.getMoney(), 5555);
  }
  platform::setCurrentClock(previous);
  reopenFromDisk();
  Savedata sd(so, pro);
  EXPECT_EQ(sd.getUsedMiyaburuTime(), 1'700'000'000'000);
  EXPECT_EQ(sd.getMoney(), 1000) << "the day's unsaved money stays out of the store";
}

}  // namespace
