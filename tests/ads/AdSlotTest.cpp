/*
 * Drives one rectangle slot through start, load, judgement of the page, show, refresh, suspension,
 * resume and stop. The slot shows when it is started, its page has completed well and nothing
 * suspends it. Page events are queued and reach the slot when pumped, while the slot's tick counts
 * the seconds to a refresh or a retry. The flags and the number of page loads tell what the slot
 * decided.
 */
#include <string>
#include <vector>

#include "AdFixture.h"
#include "platform/display/shape.h"

class AdSlot : public AdFixture {
 protected:
  void SetUp() override {
    AdFixture::SetUp();
    build();
    rect = ads().addRectangle(450);
    rect->addEventListener(Ad::DISPLAY_OK, [this](platform::Event&) { events.push_back("OK"); });
    rect->addEventListener(Ad::DISPLAY_NG, [this](platform::Event&) { events.push_back("NG"); });
    rect->addEventListener(Ad::CLICK, [this](platform::Event&) { events.push_back("CLICK"); });
    // The clip carries the position and its child box the size; from these the slot takes adX 95,
    // adY 300, adW 450 and adH 375.
    placeholder = std::make_shared<platform::MovieClip>();
    placeholder->x = 95;
    placeholder->y = 300;
    auto box = std::make_shared<platform::Shape>();
    box->beginFill(0xFF0000);
    box->drawRect(0, 0, 450, 375);
    placeholder->addChild(box);
    main->addChild(placeholder);
  }
  platform::FakeWebView& page() { return view(*rect); }
  std::shared_ptr<Ad> rect;
  std::shared_ptr<platform::MovieClip> placeholder;
  std::vector<std::string> events;
};

TEST_F(AdSlot, EveryLoadCarriesANewRandomSuffixOnTheBuiltAddress) {
  rect->_reload();
  rect->_reload();
  ASSERT_EQ(page().loads().size(), 2u);
  const std::string base = "http://ads.test/ad/kanom/kanom_600_500.php?app_id=88&width=450&v_no=1.3.0";
  EXPECT_EQ(rect->adUrl(), base);
  for (const auto& url : page().loads()) {
    ASSERT_EQ(url.rfind(base + "&xram=", 0), 0u) << url;
    // The 6 skips the characters of &xram= so that stoi reads only the number.
    int n = std::stoi(url.substr(base.size() + 6));
    EXPECT_GE(n, 1);
    EXPECT_LE(n, 1000);
  }
  EXPECT_EQ(rect->adUrl_ram(), page().loads().back());
}

// Unlike the footer, a rectangle has to be given a place. Without one the start leaves no flag,
// load or tick behind.
TEST_F(AdSlot, AStartWithoutAPlacementDoesNothingAtAll) {
  rect->_start();
  EXPECT_EQ(rect->StartFlg, 0);
  EXPECT_TRUE(page().loads().empty());
  EXPECT_FALSE(rect->tickRunning());
}

TEST_F(AdSlot, AStartedSlotShowsWhenItsPageCompletesOverThePlaceholder) {
  rect->_start(placeholder.get());
  EXPECT_EQ(rect->StartFlg, 1);
  EXPECT_EQ(page().loads().size(), 1u) << "never loaded: the start loads";
  EXPECT_TRUE(hidden(*rect)) << "nothing shows while the page loads";
  finish(*rect, "おすすめアプリ");
  EXPECT_TRUE(shown(*rect));
  EXPECT_EQ(rect->adX, 95);
  EXPECT_EQ(rect->adY, 300);
  EXPECT_EQ(rect->adW, 450);
  EXPECT_EQ(rect->adH, 375);
  EXPECT_TRUE(rect->is_start());
  EXPECT_EQ(rect->timeStamp, clock->wallMs() / 1000);
  EXPECT_EQ(events.back(), "OK");
  EXPECT_TRUE(page().attached()) << "the view stays attached for the slot's life";
}

