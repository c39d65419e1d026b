#include <algorithm>

#include "CounterFixture.h"
#include "ads/InterAdMC.h"
#include "day/Charactor.h"

namespace {
// Seven offers of the cheap kind (sell value 10) on the scene's logs.
void sevenOffers(GameScene& s, Pro& pro) {
  auto b = pro.getSingleBukkenData(1, 1);
  for (int i = 0; i < 7; ++i) {
    s.ledger.keiyakuLog.push_back(b);
    s.ledger.bairitsuLog.push_back(i == 6 ? 3 : 1);
    s.ledger.seikouLog.push_back(i != 6);
    s.ledger.buyerLog.push_back(pro.getAreaCharMasta(1)[static_cast<std::size_t>(i)]);
  }
}
}  // namespace

class DayEndFixture : public CounterFixture {
 protected:
  // The banner runs to its end cue, the result to its last frame.
  void toResult() {
    ticks(63);
    ASSERT_TRUE(result().visible);
    ticks(Result_pop::END_FRAME);
  }
  // The visitor walks in on the office's own ticks.
  void walkIn() {
    for (int i = 0; i < 24 * 40 && !bossyu().isStart(); ++i) runtime->step();
  }
};

TEST_F(DayEndFixture, NormalCloseSavesOnceThenBannerResultAndBackToTheHub) {
  open("100,50,30,0");
  auto days = savedata->days;
  sevenOffers(*scene, *pro);
  scene->ledger.today_sellValue = 60;
  scene->ledger.today_coinValue = 5;
  scene->ledger.keiyaku_cnt = 6;
  scene->ledger.willBossyuFlg = true;  // drawn, but called off by the closing row
  flow->call_dayEnd();
  EXPECT_FALSE(scene->ledger.wasBossyuFlg);
  EXPECT_EQ(scene->ledger.front_stats, 0);
  EXPECT_EQ(savedata->days, days + 1);
  // The six contracts, the failed 3x offer left out.
  ASSERT_FALSE(savedata->getSellLogs().empty());
  EXPECT_EQ(savedata->getSellLogs().back()->getCharNo(), scene->ledger.buyerLog[5]->getDataIndex());
  ASSERT_TRUE(scene->find("eigyo_endMC")->visible);
  ticks(14);
  EXPECT_EQ(count("stamp"), 1);
  ticks(49);
  ASSERT_TRUE(result().visible);
  EXPECT_EQ(music.back(), "result");
  EXPECT_FALSE(scene->find("result_pop.close_btn")->visible);
  ticks(Result_pop::END_FRAME);
  EXPECT_EQ(textOf("result_pop._animation.uriageMC.uriage_txt"), "60万円");
  EXPECT_EQ(textOf("result_pop._animation.totalMC.total_txt"), "65万円");
  EXPECT_EQ(textOf("result_pop._animation._seikouritsu.percent_txt"), "86%");
  EXPECT_EQ(result().tweet_str, "本日の売上げ合計額は65万円でした！");
  // The ad gate is closed: the low layout.
  EXPECT_EQ(scene->find("result_pop._animation")->y, Result_pop::Y_GATE_CLOSED);
  EXPECT_FALSE(scene->find("result_pop._animation._waku")->visible);
  EXPECT_EQ(scene->find("result_pop.close_btn")->y, Result_pop::BTN_Y_GATE_CLOSED);
  EXPECT_EQ(count("comp"), 1);
  EXPECT_EQ(count("cut"), 2);

  tap("result_pop.close_btn");
  EXPECT_TRUE(handedOff());
  EXPECT_FALSE(result().visible);
  EXPECT_EQ(savedata->days, days + 1);  // no second save
}

// The board's frame (its panel, band and title) is made while the day's end plays, not in the first
// frame of the board's zoom.
TEST_F(DayEndFixture, TheBoardsFrameIsMadeWhileTheDayEndPlays) {
  open("100,50,30,0");
  flow->call_dayEnd();
  ASSERT_FALSE(result().visible);
  auto asked = runtime->stage().takeReadyAhead();
  const platform::DisplayObject* board = scene->find("result_pop._animation.resBox");
  ASSERT_NE(board, nullptr);
  EXPECT_TRUE(std::any_of(asked.begin(), asked.end(), [&](const auto& w) { return w.lock().get() == board; }));
}

