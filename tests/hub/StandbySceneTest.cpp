// The hub: its arrival sequence, the work rule with the no-property caution,
// the buttons that push screens (refused while a screen is missing), the
// review request and the reputation caution dialog.
#include <gtest/gtest.h>

#include <algorithm>

#include "HubFixture.h"
#include "ads/AdManager.h"
#include "common/Utility.h"
#include "ads/InterAdMC.h"
#include "hub/HubHeader.h"
#include "hub/Review_pop.h"
#include "hub/StandbyScene.h"
#include "platform/text/text_field.h"

namespace {
class StandbyTest : public HubFixture {
 protected:
  void SetUp() override {
    HubFixture::SetUp();
    main->sceneController->registScence("StandbyScene", [](Main& m) { return std::make_shared<StandbyScene>(m); });
    standIn("GameScene");
  }
  StandbyScene* open() { return openScene<StandbyScene>("StandbyScene"); }
  // Gives the player one kind of property, which is enough to get past the no-property caution on
  // the work button.
  void hold() { savedata->addBukkenData(pro->getSingleBukkenData(1, 1), 3); }
};
}  // namespace

TEST_F(StandbyTest, ContractsMatchTheDrawnContent) {
  expectContracts({StandbyScene::contracts(), Review_pop::contracts()});
}

// Money is counted in units of 万: 12345 is one 億 (10000 万) and 2345 万, hence the expected text.
TEST_F(StandbyTest, ShowsMoneyDayAndRemainingDebt) {
  savedata->setMoney(12345);
  savedata->days = 7;
  auto* hub = open();
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(text(*hub, "_header.money_txt"), "1億2345万円");
  EXPECT_EQ(text(*hub, "_header.day_txt"), "7");
  EXPECT_EQ(text(*hub, "_header.youbi_txt"), Savedata::getYoubi(7));
  EXPECT_EQ(text(*hub, "hensaigakuMC.debt_txt"), Utility::converFixYenString(savedata->getDebt()) + "円");
  EXPECT_EQ(music.back(), "standby");
}

// The width is the full width times the reputation in percent, held between 0 and the full width:
// 50 of 200 gives 100, 150 stops at 200 and -4 gives 0.
TEST_F(StandbyTest, GaugeClampsAReputationOutOfRange) {
  EXPECT_DOUBLE_EQ(HubHeader::gaugeWidth(200, 50), 100);
  EXPECT_DOUBLE_EQ(HubHeader::gaugeWidth(200, 150), 200);
  EXPECT_DOUBLE_EQ(HubHeader::gaugeWidth(200, -4), 0);
}

// The last debt step leaves a next repayment below 1, which sends the hub on to the ending. Day 9
// would also bring the review request, so the flag still at 0 shows that the request was not
// answered or marked on the way.
TEST_F(StandbyTest, TheEndingComesBeforeEverythingElse) {
  standIn("EdScene");
  savedata->days = 9;  // a review would be due
  savedata->setDebtStep(static_cast<int>(pro->getDebtMasta().size()) - 1);
  ASSERT_LT(savedata->getNextHensaigaku(), 1);
  main->sceneController->toScene("StandbyScene");
  EXPECT_TRUE(reach("EdScene", 300));
  EXPECT_EQ(store->readInt("rev_yudoFlg"), 0);
}

// Same debt as in the ending test, but gameClear has been recorded; without that mark the hub
// would leave for EdScene again at each arrival.
TEST_F(StandbyTest, OnceTheEndingWasSeenTheHubWorks) {
  standIn("EdScene");
  savedata->setDebtStep(static_cast<int>(pro->getDebtMasta().size()) - 1);
  savedata->gameClear();
  auto* hub = open();
  ASSERT_NE(hub, nullptr);
  ticks(30);
  EXPECT_EQ(main->sceneController->currentClass(), "StandbyScene");
}

// The three switches are forced off before each round, so a true on day 2 can only come from
// opening the hub, and day 1 must leave them as they were.
TEST_F(StandbyTest, InterstitialTriggersSwitchOnFromDayTwo) {
  for (int day : {1, 2}) {
    auto& inter = *main->adManager->interAdMC;
    inter.setSceneChangeOn(false);
    inter.setHouchiOn(false);
    inter.setChudanFukkiOn(false);
    savedata->days = day;
    open();
    EXPECT_EQ(inter.getSceneChangeOn(), day > 1) << "day " << day;
    EXPECT_EQ(inter.getHouchiOn(), day > 1) << "day " << day;
    EXPECT_EQ(inter.getChudanFukkiOn(), day > 1) << "day " << day;
  }
}