TEST_F(AdSlot, AStoppedSlotStaysHiddenWhenItsPageCompletes) {
  rect->_start(placeholder.get());
  rect->_stop();
  finish(*rect, "Ad");
  EXPECT_TRUE(hidden(*rect));
  EXPECT_TRUE(rect->is_conmplete());
  EXPECT_FALSE(rect->is_start());
}

// Case matters in the match: Note fails while NOT and not found pass. 404 fails at the start of a
// title as well as at its end.
TEST_F(AdSlot, TitlesJudgeThePage) {
  struct Case {
    std::string title;
    bool good;
  } cases[] = {
      {"", false},           {"404 Not Found", false}, {"Note", false},
      {"ページが見つかりません", false}, {"Error 404", false}, {"not found", true},
      {"今日のおすすめ", true},  {"NOT", true},
  };
  for (const auto& c : cases) {
    rect->_start(placeholder.get());
    // Each row needs a fresh load, since an empty title after a good page would be ignored. The
    // load also clears the ngFlg that a bad row left behind.
    rect->_reload();
    finish(*rect, c.title);
    EXPECT_EQ(rect->is_conmplete(), c.good) << c.title;
    EXPECT_EQ(shown(*rect), c.good) << c.title;
    EXPECT_EQ(rect->ngFlg, c.good ? 0 : 1) << c.title;
    rect->_stop();
  }
}

TEST_F(AdSlot, AnEmptyTitleLaterIsIgnoredButAnEmptyTitleOfALoadFails) {
  rect->_start(placeholder.get());
  finish(*rect, "Ad");
  finish(*rect, "");
  EXPECT_TRUE(shown(*rect)) << "a title-less sub-load does not spoil a good page";
  rect->_reload();
  finish(*rect, "");
  EXPECT_EQ(rect->ngFlg, 1);
  EXPECT_TRUE(hidden(*rect));
}

// Ticks 1 to 9 after the failure load nothing and the 10th loads again. The slot is still started,
// so the good page shows without a second start.
TEST_F(AdSlot, AFailedStartedSlotRetriesAtTheTenthTickAndShowsByItself) {
  rect->_start(placeholder.get());
  page().fail();
  pump();
  EXPECT_EQ(rect->ngFlg, 1);
  EXPECT_EQ(events.back(), "NG");
  seconds(9);
  EXPECT_EQ(page().loads().size(), 1u);
  seconds(1);
  EXPECT_EQ(page().loads().size(), 2u) << "retried at the 10th tick";
  finish(*rect, "Ad");
  EXPECT_TRUE(shown(*rect));
}

// Ticks 1 to 59 keep the page. The 60th loads anew and clears both result flags, because the new
// page has not been judged yet.
TEST_F(AdSlot, AGoodStartedSlotRefreshesEverySixtyTicks) {
  rect->_start(placeholder.get());
  finish(*rect, "Ad");
  seconds(59);
  EXPECT_EQ(page().loads().size(), 1u);
  seconds(1);
  EXPECT_EQ(page().loads().size(), 2u);
  EXPECT_EQ(rect->compFlg, 0);
  EXPECT_EQ(rect->ngFlg, 0);
}

// The page is 61 s old when the slot stops, past the 60 ticks at which a normal start would have
// refreshed it, so the prepare loads again.
TEST_F(AdSlot, NoReloadStartIsNotRefreshedButThePrepareAfterItsStopReloadsAtOnce) {
  rect->_start_no_reload(placeholder.get());
  finish(*rect, "Ad");
  seconds(61);
  EXPECT_EQ(page().loads().size(), 1u);
  EXPECT_TRUE(shown(*rect));
  rect->_stop();
  rect->_reload_sec_over();
  EXPECT_EQ(page().loads().size(), 2u);
}

TEST_F(AdSlot, ThePrepareLoadsOnlyWhenNeeded) {
  rect->_reload_sec_over();
  EXPECT_EQ(page().loads().size(), 1u) << "never loaded";
  finish(*rect, "Ad");
  rect->_reload_sec_over();
  EXPECT_EQ(page().loads().size(), 1u) << "good and fresh";
  rect->_reload();
  page().fail();
  pump();
  rect->_reload_sec_over();
  EXPECT_EQ(page().loads().size(), 3u) << "failed";
}