TEST_F(DayEndFixture, LogShowsFiveRowsAPageWithShortPrices) {
  open("100,50,30,0", {3}, 1, 2);
  sevenOffers(*scene, *pro);
  flow->call_dayEnd();
  toResult();
  tap("result_pop.log_btn");
  auto& log = *result().shousai();
  EXPECT_TRUE(log.visible);
  EXPECT_EQ(log.page_limit, 2);
  const std::string d = "result_pop.shousai_pop._dialog._in.";
  EXPECT_FALSE(scene->find(d + "back_btn")->visible);
  ticks(13);
  EXPECT_TRUE(scene->find(d + "back_btn")->visible);
  EXPECT_TRUE(scene->find(d + "next_btn")->visible);
  EXPECT_FALSE(scene->find(d + "prev_btn")->visible);
  EXPECT_EQ(textOf(d + "list1.value_txt"), "20万円");
  tap(d + "next_btn");
  EXPECT_EQ(log.page_no, 2);
  ticks(13);
  for (int i = 3; i <= 5; ++i) EXPECT_FALSE(scene->find(d + "list" + std::to_string(i))->visible);
  // The failed 3x offer of the sell value 10 on a 2x day: 60 in the short form, failure stamp.
  EXPECT_EQ(textOf(d + "list2.value_txt"), "60万円");
  EXPECT_EQ(scene->findAs<platform::MovieClip>(d + "list2.stampMC")->currentLabel(), "failureFrame");
  EXPECT_EQ(scene->findAs<platform::MovieClip>(d + "list2.baiMC")->currentFrame(), 3);
  EXPECT_FALSE(scene->find(d + "next_btn")->visible);
  EXPECT_TRUE(scene->find(d + "prev_btn")->visible);
  tap(d + "back_btn");
  ticks(10);
  EXPECT_FALSE(log.visible);
  EXPECT_EQ(log.page_no, 2);  // kept for the next opening
}

TEST_F(DayEndFixture, ADayWithoutOffersShowsZeroPercentAndAnEmptyLog) {
  open();
  flow->call_dayEnd();
  toResult();
  EXPECT_EQ(textOf("result_pop._animation._seikouritsu.percent_txt"), "0%");
  tap("result_pop.log_btn");
  ticks(13);
  const std::string d = "result_pop.shousai_pop._dialog._in.";
  for (int i = 1; i <= 5; ++i) EXPECT_FALSE(scene->find(d + "list" + std::to_string(i))->visible);
  EXPECT_FALSE(scene->find(d + "next_btn")->visible);
  EXPECT_FALSE(scene->find(d + "prev_btn")->visible);
}

