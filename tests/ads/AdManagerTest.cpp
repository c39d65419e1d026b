/*
 * Checks the ad slots and the three overlays through the fixture's fakes. The first group covers
 * plain slots: addresses, placement, the host check and suspending. The Overlays group starts with
 * a good, visible footer, so whether the footer is hidden tells whether the slots are suspended
 * while the full-screen ad, the wall and the interstitial open, close, time out and replace each
 * other. The last test compares the drawn content with the contracts.
 */
#include <string>
#include <vector>

#include "AdFixture.h"
#include "ads/Appjisha.h"
#include "ads/Zengamen.h"

using AdManagerTest = AdFixture;

namespace {
// Cuts the address before its xram parameter so the rest can be compared exactly. Without that
// parameter find gives npos and the whole address is kept.
std::string base(const std::string& url) { return url.substr(0, url.find("&xram=")); }
}  // namespace

TEST_F(AdManagerTest, SlotsGetTheirAddressesAndSizesInBuildOrder) {
  auto& m = build();
  auto footer = m.addFotter();
  auto r600 = m.addRectangle(600);
  auto r450 = m.addRectangle(450);
  auto feed1 = m.addInFeed(600, 120, "0D0906", "FFFFFF");
  auto feed2 = m.addInFeed(600, 120, "B7BCB5", "32211D");
  auto wide = m.addNativeWide(150, "000000", "FFFFFF");
  // The rows stand in the order of the add calls, because adArr is compared by index. Heights
  // follow the width in proportion: 450 wide gives 450 * 500 / 600 = 375, and the wide slot gives
  // 150 * 180 / 300 = 90.
  const std::string ad = "http://ads.test/ad/kanom/kanom";
  struct Row {
    std::shared_ptr<Ad> slot;
    std::string url;
    int w, h;
  } rows[] = {
      {footer, ad + "_fotter.php?app_id=88&v_no=1.3.0", 640, 100},
      {r600, ad + "_600_500.php?app_id=88&width=600&v_no=1.3.0", 600, 500},
      {r450, ad + "_600_500.php?app_id=88&width=450&v_no=1.3.0", 450, 375},
      {feed1, ad + "_feed.php?app_id=88&icon_width=120&all_width=600&bgcolor=0D0906&textcolor=FFFFFF&v_no=1.3.0", 600,
       120},
      {feed2, ad + "_feed.php?app_id=88&icon_width=120&all_width=600&bgcolor=B7BCB5&textcolor=32211D&v_no=1.3.0", 600,
       120},
      {wide, ad + "_300_180.php?app_id=88&width=150&bgcolor=000000&textcolor=FFFFFF&v_no=1.3.0", 150, 90},
  };
  ASSERT_EQ(m.adArr.size(), 6u);
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(m.adArr[i], rows[i].slot);
    EXPECT_EQ(rows[i].slot->adUrl(), rows[i].url);
    EXPECT_EQ(rows[i].slot->url_width, rows[i].w);
    EXPECT_EQ(rows[i].slot->url_height, rows[i].h);
    EXPECT_EQ(rows[i].slot->reload_sec, 60);
  }
  EXPECT_EQ(view(*footer).loads().size(), 1u) << "the footer is prepared at once";
  // The other slots have an address but load nothing yet, and wait at the parking position.
  for (auto& s : {r600, r450, feed1, feed2, wide}) {
    EXPECT_TRUE(view(*s).loads().empty());
    EXPECT_EQ(s->adX, -1000);
    EXPECT_EQ(s->adY, -1000);
  }
}

TEST_F(AdManagerTest, TheFooterSitsOnTheBottomOfTheVisibleArea) {
  struct Screen {
    int w, h;
    // Positions are in stage units, with the visible area centred on a 640 by 960 stage. At height
    // 1136 there are 88 more units below, so y is 860 + 88 = 948; at width 720 the left edge is
    // -40.
    int x, y;
  } screens[] = {{640, 960, 0, 860}, {640, 1136, 0, 948}, {720, 960, -40, 860}};
  for (const auto& s : screens) {
    auto& m = build(s.w, s.h);
    auto footer = m.addFotter();
    EXPECT_EQ(footer->adX, s.x) << s.w << "x" << s.h;
    EXPECT_EQ(footer->adY, s.y) << s.w << "x" << s.h;
    EXPECT_EQ(footer->adW, s.w);
    EXPECT_EQ(footer->adH, 100);
    footer->_start();
    // The page has to finish before the view's rectangle says anything about where the slot is
    // shown.
    finish(*footer, "Ad");
    EXPECT_EQ(view(*footer).rect().y, s.y) << "shown where it was placed";
  }
}