// Were chudanFlg set here, the later start would keep the slot hidden, since a start does not lift
// a suspension.
TEST_F(AdSlot, SuspendingANeverStartedSlotOnlyHidesIt) {
  rect->_chudan();
  EXPECT_EQ(rect->chudanFlg, 0);
  rect->_start(placeholder.get());
  finish(*rect, "Ad");
  EXPECT_TRUE(shown(*rect));
}

// chudanFlg outlives a start and is cleared by a resume or a stop. A resume shows the slot at
// once, while after a stop it takes a new start.
TEST_F(AdSlot, ASuspendedStartedSlotStaysHiddenUntilResumedOrStopped) {
  rect->_start(placeholder.get());
  finish(*rect, "Ad");
  rect->_chudan();
  EXPECT_EQ(rect->chudanFlg, 1);
  EXPECT_TRUE(hidden(*rect));
  rect->_start(placeholder.get());
  EXPECT_TRUE(hidden(*rect)) << "a start keeps a suspended slot hidden";
  rect->_onActive();
  EXPECT_TRUE(shown(*rect));
  rect->_chudan();
  rect->_stop();
  EXPECT_EQ(rect->chudanFlg, 0);
  rect->_start(placeholder.get());
  EXPECT_TRUE(shown(*rect));
}

TEST_F(AdSlot, ARefusedLoadFailsAtOnce) {
  page().refuseNextLoad();
  rect->_start(placeholder.get());
  EXPECT_EQ(rect->ngFlg, 1);
  EXPECT_TRUE(hidden(*rect));
  EXPECT_EQ(events.back(), "NG");
}

TEST_F(AdSlot, TheTickStopsWhileTheAppIsSuspendedAndAResumeRestartsIt) {
  rect->_start(placeholder.get());
  finish(*rect, "Ad");
  // Only the root is marked as suspended; the slot's tick notices within a second and ends. Had it
  // kept running, the 100 s that follow would have brought a refresh.
  main->chudanFlg = 1;
  seconds(1);
  EXPECT_FALSE(rect->tickRunning());
  seconds(100);
  EXPECT_EQ(page().loads().size(), 1u);
  main->chudanFlg = 0;
  rect->_onActive();
  EXPECT_TRUE(rect->tickRunning());
  EXPECT_TRUE(shown(*rect));
}

TEST_F(AdSlot, AStartedFailedSlotLoadsAgainOnResume) {
  rect->_start(placeholder.get());
  page().fail();
  pump();
  rect->_chudan();
  rect->_onActive();
  EXPECT_EQ(page().loads().size(), 2u);
}

TEST_F(AdSlot, ASlotUnderAnOverlaySuspendsItselfAndAResumeLeavesItSuspended) {
  ads().useInterAdMC();
  auto& inter = *ads().interAdMC;
  // The interstitial opens only with a good page, so its first slot is given one beforehand.
  inter.ad1->_reload();
  finish(*inter.ad1, "Ad");
  ASSERT_TRUE(ads()._start_interAdMC());
  rect->_start(placeholder.get());
  finish(*rect, "Ad");
  EXPECT_TRUE(hidden(*rect)) << "covered by the interstitial";
  rect->_onActive();
  EXPECT_TRUE(hidden(*rect)) << "still covered";
  EXPECT_EQ(rect->chudanFlg, 1);
  inter._tap();
  EXPECT_TRUE(shown(*rect)) << "the interstitial's close resumes the slots";
}

TEST_F(AdSlot, ALateCompletionOfAReplacedLoadIsDropped) {
  rect->_start(placeholder.get());
  page().finish("404 Not Found");
  // The finished 404 page is still queued here and the reload discards it. If it were delivered,
  // its title would mark the new load as failed.
  rect->_reload();  // before the old page's event is delivered
  pump();
  EXPECT_EQ(rect->ngFlg, 0) << "the old load's completion never arrives";
  finish(*rect, "Ad");
  EXPECT_TRUE(shown(*rect));
}