TEST_F(DayEndFixture, PressDayConfiscatesSavesOnceAndEndsTheVisitOnTheNextTap) {
  open("100,50,30,40", {3});
  savedata->days = 6;
  scene->ledger.willBossyuFlg = true;
  scene->ledger.money = 1320;  // 1,000 + a 300 contract + 20 from the machine
  scene->ledger.today_sellValue = 300;
  scene->ledger.today_coinValue = 20;
  scene->ledger.sinyou = 60;
  sevenOffers(*scene, *pro);
  flow->call_dayEnd();
  EXPECT_TRUE(scene->ledger.wasBossyuFlg);
  EXPECT_EQ(scene->ledger.front_stats, 2);
  // The one save holds the confiscation, the next day and its bonus flag.
  EXPECT_EQ(savedata->getMoney(), 765);
  EXPECT_EQ(savedata->credit, 100);
  EXPECT_EQ(savedata->days, 7);
  EXPECT_EQ(savedata->bonusFlg, 1);
  EXPECT_TRUE(savedata->getHaveBukkenData().empty());
  // The six contracts, the failed 3x offer left out.
  ASSERT_FALSE(savedata->getSellLogs().empty());
  EXPECT_EQ(savedata->getSellLogs().back()->getCharNo(), scene->ledger.buyerLog[5]->getDataIndex());
  EXPECT_EQ(textOf("bossyu_pop._dialog.before_txt"), "1020万円");
  EXPECT_EQ(textOf("bossyu_pop._dialog.after_txt"), "765万円");

  EXPECT_TRUE(flow->isBlackoutPlaying());
  EXPECT_TRUE(runtime->sound().library().isLoaded("MascomSound")) << "its music decodes during the blackout";
  walkIn();
  ASSERT_TRUE(bossyu().isStart());
  EXPECT_EQ(music.back(), "mascom");
  EXPECT_EQ(textOf("bossyu_pop.talkBox.job_txt"), "マスコミ関係者");
  EXPECT_EQ(textOf("bossyu_pop.talkBox.naiyou_txt"), "今日の売上げはいただきます");

  tap("bossyu_pop");
  EXPECT_EQ(bossyu().phase, 1);
  EXPECT_FALSE(scene->find("bossyu_pop._dialog.close_btn")->visible);
  ticks(24 * 2);
  tap("bossyu_pop");  // taps during the reveal do nothing
  EXPECT_EQ(bossyu().phase, 1);
  ticks(24 * 3 + 2);
  EXPECT_EQ(count("e9"), 3);
  EXPECT_EQ(count("casher"), 1);
  ASSERT_TRUE(scene->find("bossyu_pop._dialog.close_btn")->visible);
  int clicks = count("click");
  tap("bossyu_pop._dialog.close_btn");
  EXPECT_EQ(bossyu().phase, 2);
  EXPECT_EQ(count("click"), clicks);  // silent, and the popup's own runs left it alone
  EXPECT_TRUE(bossyu().visible);
  EXPECT_EQ(textOf("bossyu_pop.talkBox.naiyou_txt"), "また来ますよ");

  tap("bossyu_pop");
  EXPECT_FALSE(bossyu().visible);
  EXPECT_FALSE(bossyu().isStart());
  EXPECT_EQ(scene->ledger.front_stats, 0);
  EXPECT_EQ(savedata->days, 7);  // the second pass does not save again
  ASSERT_TRUE(scene->find("eigyo_endMC")->visible);
  toResult();
  EXPECT_EQ(textOf("result_pop._animation.uriageMC.uriage_txt"), "0万円");
  EXPECT_EQ(textOf("result_pop._animation.totalMC.total_txt"), "20万円");
  auto* masker = scene->find("result_pop._animation.gaugeMC._masker");
  EXPECT_NEAR(masker->width(), result().GAUGE_WIDTH, 0.01);
  tap("result_pop.log_btn");
  ticks(13);
  EXPECT_EQ(scene->findAs<platform::MovieClip>("result_pop.shousai_pop._dialog._in.list2.stampMC")->currentLabel(),
            "bossyuFrame");
}

TEST_F(DayEndFixture, BonusFlagOnlyWhenTheNewDayIsAMultipleOfSeven) {
  for (auto [day, flag] : {std::pair<std::int64_t, int>{6, 1}, {7, 0}, {13, 1}}) {
    open();
    savedata->days = day;
    savedata->bonusFlg = 0;
    flow->_dayEndSave();
    EXPECT_EQ(savedata->days, day + 1);
    EXPECT_EQ(savedata->bonusFlg, flag) << day;
    flow = nullptr;
    scene->_remove();
    scene->removeFromParent();
    scene.reset();
  }
}

TEST_F(DayEndFixture, ClosingSwitchesTheInterstitialsOn) {
  open();
  auto& inter = *main->adManager->interAdMC;
  inter.setSceneChangeOn(false);
  inter.setHouchiOn(false);
  inter.setChudanFukkiOn(false);
  flow->result_close();
  EXPECT_TRUE(inter.getSceneChangeOn());
  EXPECT_TRUE(inter.getHouchiOn());
  EXPECT_TRUE(inter.getChudanFukkiOn());
  EXPECT_TRUE(handedOff());
}
