/*
 * Checks the rules for unlocking, buying and moving between offices, and the counter behind the
 * progress display that follows. The rule tests work on a Savedata over small tables, and the
 * purchase test opens the save again from disk to prove that a deal was written. The counter tests
 * need no save: they step an OfficeProgress tick by tick and note when each event first appears.
 */
#include <gtest/gtest.h>

#include <vector>

#include "data/SavedataFixture.h"
#include "office/OfficeProgress.h"
#include "office/OfficeRules.h"

namespace {

class OfficeRulesTest : public SavedataFixture {
 protected:
  std::shared_ptr<OfficeMastaType> office(int n) { return pro.getOfficeMastaByNo(n); }
};

// The amount is the debt remaining now less the debt remaining at the unlock step: 300 at step 0,
// 200 once the first 100 is repaid, 0 at step 2. It is not clamped, so step 3 gives -300. Reaching
// the step unlocks the office but does not buy it.
TEST_F(OfficeRulesTest, CellsLockedUntilTheUnlockStepWithTheAmountStillToRepay) {
  // Office 2 unlocks at step 2, once 100 + 200 are repaid.
  struct Row {
    int step;
    bool unlocked;
    const char* name;
    std::int64_t still;
  };
  const Row rows[] = {{0, false, "?????", 300}, {1, false, "?????", 200}, {2, true, "o2", 0}, {3, true, "o2", -300}};
  for (const auto& r : rows) {
    Savedata sd(so, pro);
    sd.setDebtStep(r.step);
    auto c = OfficeRules::cell(sd, *office(2));
    EXPECT_EQ(c.unlocked, r.unlocked) << r.step;
    EXPECT_EQ(c.name, r.name) << r.step;
    EXPECT_EQ(c.stillToRepay, r.still) << r.step;
    // Same remaining-debt rule as the repayment screen.
    EXPECT_EQ(c.stillToRepay, sd.getNokoriHensaigaku(r.step) - sd.getNokoriHensaigaku(2));
    EXPECT_FALSE(c.bought);
    EXPECT_FALSE(c.current);
  }
}

TEST_F(OfficeRulesTest, FirstOfficeIsOwnedAndCurrentFromTheStart) {
  Savedata sd(so, pro);
  auto c = OfficeRules::cell(sd, *office(1));
  EXPECT_TRUE(c.unlocked);
  EXPECT_TRUE(c.bought);
  EXPECT_TRUE(c.current);
  EXPECT_EQ(c.name, "o1");
}

// Office 2 costs 50: 49 is refused with nothing changed, and exactly 50 buys it and moves in at
// once. Each block ends its Savedata before the file is opened again, so the values checked next
// come from disk.
TEST_F(OfficeRulesTest, PurchaseWithExactMoneyAndTheMoveAreSaved) {
  {
    Savedata sd(so, pro);
    sd.setDebtStep(2);
    sd.setMoney(49);
    EXPECT_EQ(OfficeRules::buyOrMove(sd, *office(2)), OfficeRules::Deal::Refused);
    EXPECT_EQ(sd.getMoney(), 49);
    EXPECT_FALSE(OfficeRules::isBought(sd, 2));
    EXPECT_EQ(sd.stageNo, 1);
    sd.setMoney(50);
    EXPECT_EQ(OfficeRules::buyOrMove(sd, *office(2)), OfficeRules::Deal::Bought);
    EXPECT_EQ(sd.getMoney(), 0);
  }
  {
    Savedata sd(reopenFromDisk(), pro);
    EXPECT_TRUE(OfficeRules::isBought(sd, 2));
    EXPECT_EQ(sd.stageNo, 2);
    EXPECT_EQ(sd.getMoney(), 0);
    // An owned office moves whatever the money, the current one included.
    EXPECT_EQ(OfficeRules::buyOrMove(sd, *office(1)), OfficeRules::Deal::Moved);
    EXPECT_EQ(OfficeRules::buyOrMove(sd, *office(1)), OfficeRules::Deal::Moved);
  }
  Savedata sd(reopenFromDisk(), pro);
  EXPECT_EQ(sd.stageNo, 1);
}

// The tick of each first appearance: the first shown percentage, 100 %, and the close button.
struct Timing {
  int first = 0, firstPer = -1, full = 0, close = 0, complete = 0;
  std::vector<int> pers;
};
// Plays one whole run; 200 ticks leave room beyond the longer one, which ends at 115. Ticks count
// from 1, so 0 in a Timing field means not seen yet.
Timing run(bool isNew) {
  OfficeProgress p;
  p.start(isNew);
  Timing t;
  for (int tick = 1; tick <= 200; ++tick) {
    auto s = p.step();
    if (s.per) {
      if (!t.first) {
        t.first = tick;
        t.firstPer = *s.per;
      }
      t.pers.push_back(*s.per);
      if (*s.per == 100 && !t.full) t.full = tick;
    }
    if (s.showClose && !t.close) t.close = tick;
    if (s.complete) {
      EXPECT_EQ(t.complete, 0) << "the completion sound plays once";
      t.complete = tick;
    }
  }
  // After completion the counter must sit at REST, or the run would go on or start over.
  EXPECT_EQ(p.loading_cnt, OfficeProgress::REST);
  return t;
}

// A purchase climbs one percent per tick, from 0 at tick 10 to 100 at tick 110, which makes 101
// values. A move climbs by two from 1 at tick 6 to 99 at tick 55, and the next value is held at
// 100 instead of 101. In both the close button follows five ticks after 100.
TEST(OfficeProgress, PurchaseAndMoveTiming) {
  auto buy = run(true);
  EXPECT_EQ(buy.first, 10);
  EXPECT_EQ(buy.firstPer, 0);
  EXPECT_EQ(buy.full, 110);
  EXPECT_EQ(buy.close, 115);
  EXPECT_EQ(buy.complete, 115);
  EXPECT_EQ(buy.pers.size(), 101u);

  auto move = run(false);
  EXPECT_EQ(move.first, 6);
  EXPECT_EQ(move.firstPer, 1);
  EXPECT_EQ(move.full, 56);
  EXPECT_EQ(move.close, 61);
  std::vector<int> odd;
  for (int v = 1; v <= 99; v += 2) odd.push_back(v);
  odd.push_back(100);
  EXPECT_EQ(move.pers, odd);
}

// Stepping without start reports nothing and leaves the counter at START.
TEST(OfficeProgress, NothingBeforeItStarts) {
  OfficeProgress p;
  auto s = p.step();
  EXPECT_FALSE(s.per);
  EXPECT_FALSE(s.showClose);
  EXPECT_EQ(p.loading_cnt, OfficeProgress::START);
}

}  // namespace
