/*
 * Checks the repayment rules without a scene: what the boss says, what a tap on him does, and what
 * a payment changes. The talk tests are tables over the period, the amount due and the new-area
 * flag. The payment tests work on a Savedata over the fixture's store and reopen it from disk, so
 * they tell a change in memory from one that was saved.
 */
#include <gtest/gtest.h>

#include "data/SavedataFixture.h"
#include "hensai/HensaiPayment.h"
#include "hensai/HensaiTalk.h"

namespace {

TEST(HensaiTalk, LinesByPeriodAndWhetherAnythingIsDue) {
  struct Row {
    int period;
    const char* due;
    const char* repaid;
  };
  const Row rows[] = {
      {HensaiTalk::GREETING, "おう、金は貯まったのか？", "しっかりと働くんだぞ"},
      {HensaiTalk::SHORT, "嘘つく暇があるなら働きやがれ！！", "嘘つく暇があるなら働きやがれ！！"},
      {HensaiTalk::PAID, "また次も頑張れよ", "また次も頑張れよ"},
      {HensaiTalk::CLEARED, "よくやったな、10兆完済だ。", "よくやったな、10兆完済だ。"},
      {HensaiTalk::DECLINED, "そうか・・・・", "10兆円程度で満足するんじゃないぞ"},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(HensaiTalk::line(r.period, 1817), r.due) << r.period;
    EXPECT_EQ(HensaiTalk::line(r.period, 0), r.repaid) << r.period;
  }
}

TEST(HensaiTalk, TalkTapByPeriod) {
  using T = HensaiTalk::Tap;
  struct Row {
    int period;
    std::int64_t next;
    bool newArea;
    T tap;
  };
  // A greeting leads to the question only while something is due. During the question a tap on the
  // talk is ignored, and after a payment the new-area flag puts the notice before leaving.
  const Row rows[] = {
      {HensaiTalk::GREETING, 100, false, T::Ask},      {HensaiTalk::GREETING, 0, false, T::Decline},
      {HensaiTalk::QUESTION, 100, false, T::Ignore},   {HensaiTalk::SHORT, 100, false, T::Leave},
      {HensaiTalk::PAID, 100, false, T::Leave},        {HensaiTalk::PAID, 100, true, T::ShowNotice},
      {HensaiTalk::CLEARED, 0, false, T::Leave},       {HensaiTalk::DECLINED, 0, false, T::Leave},
      {HensaiTalk::DECLINED, 100, false, T::Leave},
  };
  for (const auto& r : rows) {
    // HensaiState takes the amount first and the period second, the reverse of Row.
    HensaiState s{r.next, r.period, r.newArea};
    EXPECT_EQ(HensaiTalk::onTalk(s), r.tap) << r.period << " " << r.next << " " << r.newArea;
  }
}

class HensaiPaymentTest : public SavedataFixture {};

TEST_F(HensaiPaymentTest, ShortMoneyChangesNothingAndWritesNothing) {
  Savedata sd(so, pro);
  sd.setMoney(99);
  auto out = HensaiPayment::pay(sd, 100);
  EXPECT_EQ(out.result, HensaiPayment::Result::Short);
  EXPECT_EQ(sd.getMoney(), 99);
  EXPECT_EQ(sd.getDebtStep(), 0);
  Savedata again(reopenFromDisk(), pro);
  EXPECT_EQ(again.getDebtStep(), 0);
}

TEST_F(HensaiPaymentTest, StepsOfTheTableWithTheOfficeLevelAndTheSave) {
  // Debt rows: 0 | 100 (office 1) | 200 (office 2) | 300 (office 2).
  struct Row {
    int stepBefore;
    std::int64_t next;
    bool newArea;
    bool cleared;
  };
  // The rows depend on their order: each payment is saved and the next Savedata starts from it, so
  // step 0 becomes 1, then 2, then 3. Only the second raises the office level, from 1 to 2; the
  // third reaches the last row and clears the debt.
  const Row rows[] = {{0, 100, false, false}, {1, 200, true, false}, {2, 300, false, true}};
  for (const auto& r : rows) {
    Savedata sd(so, pro);
    ASSERT_EQ(sd.getDebtStep(), r.stepBefore);
    ASSERT_EQ(sd.getNextHensaigaku(), r.next);
    sd.setMoney(static_cast<double>(r.next));  // exactly enough
    auto out = HensaiPayment::pay(sd, r.next);
    EXPECT_EQ(out.result, HensaiPayment::Result::Paid);
    EXPECT_TRUE(out.saved);
    EXPECT_EQ(out.newArea, r.newArea) << r.stepBefore;
    EXPECT_EQ(out.cleared, r.cleared) << r.stepBefore;
    EXPECT_EQ(sd.getMoney(), 0);
    Savedata fromDisk(reopenFromDisk(), pro);
    EXPECT_EQ(fromDisk.getDebtStep(), r.stepBefore + 1);
    EXPECT_EQ(fromDisk.getMoney(), 0);
    // What remains is the starting debt less everything paid so far: 100, then 100+200=300, then
    // 300+300=600.
    EXPECT_EQ(fromDisk.getNokoriHensaigaku(fromDisk.getDebtStep()),
              Savedata::DEFAULT_DEBT - (r.stepBefore == 0 ? 100 : r.stepBefore == 1 ? 300 : 600));
  }
}

TEST_F(HensaiPaymentTest, NothingDueIsAProgrammingError) {
  Savedata sd(so, pro);
  // Step 3 is the last of the four debt rows, so no installment follows it.
  sd.setDebtStep(3);
  sd._save();
  sd.setMoney(500);
#ifdef NDEBUG
  // With NDEBUG the call returns and must leave money and step alone. Otherwise it must end the
  // process, which EXPECT_DEATH runs as a child, matching the message against its error output.
  auto out = HensaiPayment::pay(sd, sd.getNextHensaigaku());
  EXPECT_EQ(out.result, HensaiPayment::Result::NothingDue);
  EXPECT_EQ(sd.getMoney(), 500);
  EXPECT_EQ(sd.getDebtStep(), 3);
#else
  EXPECT_DEATH(HensaiPayment::pay(sd, sd.getNextHensaigaku()), "完済しているのにインターフェースがでているぞ");
#endif
}

}  // namespace
