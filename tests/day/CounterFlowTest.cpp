/*
 * Plays visits at the counter by tapping popups and stepping ticks, then reads the ledger, the
 * savedata, the shown texts and the played sounds. open() has to come first, since it builds the
 * scene and sets flow; arrive() then puts a customer at the counter and opens the talk popup, and
 * offer() taps on through the price popup. Whether that last tap ends in a sale or a refusal
 * depends on the rates given to open(), so rates of 100 or 0 fix the outcome without touching the
 * random numbers.
 */
#include <algorithm>

#include "CounterFixture.h"
#include "day/CounterContracts.h"
#include "platform/clip/clip_contract.h"

TEST_F(CounterFixture, DrawnPopupsKeepTheirContracts) {
  for (const auto& c : counterContracts()) {
    auto errors = platform::checkContract(platform::ClipLibrary::instance(), c);
    // errors.front() is reached only when the check fails, because the streamed message is not
    // evaluated on success; an empty list is never read.
    EXPECT_TRUE(errors.empty()) << errors.front();
  }
}

TEST_F(CounterFixture, WishThenPriceThenBoardTakeTapsOnlyWhenStill) {
  open();
  auto& c = arrive();
  EXPECT_TRUE(talk().visible);
  EXPECT_EQ(textOf("talk_pop.talkBox.name_txt"), c.getMyData()->getCharName());
  EXPECT_EQ(talk().tweet_str, c.getMyData()->getCharName() + "｢s｣");

  tap("talk_pop._bg");
  EXPECT_EQ(count("click"), 1);
  EXPECT_FALSE(scene->find("talk_pop.tw_btn")->visible);
  ticks(3);
  tap("talk_pop._bg");  // the motion plays: refused silently
  EXPECT_EQ(count("click"), 1);
  ticks(13);  // frame 16: the hand-over
  ASSERT_TRUE(select().visible);
  EXPECT_TRUE(select().isFading());
  EXPECT_EQ(textOf("select_pop.btn1.per_txt"), "100%");
  EXPECT_EQ(textOf("select_pop.btn2.per_txt"), "50%");
  EXPECT_EQ(textOf("select_pop.btn3.per_txt"), "30%");
  // Sell value 10, times 2 for the button, times a day factor of 1, gives 20.
  EXPECT_EQ(textOf("select_pop.btn2.value_txt"), "20万円");
  EXPECT_EQ(textOf("select_pop.selectMC.stock_txt"), "3件");
  tap("select_pop.btn1");  // still fading in
  EXPECT_EQ(scene->ledger.keiyakuLog.size(), 0u);
  // The 16 ticks to the hand-over plus these 8 make 24, enough for both the fade-in and the talk's
  // frame 23.
  ticks(8);
  EXPECT_FALSE(talk().visible);  // frame 23 hid it
  tap("select_pop.btn1");
  ASSERT_EQ(scene->ledger.keiyakuLog.size(), 1u);
  EXPECT_FALSE(select().visible);

  // The board plays and stamps; the closing tap waits for it.
  EXPECT_EQ(talk().mystatus, 1);
  EXPECT_TRUE(talk().visible);
  EXPECT_EQ(textOf("talk_pop._result._board.bukkenMC.value_txt"), "10万円");
  // The choice itself may have clicked, so the refused and the accepted tap are measured against
  // the count taken here.
  int clicks = count("click");
  tap("talk_pop._bg");
  EXPECT_EQ(count("click"), clicks);
  ticks(16);
  EXPECT_TRUE(scene->find("talk_pop._result._success")->visible);
  EXPECT_FALSE(scene->find("talk_pop._result._failure")->visible);
  EXPECT_EQ(count("stamp"), 0);  // only the refusal stamp sounds
  // The stamp is there after 16 ticks, but the closing tap has to wait until the board has played
  // on.
  ticks(16);
  tap("talk_pop._bg");
  EXPECT_EQ(count("click"), clicks + 1);
  EXPECT_FALSE(talk().visible);
  EXPECT_EQ(scene->ledger.front_stats, 0);
  EXPECT_EQ(scene->ledger.front_charactor, nullptr);
}