TEST_F(AdManagerTest, NoHostMeansNothingIsSentOrLoaded) {
  // Built by hand because the fixture's build always passes a host.
  main->adManager = std::make_unique<AdManager>(*main, "", 88, "kanom", "1.3.0", AdServices{&views, &http, ngStore});
  auto footer = ads().addFotter();
  footer->_start();
  EXPECT_TRUE(http.sent().empty());
  EXPECT_TRUE(view(*footer).loads().empty());
  EXPECT_EQ(footer->ngFlg, 1);
  // The space and the slash make this unfit as a host name, and the manager then reports an empty
  // domain, as in the case above.
  main->adManager = std::make_unique<AdManager>(*main, "bad host/x", 88, "kanom", "1.3.0",
                                                AdServices{&views, &http, ngStore});
  EXPECT_TRUE(ads().domain().empty()) << "a host that is not a host name is dropped at start-up";
}

TEST_F(AdManagerTest, TheReviewGateLatchesOnceTheFooterIsGood) {
  auto& m = build();
  auto footer = m.addFotter();
  EXPECT_FALSE(m.sinsaCheck()) << "still loading";
  finish(*footer, "Ad");
  EXPECT_TRUE(m.sinsaCheck());
  // The new load is made to fail, so the second true can only come from the remembered result and
  // not from the footer's present state.
  footer->_reload();
  view(*footer).fail();
  pump();
  EXPECT_TRUE(m.sinsaCheck()) << "stays open for the run";
}

TEST_F(AdManagerTest, SuspendResumeAndStopAllLeaveTheInterstitialsSlots) {
  auto& m = build();
  m.useInterAdMC();
  auto footer = m.addFotter();
  footer->_start();
  finish(*footer, "Ad");
  auto& inter = *m.interAdMC;
  // The interstitial's slot is started and finished like the footer, so that both are running when
  // the manager suspends and stops everything.
  inter.ad1->_start(inter.find("ad_dummy"));
  finish(*inter.ad1, "Ad");
  m._adChudanAll();
  EXPECT_EQ(footer->chudanFlg, 1);
  EXPECT_TRUE(hidden(*footer));
  EXPECT_EQ(inter.ad1->chudanFlg, 0);
  m._adActiveAll();
  EXPECT_FALSE(hidden(*footer));
  m._adStopAll();
  // The footer's flag drops while the interstitial's stays: its slots are run by the interstitial
  // itself, not by the calls for all slots.
  EXPECT_EQ(footer->StartFlg, 0);
  EXPECT_EQ(inter.ad1->StartFlg, 1);
}

class Overlays : public AdFixture {
 protected:
  void SetUp() override {
    // The base comes first, since it makes main and the fakes that build needs.
    AdFixture::SetUp();
    auto& m = build();
    auto& clips = platform::ClipLibrary::instance();
    m.useJishaZengamen();
    m.useJishaWall(clips.instantiate("JishaHikei"), clips.instantiate("JishaCloseBtn"), clips.instantiate("JishaTitle"));
    m.useInterAdMC();
    // A finished footer is the witness of these tests: hidden means the slots are suspended, not
    // hidden means they have been resumed.
    footer = m.addFotter();
    footer->_start();
    finish(*footer, "Ad");
  }
  platform::FakeWebView& zenView() { return static_cast<platform::FakeWebView&>(ads().jishaZengamen->adZengamen->webView()); }
  platform::FakeWebView& wallView() { return static_cast<platform::FakeWebView&>(ads().jishaWall->adZengamen->webView()); }
  // Makes the interstitial's first slot good, which the exclusion test does before it starts the
  // interstitial.
  void goodInterstitial() {
    auto& inter = *ads().interAdMC;
    finish(*inter.ad1, "Ad");
  }
  std::shared_ptr<Ad> footer;
};

