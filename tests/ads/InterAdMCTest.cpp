/*
 * Tests the interstitial, which lies over the game and has two slots to choose from. A show takes
 * the fresher good slot and hides the others, here the footer; closing brings them back. The frame
 * loop drives the rotation that reloads a slot and the idle count that a press resets, while the
 * scene-change count and the time of the last show restart with each attempt. Stamps and counters
 * are set directly, or the loop is called by hand, so no test waits for minutes.
 */
#include <string>
#include <vector>

#include "AdFixture.h"
#include "platform/display/shape.h"

class Interstitial : public AdFixture {
 protected:
  void SetUp() override {
    AdFixture::SetUp();
    auto& m = build();
    m.useInterAdMC();
    inter = m.interAdMC.get();
    inter->setSceneChangeDispCnt(7);
    inter->setSceneChangeDispSec(120);
    inter->setHouchiDispSec(120);
    footer = m.addFotter();
    footer->_start();
    finish(*footer, "Ad");
  }
  // Completing a page needs a load under way. ad1 has one from the build, while ad2 gets its first
  // here.
  void good(Ad& ad) {
    if (view(ad).loads().empty()) ad._reload();
    finish(ad, "Ad");
  }
  InterAdMC* inter = nullptr;
  std::shared_ptr<Ad> footer;
};

TEST_F(Interstitial, ItsSlotsArePlacedOverThePlaceholderAndOnlyTheFirstLoadsAtOnce) {
  EXPECT_EQ(inter->ad1->shurui, 1);
  EXPECT_EQ(inter->ad1->reload_sec, 3600);
  EXPECT_EQ(inter->ad1->url_width, 600);
  EXPECT_EQ(inter->ad1->url_height, 500);
  EXPECT_EQ(view(*inter->ad1).loads().size(), 1u);
  EXPECT_TRUE(view(*inter->ad2).loads().empty());
  EXPECT_EQ(inter->ad1->adUrl(), "http://ads.test/ad/kanom/kanom_600_500.php?app_id=88&v_no=1.3.0");
  EXPECT_FALSE(inter->visible);
  // Both limits are in frames at 24 a second: 90 s make 2160, and the 120 s given in SetUp make
  // 2880.
  EXPECT_EQ(inter->adChangeCntMax, 90 * 24);
  EXPECT_EQ(inter->houchiFPSCntMax, 120 * 24);
}

TEST_F(Interstitial, TheFresherGoodSlotIsChosenAndEqualStampsTakeTheSecond) {
  struct Case {
    bool good1, good2;
    int stamp1, stamp2;
    int chosen;  // 0: nothing shows
  } cases[] = {{false, false, 0, 0, 0}, {true, false, 5, 0, 1}, {false, true, 0, 5, 2},
               {true, true, 9, 5, 1},   {true, true, 5, 9, 2},  {true, true, 5, 5, 2}};
  for (const auto& c : cases) {
    // Both slots load again to drop the good state of the row before, so only the pages finished
    // below count as good.
    inter->ad1->_reload();
    inter->ad2->_reload();
    if (c.good1) finish(*inter->ad1, "Ad");
    if (c.good2) finish(*inter->ad2, "Ad");
    // Completing a page stamps it with the current time, so the row's stamps are written
    // afterwards. 5 against 9 picks ad2, and so does 5 against 5.
    inter->ad1->timeStamp = c.stamp1;
    inter->ad2->timeStamp = c.stamp2;
    bool shown = ads()._start_interAdMC();
    EXPECT_EQ(shown, c.chosen != 0);
    if (c.chosen) {
      Ad* expected = c.chosen == 1 ? inter->ad1.get() : inter->ad2.get();
      EXPECT_EQ(inter->ad, expected);
      EXPECT_TRUE(shown && expected->is_start());
      EXPECT_EQ(view(*expected).rect().y, inter->find("ad_dummy")->y) << "over its placeholder";
      EXPECT_TRUE(inter->visible);
      EXPECT_EQ(inter->currentFrame(), 1);
    }
    ads()._stop_interAdMC();
  }
}

TEST_F(Interstitial, AShowPicksAShopPersonAndTheCloseResumesTheSlots) {
  good(*inter->ad1);
  ASSERT_TRUE(ads()._start_interAdMC());
  EXPECT_TRUE(hidden(*footer));
  EXPECT_GE(inter->shopNo(), 1);
  EXPECT_LE(inter->shopNo(), 8);
  EXPECT_EQ(main->getChildAt(main->numChildren() - 1), inter) << "on top of everything";
  inter->_tap();
  EXPECT_FALSE(inter->visible);
  EXPECT_EQ(inter->dispFlg, 0);
  EXPECT_FALSE(inter->ad1->is_start());
  EXPECT_FALSE(hidden(*footer));
}