// With nothing held the work button opens the caution instead of the day. Answering no only closes
// it, so a second tap has to bring it up afresh; yes starts the day with todayBairitsu put back
// from 3 to 1.
TEST_F(StandbyTest, NothingHeldShowsTheCautionAndYesStartsTheDayAtOne) {
  savedata->todayBairitsu = 3;
  savedata->bonusFlg = 1;
  auto* hub = open();
  ASSERT_NE(hub, nullptr);
  sounds.clear();
  tapPath(*hub, "work_btn");
  EXPECT_EQ(lastSound(), "notice");
  auto* caution = hub->find("caution_pop");
  EXPECT_TRUE(caution->visible);
  EXPECT_FALSE(hub->find("caution_pop._animation.yes_btn")->visible);
  // The answer buttons stay hidden until the dialog's animation reaches this frame, so a tap sent
  // earlier would find nothing to press.
  ticks(StandbyScene::CAUTION_BUTTONS_FRAME);
  EXPECT_TRUE(hub->find("caution_pop._animation.yes_btn")->visible);
  EXPECT_TRUE(hub->find("caution_pop._animation.no_btn")->visible);
  tapPath(*hub, "caution_pop._animation.no_btn");
  EXPECT_FALSE(caution->visible);
  // Closing both hides the dialog and parks it at x 3000, away from the drawn screen.
  EXPECT_EQ(caution->x, 3000);

  tapPath(*hub, "work_btn");
  ticks(StandbyScene::CAUTION_BUTTONS_FRAME);
  tapPath(*hub, "caution_pop._animation.yes_btn");
  EXPECT_TRUE(reach("GameScene"));
  EXPECT_EQ(savedata->todayBairitsu, 1);
  EXPECT_EQ(savedata->bonusFlg, 1);  // still pending for the next normal start
}

// With stock held the same button goes straight to the day, with the click sound rather than
// notice. The leftover todayBairitsu of 2 must not carry over into it.
TEST_F(StandbyTest, HeldStockStartsTheDayAtOne) {
  hold();
  savedata->todayBairitsu = 2;
  auto* hub = open();
  ASSERT_NE(hub, nullptr);
  sounds.clear();
  tapPath(*hub, "work_btn");
  EXPECT_EQ(lastSound(), "click");
  EXPECT_FALSE(hub->find("caution_pop")->visible);
  EXPECT_TRUE(reach("GameScene"));
  EXPECT_EQ(savedata->todayBairitsu, 1);
}

// Each button is tapped twice: first while its scene is unregistered, which gives ng and stays on
// the hub, then after standIn has registered it, which pushes it.
TEST_F(StandbyTest, AButtonPushesItsScreenOnlyOnceThatScreenExists) {
  auto* hub = open();
  ASSERT_NE(hub, nullptr);
  struct Case {
    const char* button;
    const char* scene;
  };
  for (auto c : {Case{"kounyu_btn", "SearchScene"}, Case{"bukken_btn", "ListScene"}, Case{"zukan_btn", "ZukanScene"},
                 Case{"powerup_btn", "PowerUpScene"}, Case{"hensai_btn", "HensaiScene"},
                 Case{"senden_btn", "Wairo_pop"}}) {
    sounds.clear();
    tapPath(*hub, c.button);
    EXPECT_EQ(lastSound(), "ng") << c.button;
    ticks(20);
    EXPECT_EQ(main->sceneController->currentClass(), "StandbyScene") << c.button;

    standIn(c.scene);
    tapPath(*hub, c.button);
    EXPECT_EQ(lastSound(), "click") << c.button;
    EXPECT_TRUE(reach(c.scene)) << c.button;
    // The push keeps the hub waiting instead of destroying it, which is why the pointer taken at
    // the top stays usable through the whole loop.
    EXPECT_EQ(main->sceneController->getTaikiClass(), "StandbyScene");
    // While it waits the hub hears no taps.
    sounds.clear();
    tapAt(hub->find("work_btn"));
    EXPECT_TRUE(sounds.empty()) << c.button;

    // Changed while the hub waits, so the header can show the new amount only if it is written
    // again on return.
    savedata->setMoney(savedata->getMoney() + 1);
    main->sceneController->toTaikiFukki();
    EXPECT_TRUE(reach("StandbyScene")) << c.button;
    EXPECT_EQ(text(*hub, "_header.money_txt"), Utility::converFixYenString(savedata->getMoney()) + "円");
  }
}