TEST_F(Overlays, TheFullScreenAdShowsAtItsStartWhenItsPageIsGood) {
  ASSERT_EQ(zenView().loads().size(), 1u) << "loaded ahead at start-up";
  // Compared without its tail, which base removes.
  EXPECT_EQ(base(zenView().loads()[0]), "http://ads.test/app_cm/300x250_disp_ver2.php?app_id=88&v_no=1.3.0");
  EXPECT_FALSE(zenView().attached());
  zenView().finish("広告");
  pump();
  ads()._start_jishaZengamen();
  auto& z = *ads().jishaZengamen;
  EXPECT_EQ(z.stat, Zengamen::SHOWN);
  EXPECT_TRUE(zenView().attached());
  EXPECT_EQ(zenView().rect().x, 80);
  EXPECT_EQ(zenView().rect().y, 283);
  EXPECT_EQ(ads().zengamenCnt, 1);
  EXPECT_TRUE(ads()._is_disp_jishaZengamen());
  // Opening the overlay suspends the slots, so the footer leaves the screen although its own page
  // is still good.
  EXPECT_TRUE(hidden(*footer));
  z.call_zengamen_stop(false);
  EXPECT_FALSE(zenView().attached());
  EXPECT_FALSE(ads()._is_disp_jishaZengamen());
  EXPECT_FALSE(hidden(*footer)) << "the close resumes the slots";
}

TEST_F(Overlays, AClosedFullScreenAdsTimeOutDoesNotBringTheSlotsBack) {
  ads()._start_jishaZengamen();  // the start-up page has not come yet
  auto& z = *ads().jishaZengamen;
  EXPECT_TRUE(z.timeoutArmed());
  // The first load is the one from start-up, still unanswered; the start adds the second.
  EXPECT_EQ(zenView().loads().size(), 2u) << "the start asks for the page again";
  z.call_zengamen_stop(false);
  EXPECT_FALSE(z.timeoutArmed());
  ads()._start_jishaWall();
  EXPECT_TRUE(hidden(*footer));
  // Five seconds run well past the three-second time-out. Had the close left it armed, it would
  // have resumed the slots and the footer would show over the wall.
  seconds(5);
  EXPECT_TRUE(hidden(*footer)) << "no late time-out over the wall";
  EXPECT_TRUE(ads()._is_disp_jishaWall());
}

TEST_F(Overlays, TheFullScreenAdTimesOutAfterThreeSecondsAndMayShowNextTime) {
  ads()._start_jishaZengamen();
  auto& z = *ads().jishaZengamen;
  // Starting again while the page is still awaited must not upset the wait: one time-out after
  // three seconds still ends it.
  ads()._start_jishaZengamen();
  seconds(3);
  EXPECT_EQ(z.stat, Zengamen::NEW);
  EXPECT_FALSE(ads()._is_disp_jishaZengamen());
  EXPECT_FALSE(hidden(*footer)) << "a time-out resumes the slots";
  // The page arrives after the time-out. It must not pop up by itself, but the next start can show
  // it at once.
  zenView().finish("広告");
  pump();
  EXPECT_FALSE(zenView().attached()) << "a late good page is only remembered";
  ads()._start_jishaZengamen();
  EXPECT_EQ(z.stat, Zengamen::SHOWN);
}

TEST_F(Overlays, AFailedFullScreenPageNeverShowsThisRun) {
  // The load itself completes, and the title alone marks the page as failed.
  zenView().finish("404 Not Found");
  pump();
  auto& z = *ads().jishaZengamen;
  EXPECT_EQ(z.stat, Zengamen::FAILED);
  ads()._start_jishaZengamen();
  EXPECT_FALSE(zenView().attached());
  // Still one load: unlike a page that is merely late, a failed one is not asked for again.
  EXPECT_EQ(zenView().loads().size(), 1u);
}