// The offer and the board after it are filled while the customer talks (their pictures are made ahead,
// out of sight), and the offer shows the same when the talk hands over.
TEST_F(CounterFixture, TheOfferIsFilledHiddenWhileTheCustomerTalks) {
  open();
  auto& c = arrive();
  EXPECT_FALSE(select().visible);
  EXPECT_EQ(textOf("select_pop.name_txt"), c.getMyData()->getCharName());
  EXPECT_EQ(textOf("select_pop.btn2.value_txt"), "20万円");
  EXPECT_EQ(textOf("select_pop.btn3.per_txt"), "30%");
  auto* thumb = dynamic_cast<platform::Container*>(scene->find("select_pop.selectMC._thumb"));
  ASSERT_NE(thumb, nullptr);
  EXPECT_EQ(thumb->numChildren(), 1);
  // The board after the choice knows the property already; its price waits for the choice.
  EXPECT_FALSE(scene->find("talk_pop._result")->visible);
  EXPECT_EQ(textOf("talk_pop._result._board.bukkenMC.name_txt"), textOf("select_pop.selectMC.name_txt"));
  EXPECT_FALSE(textOf("talk_pop._result._board.bukkenMC.name_txt").empty());
  // The board and either stamp that may land on it are made while they wait hidden.
  auto asked = runtime->stage().takeReadyAhead();
  for (const char* name : {"talk_pop._result._board", "talk_pop._result._success", "talk_pop._result._failure"}) {
    const platform::DisplayObject* o = scene->find(name);
    ASSERT_NE(o, nullptr) << name;
    // The list holds weak pointers; one that has expired locks to null, which cannot match o after
    // the assertion above.
    EXPECT_TRUE(std::any_of(asked.begin(), asked.end(), [&](const auto& w) { return w.lock().get() == o; })) << name;
  }
  tap("talk_pop._bg");
  ticks(16);
  ASSERT_TRUE(select().visible);
  EXPECT_EQ(textOf("select_pop.name_txt"), c.getMyData()->getCharName());
  EXPECT_EQ(textOf("select_pop.btn2.value_txt"), "20万円");
  EXPECT_EQ(textOf("select_pop.btn3.per_txt"), "30%");
}

TEST_F(CounterFixture, AOneTimesContractCountsSellsAndTakesStock) {
  // One unit of the first kind, two of the second, a customer factor of 1 and a day factor of 2.
  open("100,50,30,0", {1, 2}, 1, 2);
  scene->ledger.sinyou = 98;
  double money0 = scene->ledger.money;
  // Copied before the sale, because the entry leaves have_bukkenData and index 0 then names the
  // other kind.
  auto want = (*scene->ledger.have_bukkenData)[0];
  arrive(0);
  offer(1);
  EXPECT_EQ(scene->ledger.sinyou, 100);  // +4, held at the limit
  // The 1x price of 10, doubled by the day: 10 x 1 x 2 = 20.
  EXPECT_EQ(scene->ledger.today_sellValue, 20);
  EXPECT_EQ(scene->ledger.money, money0 + 20);
  EXPECT_EQ(scene->ledger.keiyaku_cnt, 1);
  EXPECT_EQ(savedata->getUseCount(*want), 1);
  // The kind's last unit: it leaves both lists; the other kind stays.
  ASSERT_EQ(scene->ledger.have_bukkenData->size(), 1u);
  EXPECT_NE((*scene->ledger.have_bukkenData)[0], want);
  EXPECT_EQ(*scene->ledger.stock_Data, (Savedata::StockList{2}));
  EXPECT_EQ(scene->ledger.bairitsuLog, (std::vector<int>{1}));
  EXPECT_EQ(scene->ledger.seikouLog, (std::vector<bool>{true}));
  EXPECT_EQ(scene->ledger.front_charactor->emotion()->name, "Emo_5");
  EXPECT_EQ(textOf("talk_pop._result._board.bukkenMC.value_txt"), "20万円");
}