TEST_F(Interstitial, AFailedShowStillRestartsTheCounters) {
  inter->interAdCntAdd();
  inter->interAdCntAdd();
  // Moves the clock on so that the last check can tell whether the failed show wrote the present
  // time into lastCMTime.
  clock->advance(50'000);
  EXPECT_FALSE(ads()._start_interAdMC());
  EXPECT_EQ(inter->kirikaeCntNow, 0);
  EXPECT_EQ(inter->lastCMTime, clock->wallMs() / 1000);
}

TEST_F(Interstitial, TheRotationReloadsTheSlotTheChoiceWouldNotTake) {
  good(*inter->ad1);
  good(*inter->ad2);
  inter->ad1->timeStamp = inter->ad2->timeStamp = 100;
  // Runs 2161 loops, one more than the limit, which brings exactly one rotation; the reload spares
  // the slot that a show would pick.
  for (int i = 0; i <= inter->adChangeCntMax; ++i) inter->loop();
  EXPECT_EQ(view(*inter->ad1).loads().size(), 2u) << "equal stamps: ad2 shows, ad1 reloads";
  EXPECT_EQ(view(*inter->ad2).loads().size(), 1u);
}

// ad1 has a good page and the loops go five past the idle limit of 2880, so only the lack of a
// started scene keeps the count at 0.
TEST_F(Interstitial, NoIdleTimeIsCountedWithoutAStartedScene) {
  good(*inter->ad1);
  // No scene controller on this root: no scene started, no idle count.
  for (int i = 0; i < inter->houchiFPSCntMax + 5; ++i) inter->loop();
  EXPECT_EQ(inter->houchiFPSCntNow, 0);
  EXPECT_FALSE(inter->isViewing());
}

// A failed idle show still moves to frame 2 although nothing is visible, so the next ordinary show
// has to set frame 1 itself.
TEST_F(Interstitial, AnIdleShowWithoutAPageLeavesItInvisibleOnFrameTwo) {
  EXPECT_FALSE(inter->_start_houchi());
  EXPECT_FALSE(inter->visible);
  EXPECT_EQ(inter->currentFrame(), 2);
  good(*inter->ad1);
  EXPECT_TRUE(inter->_start());
  EXPECT_EQ(inter->currentFrame(), 1);
}

// The second start finds the ad already up; it reports success and clears houtiDisp instead of
// refusing.
TEST_F(Interstitial, AResumeShowOverAnIdleShowMakesItANonIdleShow) {
  good(*inter->ad1);
  ASSERT_TRUE(inter->_start_houchi());
  EXPECT_EQ(inter->houtiDisp, 1);
  EXPECT_TRUE(ads()._start_interAdMC());
  EXPECT_EQ(inter->houtiDisp, 0);
  EXPECT_TRUE(inter->visible);
}

TEST_F(Interstitial, TheIdleSwitchWatchesTouchesOnceAndOffStopsTheRotation) {
  inter->setHouchiOn(true);
  inter->setHouchiOn(true);
  // Gives the press something to land on, placed at the bottom so that it covers nothing else.
  auto floor = std::make_shared<platform::Shape>();
  floor->beginFill(0x336699);
  floor->drawRect(0, 0, 640, 960);
  main->addChildAt(floor, 0);
  inter->houchiFPSCntNow = 50;
  stage->pointerDown(10, 10);
  EXPECT_EQ(inter->houchiFPSCntNow, 0) << "a press on the game";
  inter->setHouchiOn(false);
  int before = inter->adChangeCntNow;
  stage->tick();
  EXPECT_EQ(inter->adChangeCntNow, before) << "no loop while the idle switch is off";
  inter->setHouchiOn(true);
  // The switch has now been turned on three times. If each call added its own frame listener, this
  // one frame would raise the counter by more than 1.
  stage->tick();
  EXPECT_EQ(inter->adChangeCntNow, before + 1) << "one loop, not two";
}

TEST_F(Interstitial, SwitchingSceneChangesOffRestartsTheCount) {
  inter->interAdCntAdd();
  inter->interAdCntAdd();
  inter->setSceneChangeOn(false);
  EXPECT_EQ(inter->kirikaeCntNow, 0);
  EXPECT_FALSE(inter->getSceneChangeOn());
  inter->setSceneChangeOn(true);
  EXPECT_TRUE(inter->getSceneChangeOn());
}