// Day 6 is the first day that asks. Even a refusal counts as an answer: it stores rev_yudoFlg as
// 1, and the next visit then builds no popup at all, so reviewPop returns null.
TEST_F(StandbyTest, TheReviewRequestAsksUntilAnswered) {
  savedata->days = 6;
  auto* hub = open();
  ASSERT_NE(hub, nullptr);
  ASSERT_NE(hub->reviewPop(), nullptr);
  EXPECT_TRUE(hub->reviewPop()->visible);
  // The last child is drawn on top, so nothing in the hub covers the request.
  EXPECT_EQ(hub->getChildIndex(hub->reviewPop()), hub->numChildren() - 1);
  sounds.clear();
  tapPath(*hub->reviewPop(), "_dialog.no_btn");
  EXPECT_EQ(lastSound(), "ng");
  EXPECT_FALSE(hub->reviewPop()->visible);
  EXPECT_EQ(store->readInt("rev_yudoFlg"), 1);

  auto* again = open();
  EXPECT_EQ(again->reviewPop(), nullptr);
}

// The other side of the day limit: on day 5 the popup is not even created.
TEST_F(StandbyTest, NoReviewRequestBeforeDaySix) {
  savedata->days = 5;
  EXPECT_EQ(open()->reviewPop(), nullptr);
}

// The caution's stamp shows once the dialog's shade is in: its pictures are made meanwhile, not in the
// first frame of its zoom.
TEST_F(StandbyTest, TheCautionStampIsMadeWhileTheShadeComesIn) {
  auto* hub = open();
  ASSERT_NE(hub, nullptr);
  // Takes away the requests made while the hub was opening, so that asked holds just those the
  // dialog adds.
  runtime->stage().takeReadyAhead();
  hub->notify_hyouban_opened();
  auto asked = runtime->stage().takeReadyAhead();
  const platform::DisplayObject* stamp = hub->find("caution_dialog.stamp");
  ASSERT_NE(stamp, nullptr);
  EXPECT_FALSE(stamp->visible);
  // The list holds weak pointers; each is locked and compared by address, because the stamp must
  // be asked for while it is still invisible.
  EXPECT_TRUE(std::any_of(asked.begin(), asked.end(), [&](const auto& w) { return w.lock().get() == stamp; }));
}

// The pages are hidden until DIALOG_FRAME, and from then on each tap turns one page.
TEST_F(StandbyTest, TheCautionDialogPagesThroughAndCloses) {
  auto* hub = open();
  ASSERT_NE(hub, nullptr);
  hub->notify_hyouban_opened();
  auto* dialog = hub->findAs<platform::MovieClip>("caution_dialog");
  auto* pages = hub->findAs<platform::MovieClip>("caution_dialog._dialog");
  EXPECT_TRUE(dialog->visible);
  EXPECT_FALSE(pages->visible);
  ticks(StandbyScene::DIALOG_FRAME);
  EXPECT_TRUE(pages->visible);
  // Stops one short of the end: with three pages, the taps on pages 1 and 2 lead to page 3 and the
  // dialog is still open. The tap after the loop, on the last page, is the one that closes it.
  for (int page = 1; page < pages->totalFrames(); ++page) {
    EXPECT_EQ(pages->currentFrame(), page);
    tapAt(pages);
  }
  EXPECT_TRUE(dialog->visible);
  tapAt(pages);
  EXPECT_FALSE(dialog->visible);
  EXPECT_EQ(dialog->x, 3000);
}

// Phones from 2:3 to 19.5:9: the footer ad never sits on a button, and on a
// tall phone the native ad's frame in the header stays off the debt box.
TEST_F(StandbyTest, TheFooterAndTheNativeFrameLeaveTheButtonsAndTheDebtFree) {
  for (int height : {960, 1024, 1136, 1137, 1386}) {
    // Set before the hub is opened, since the layout under test is the one made for this height.
    main->displaynHeight = height;
    auto* hub = open();
    ASSERT_NE(hub, nullptr);
    expectClearOfFooter(*hub, {"work_btn", "zukan_btn", "kounyu_btn", "bukken_btn", "hensai_btn", "powerup_btn",
                               "senden_btn"});
    // The header's native frame matters only on screens where this flag is on, so shorter ones
    // skip the check.
    if (main->ExtraNativeWidthViewFlg()) {
      EXPECT_LE(hub->find("_header.nativeMC")->getBounds(nullptr).bottom(),
                hub->find("hensaigakuMC")->getBounds(nullptr).y)
          << "height " << height;
    }
  }
}