TEST_F(CounterFixture, ARefusedTripleAtFifteenLeavesZeroAndShowsTheFullFall) {
  // The 3x rate is 0, so the refusal is certain whatever is drawn.
  open("100,100,0,0");
  scene->ledger.sinyou = 15;
  arrive();
  offer(3);
  EXPECT_EQ(scene->ledger.sinyou, 0);
  EXPECT_EQ(scene->ledger.today_sellValue, 0);
  EXPECT_EQ(scene->ledger.keiyaku_cnt, 0);
  EXPECT_EQ(scene->ledger.seikouLog, (std::vector<bool>{false}));
  EXPECT_EQ(*scene->ledger.stock_Data, (Savedata::StockList{3}));
  // 15 - 20 would be -5 and is held at 0, while the banner names the whole fall of 20 rather than
  // the 15 really lost.
  EXPECT_NE(textOf("hyoubanMC._in.naiyou_txt").find("20"), std::string::npos);
  EXPECT_EQ(textOf("talk_pop._result._board.bukkenMC.value_txt"), "30万円");
  ticks(16);
  EXPECT_TRUE(scene->find("talk_pop._result._failure")->visible);
  EXPECT_EQ(count("stamp"), 1);
}

TEST_F(CounterFixture, ShownRatesUseTheCustomersFactorAndAreTheJudgedOnes) {
  // The factor 1.1 turns 100, 50 and 70 into 110, 55 and 77; the first is shown as 100, the limit.
  open("100,50,70,0", {3}, 1.1);
  arrive();
  tap("talk_pop._bg");
  ticks(32);
  EXPECT_EQ(textOf("select_pop.btn1.per_txt"), "100%");
  EXPECT_EQ(textOf("select_pop.btn2.per_txt"), "55%");
  EXPECT_EQ(textOf("select_pop.btn3.per_txt"), "77%");
  EXPECT_EQ(flow->getSeikouritsu(3, 1.1), 77);
}

TEST_F(CounterFixture, ThrowingOutLeavesNoTrace) {
  open();
  int s0 = scene->ledger.sinyou;
  auto& c = arrive();
  offer(0);
  EXPECT_EQ(count("ng"), 1);
  EXPECT_EQ(count("fly"), 1);
  EXPECT_EQ(scene->ledger.front_stats, 0);
  EXPECT_EQ(scene->ledger.front_charactor, nullptr);
  EXPECT_TRUE(scene->ledger.keiyakuLog.empty());
  EXPECT_EQ(scene->ledger.sinyou, s0);
  EXPECT_EQ(scene->ledger.today_sellValue, 0);
  EXPECT_EQ(c.facing(), Charactor::Facing::Away);
  EXPECT_EQ(talk().mystatus, 0);
}

// The result board covers the reputation banner; the player sees it once the
// board closes, for its whole count. A second change restarts the count.
TEST_F(CounterFixture, TheReputationBannerShowsAfterTheBoardForItsFullCount) {
  open();
  arrive();
  offer(1);
  auto* banner = scene->findAs<platform::MovieClip>("hyoubanMC");
  // Longer than the banner's count of 40 ticks, to show that the board holds that count back.
  ticks(24 * 4);
  EXPECT_TRUE(banner->visible) << "it waits under the board";
  tap("talk_pop._bg");
  ASSERT_FALSE(scene->find("talk_pop")->visible);
  EXPECT_TRUE(banner->visible);
  EXPECT_TRUE(banner->isPlaying()) << "it comes in again where it is seen";
  // The limit of 500 turns a banner that never hides into a failed comparison instead of an
  // endless loop.
  auto shownFor = [&] {
    int n = 0;
    while (banner->visible && n < 500) {
      ticks(1);
      ++n;
    }
    return n;
  };
  int animation = 0;
  while (banner->isPlaying() && animation < 100) {
    ticks(1);
    ++animation;
  }
  EXPECT_EQ(shownFor(), 40 - 1) << "40 ticks after its animation, counted from the first still one";

  scene->header->hyoubanMC_start(25);
  while (banner->isPlaying()) ticks(1);
  // Uses up 30 of the first banner's 40 ticks, so a count left running would hide the second one
  // too early.
  ticks(30);
  scene->header->hyoubanMC_start(-25);
  while (banner->isPlaying()) ticks(1);
  EXPECT_GE(shownFor(), 39) << "the second banner is not cut short by the first one's count";
}