TEST_F(Overlays, TheWallLaysOutOverTheVisibleAreaAndAsksForItsPageWidth) {
  struct Screen {
    int w, h;
    int viewW, viewH;
  } screens[] = {{640, 1136, 620, 1016}, {720, 960, 700, 840}, {640, 960, 620, 840}};
  for (const auto& s : screens) {
    // Each pass builds a new manager and wall, so the load count starts again from zero.
    auto& m = build(s.w, s.h);
    auto& clips = platform::ClipLibrary::instance();
    m.useJishaWall(clips.instantiate("JishaHikei"), clips.instantiate("JishaCloseBtn"),
                   clips.instantiate("JishaTitle"));
    m._start_jishaWall();
    auto& v = wallView();
    ASSERT_EQ(v.loads().size(), 1u) << "the wall loads at its first opening";
    // The page is asked for at width 620 even on the 720 screen, where the view is 700 wide; only
    // the height in the address follows the screen.
    EXPECT_EQ(base(v.loads()[0]), "http://ads.test/prof/index.php?app_id=88&v_no=1.3.0&width=620&height=" +
                                      std::to_string(s.h - 120));
    EXPECT_EQ(int(v.rect().width), s.viewW) << s.w << "x" << s.h;
    EXPECT_EQ(int(v.rect().height), s.viewH) << s.w << "x" << s.h;
  }
}

TEST_F(Overlays, TheWallKeepsItsLoadingSignUntilThePageAndShowsItAgainUnreloaded) {
  ads()._start_jishaWall();
  auto& wall = *ads().jishaWall;
  EXPECT_TRUE(wall.find("loading")->visible);
  EXPECT_TRUE(hidden(*footer));
  wallView().finish("アプリ一覧");
  pump();
  EXPECT_FALSE(wall.find("loading")->visible);
  EXPECT_TRUE(wallView().attached());
  wall.call_stop(false);
  EXPECT_FALSE(wallView().attached());
  EXPECT_FALSE(hidden(*footer));
  ads()._start_jishaWall();
  // The count has not moved, so the second opening reuses the page loaded for the first.
  EXPECT_EQ(wallView().loads().size(), 1u);
  EXPECT_TRUE(wallView().attached());
}

TEST_F(Overlays, AFailedWallPageStaysOpenAndShowsInPlaceAtALaterOpening) {
  ads()._start_jishaWall();
  // As with the full-screen ad, the title decides, but here a failure leaves the wall open and
  // does not rule out a later success.
  wallView().finish("Not Found");
  pump();
  auto& wall = *ads().jishaWall;
  EXPECT_EQ(wall.stat, Appjisha::FAILED);
  EXPECT_TRUE(ads()._is_disp_jishaWall()) << "open with its loading sign";
  wall.call_stop(false);
  ads()._start_jishaWall();
  wallView().finish("アプリ一覧");
  pump();
  EXPECT_EQ(wall.stat, Appjisha::SHOWN);
  // On the default 640 screen the laid-out width is 620, so a value over 600 shows that the view
  // was put back to its full size.
  EXPECT_GT(wallView().rect().width, 600) << "back in its laid-out rectangle";
}

TEST_F(Overlays, TheOverlaysExcludeEachOtherAndKeepTheSlotsSuspended) {
  zenView().finish("広告");
  pump();
  ads()._start_jishaZengamen();
  // Opening the wall closes the full-screen ad, and that close resumes the slots. The wall
  // therefore has to suspend them after the close; in the other order the footer would show.
  ads()._start_jishaWall();
  EXPECT_FALSE(ads()._is_disp_jishaZengamen());
  EXPECT_TRUE(ads()._is_disp_jishaWall());
  EXPECT_TRUE(hidden(*footer)) << "suspended again after the full-screen ad's close resumed them";

  goodInterstitial();
  // Returns true because its first slot was made good just before.
  EXPECT_TRUE(ads()._start_interAdMC());
  EXPECT_FALSE(ads()._is_disp_jishaWall()) << "the interstitial closes the wall";
  EXPECT_TRUE(hidden(*footer));
  // The chain comes full circle: the full-screen ad now replaces the interstitial, and the footer
  // stays hidden through each handover.
  ads()._start_jishaZengamen();
  EXPECT_FALSE(ads()._is_disp_interAdMC()) << "hidden without resuming the slots";
  EXPECT_TRUE(hidden(*footer));
}

TEST(AdContent, TheOverlaysDrawnContentKeepsItsContract) {
  // Loads the content itself, because a plain TEST does not run the fixture's SetUp.
  platform::loadContent(platform::ClipLibrary::instance());
  for (const auto& contract : {Zengamen::contract(), Appjisha::contract(), InterAdMC::contract()})
    EXPECT_EQ(platform::checkContract(platform::ClipLibrary::instance(), contract), std::vector<std::string>{})
        << contract.symbol;
}
