/*
 * Builds the sound service over the virtual-clock mixer and checks what it does to tracks and
 * effects as time is moved on by hand. The fixture writes a short sound for each table row, opens
 * a mixer and a store, and leaves it to the tests to build the service with make(). Time passes
 * when a test asks for it, and advance() then pumps the mixer's events into the service, which is
 * how play counts and end-of-play flags move. Expected positions are therefore plain sums of a
 * track's start offset and the milliseconds advanced.
 */
#include "common/SoundMaster.h"

#include <filesystem>
#include <set>

#include <gtest/gtest.h>

#include "GeneratedAssets.h"
#include "platform/sound/sound_test_support.h"

using platform::SoundSystem;

namespace {

// Every asset of the table lasts this long, so passes fall on known times.
constexpr double kAssetMs = 500;
// 22050 frames in the 500 ms of kAssetMs make 44100 frames per second; the two constants must
// change together.
constexpr int kAssetFrames = 22050;

// The whole table on the virtual-clock mixer, with a store of its own.
class SoundMasterTest : public soundtest::SoundAssetsTest {
 protected:
  // The files have to be written before a test builds the service, because some effects are
  // decoded during its construction. Their constant level of 0.25 means an audible sound gives
  // non-zero samples wherever it is read.
  void SetUp() override {
    SoundAssetsTest::SetUp();
    for (const auto& r : SoundMaster::effects()) writeSound(r.asset, soundtest::levelWav(kAssetFrames, 0.25f));
    for (const auto& r : SoundMaster::music()) writeSound(r.asset, soundtest::levelWav(kAssetFrames, 0.25f));
    sys = std::make_unique<SoundSystem>(SoundSystem::Options{.backend = SoundSystem::Backend::Virtual});
    store = platform::Store::open("sound_master_test", m_root / "store");
  }
  // Runs against the order of creation: the service was built on references to the mixer and the
  // store, so it goes before both, and the store goes before the base class takes down the folder
  // setup it was opened under.
  void TearDown() override {
    master.reset();
    sys.reset();
    store.reset();
    SoundAssetsTest::TearDown();
  }
  // A second call in one test replaces the service. The new one is constructed before the
  // assignment destroys the old one, and references returned by earlier calls must not be used
  // afterwards. The store and the mixer carry over.
  SoundMaster& make() {
    master = std::make_unique<SoundMaster>(*sys, *store);
    return *master;
  }
  // Moves the mixer on and hands its events to the service, as Main does.
  void advance(double ms) {
    // Both steps are needed: the mixer moves on its own clock, but the service hears of finished
    // passes through the pumped events. Moving the output alone would leave loop_cnt() and
    // playFlg() behind.
    sys->virtualOutput()->advanceMs(ms);
    master->onSoundEvents(sys->pump());
  }
  // The name must be a registered one, and make() must have run, since both pointers are
  // dereferenced unchecked.
  MySound& se(const std::string& name) { return *master->manager().se(name); }
  MySound& bgm(const std::string& name) { return *master->manager().bgm(name); }

  std::unique_ptr<SoundSystem> sys;
  std::shared_ptr<platform::Store> store;
  std::unique_ptr<SoundMaster> master;
};

TEST_F(SoundMasterTest, RegistersTheWholeTableInOrder) {
  auto& m = make();
  EXPECT_EQ(m.manager().seCount(), 28u);
  EXPECT_EQ(m.manager().bgmCount(), 16u);
  // ASSERT rather than EXPECT, because front() and back() below need tables that are not empty.
  ASSERT_EQ(SoundMaster::effects().size(), 28u);
  ASSERT_EQ(SoundMaster::music().size(), 16u);
  EXPECT_STREQ(SoundMaster::effects().front().name, "click");
  EXPECT_STREQ(SoundMaster::effects().back().name, "tape");
  EXPECT_STREQ(SoundMaster::music().front().name, "game");
  EXPECT_STREQ(SoundMaster::music().back().name, "e3");

  // Loops and volume come back exactly as the table gives them, so the table's values must lie
  // within the limits that registration applies (see RegistrationRules).
  for (const auto& r : SoundMaster::effects()) {
    MySound* s = m.manager().se(r.name);
    ASSERT_TRUE(s) << r.name;
    EXPECT_EQ(s->asset(), r.asset);
    EXPECT_EQ(s->startTime(), r.startTime);
    EXPECT_EQ(s->loops(), r.loops);
    EXPECT_DOUBLE_EQ(s->defVol(), r.volume);
    // Right after construction an effect is decoded exactly when its row asks for preload.
    EXPECT_EQ(sys->library().isLoaded(r.asset), r.preload) << r.asset;
  }
  // Music is left undecoded until needed, and its 30000 loops keep a track repeating for as long
  // as a game could last.
  for (const auto& r : SoundMaster::music()) {
    MySound* s = m.manager().bgm(r.name);
    ASSERT_TRUE(s) << r.name;
    EXPECT_EQ(s->loops(), 30000);
    EXPECT_FALSE(sys->library().isLoaded(r.asset)) << r.asset;
  }
  std::set<std::string> preloaded;
  for (const auto& r : SoundMaster::effects())
    if (r.preload) preloaded.insert(r.name);
  EXPECT_EQ(preloaded, (std::set<std::string>{"click", "ng", "casher", "battle", "stamp", "fly", "cut", "bash"}));
}

TEST_F(SoundMasterTest, ConstantsThatShareANameSoundTheSame) {
  auto& m = make();
  struct Case {
    const char* constant;
    const char* asset;
  };
  for (Case c : {Case{SoundMaster::SE_WIN, "ClickSound"}, Case{SoundMaster::SE_CLICK, "ClickSound"},
                 Case{SoundMaster::SE_LOSE, "ClickNGSound"}, Case{SoundMaster::SE_FAILED, "ClickNGSound"},
                 Case{SoundMaster::SE_PAPER, "TrushSound"}, Case{SoundMaster::SE_TRUSH, "TrushSound"}}) {
    m.playSE(c.constant);
    EXPECT_EQ(se(c.constant).asset(), c.asset);
    // No time is advanced here, so the channel has to be playing as soon as playSE returns.
    EXPECT_TRUE(se(c.constant).channel().isPlaying()) << c.constant;
  }
  EXPECT_STREQ(SoundMaster::SE_WIN, "click");
  EXPECT_STREQ(SoundMaster::SE_LOSE, "ng");
}

TEST_F(SoundMasterTest, RegistrationRules) {
  // Uses a manager of its own without the table. make() is not called, so the helpers se() and
  // bgm() have no service to work on here.
  MySoundManager mgr(*sys);
  // Both odd values are brought into range: 0 loops become 1 play, and the volume 9.0 becomes 2.5.
  mgr.addSE("loud", "ClickSound", 0, 0, 9.0, false);
  mgr.addSE("loud", "MoneySound", 10, 3, 1.0, false);
  // An empty name registers nothing, so with the duplicate above also dropped the count stays at
  // 1.
  mgr.addSE("", "MoneySound", 0, 1, 1.0, false);
  EXPECT_EQ(mgr.seCount(), 1u);
  EXPECT_EQ(mgr.se("loud")->asset(), "ClickSound");  // the first registration stays
  EXPECT_DOUBLE_EQ(mgr.se("loud")->defVol(), 2.5);
  EXPECT_EQ(mgr.se("loud")->loops(), 1);
}

// Stop, suspend and sound off act differently on music that is sounding.
TEST_F(SoundMasterTest, StopSuspendAndOffDiffer) {
  struct Case {
    const char* what;
    void (SoundMaster::*op)();
    int playFlg, chudanFlg, offFlg;
    bool mixing;
    const char* nowBGM;
  };
  for (Case c : {Case{"stop", &SoundMaster::stopBGM, 0, 0, 0, false, ""},
                 Case{"suspend", &SoundMaster::chudanBGM, 0, 1, 0, false, "game"},
                 Case{"off", &SoundMaster::volOffBGM, 1, 0, 1, true, "game"}}) {
    SCOPED_TRACE(c.what);
    // A fresh service for each case, so flags set by the previous operation don't leak into the
    // next.
    auto& m = make();
    m.playBGM(SoundMaster::BGM_GAME);
    advance(100);
    (m.*c.op)();
    advance(100);
    MySound& g = bgm("game");
    EXPECT_EQ(g.playFlg(), c.playFlg);
    EXPECT_EQ(g.chudanFlg(), c.chudanFlg);
    EXPECT_EQ(g.offFlg(), c.offFlg);
    EXPECT_EQ(g.channel().isPlaying(), c.mixing);
    EXPECT_EQ(m.manager().nowBGM(), c.nowBGM);
    // The track starts at its offset of 95 ms and plays 100 ms, which gives 195. Sound off lets it
    // run through the second 100 ms to 295, while stop and suspend freeze it at 195.
    EXPECT_NEAR(g.channel().positionMs(), c.mixing ? 295 : 195, 0.1);
    // A plain stop records the position too, so the stored position alone doesn't tell a stopped
    // track from a suspended one; chudanFlg does.
    if (c.chudanFlg || !c.playFlg) {
      EXPECT_NEAR(g.chudan_position(), 195, 0.1);
    }

    // Resuming brings back only the suspended track.
    m.rePlayBGM();
    // The muted track was still running and goes on, the suspended one starts again, and the
    // stopped one stays quiet.
    EXPECT_EQ(g.channel().isPlaying(), c.mixing || c.chudanFlg);
  }
}

TEST_F(SoundMasterTest, ResumeGoesOnFromTheStopPositionAndCountsAgain) {
  auto& m = make();
  m.playBGM(SoundMaster::BGM_GAME);  // offset 95
  // Starting at 95 leaves 405 ms of the first pass. The 300 ms after it are counted from the
  // offset again, so the suspend comes at 95 + 300 = 395.
  advance(kAssetMs - 95);             // first pass done
  advance(300);
  EXPECT_EQ(bgm("game").loop_cnt(), 1);
  m.chudanBGM();
  EXPECT_EQ(bgm("game").loop_cnt(), 0);
  // Time spent suspended must not move the track, however long it is.
  advance(10000);
  m.rePlayBGM();
  EXPECT_NEAR(bgm("game").channel().positionMs(), 395, 0.1);
  // From 395 there are 105 ms left of the pass: after 104 it is still unfinished, and 2 more take
  // it 1 ms into the repeat.
  advance(104);
  EXPECT_EQ(bgm("game").loop_cnt(), 0);
  advance(2);
  EXPECT_EQ(bgm("game").loop_cnt(), 1);
  EXPECT_TRUE(bgm("game").channel().isPlaying());
  // The repeat starts at the offset, not where the suspend was.
  EXPECT_NEAR(bgm("game").channel().positionMs(), 95 + 1, 0.1);
}

TEST_F(SoundMasterTest, PlayingTheCurrentTrackLeavesIt) {
  auto& m = make();
  m.playBGM(SoundMaster::BGM_STANDBY);  // offset 125
  advance(200);
  m.playBGM(SoundMaster::BGM_STANDBY);
  // 125 + 200 = 325, so the second call did not restart the track. A restart would show 125.
  EXPECT_NEAR(bgm("standby").channel().positionMs(), 325, 0.1);

  // Suspended, it stays suspended.
  m.chudanBGM();
  m.playBGM(SoundMaster::BGM_STANDBY);
  EXPECT_FALSE(bgm("standby").channel().isPlaying());
  EXPECT_EQ(bgm("standby").chudanFlg(), 1);

  // Stopping clears the current track's name, so the same name now counts as a new track and
  // begins at its offset.
  m.stopBGM();
  m.playBGM(SoundMaster::BGM_STANDBY);
  EXPECT_NEAR(bgm("standby").channel().positionMs(), 125, 0.1);
  EXPECT_TRUE(bgm("standby").channel().isPlaying());
}

TEST_F(SoundMasterTest, SwitchingTracksAndBackStartsAtTheOffset) {
  auto& m = make();
  m.playBGM(SoundMaster::BGM_SEARCH);  // offset 103
  advance(200);
  m.playBGM(SoundMaster::BGM_LIST);  // offset 220
  EXPECT_EQ(m.manager().nowBGM(), "list");
  EXPECT_FALSE(bgm("search").channel().isPlaying());
  // The track that is left is stopped, not suspended, which is why coming back to it below gives
  // 103 and not 303.
  EXPECT_EQ(bgm("search").playFlg(), 0);
  EXPECT_NEAR(bgm("list").channel().positionMs(), 220, 0.1);
  advance(100);
  m.playBGM(SoundMaster::BGM_SEARCH);
  EXPECT_FALSE(bgm("list").channel().isPlaying());
  EXPECT_NEAR(bgm("search").channel().positionMs(), 103, 0.1);
}

TEST_F(SoundMasterTest, ConstructPlaysTwicePerStartEvenAfterItEnded) {
  auto& m = make();
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start);
    m.playSE(SoundMaster::SE_CONSTRUCT);
    MySound& c = se("construct");
    EXPECT_EQ(c.loop_cnt(), 0);
    // One millisecond past the end of the first pass, so the checks don't sit on the boundary. The
    // next full length then ends the second pass 1 ms earlier.
    advance(kAssetMs + 1);
    EXPECT_EQ(c.loop_cnt(), 1);
    EXPECT_EQ(c.playFlg(), 1);
    advance(kAssetMs);
    // After a natural end the count keeps its final value of 2; the next playSE sets it back to 0.
    EXPECT_EQ(c.loop_cnt(), 2);
    EXPECT_EQ(c.playFlg(), 0);
    EXPECT_FALSE(c.channel().isPlaying());
    // Another length of silence, so the second round starts a sound that ended long before.
    advance(kAssetMs);
  }
}

TEST_F(SoundMasterTest, TelephoneRingsUntilStopped) {
  auto& m = make();
  m.playSE(SoundMaster::SE_TEL);
  // 40 steps of 500 ms are 40 full passes, and the events are delivered after each step.
  for (int i = 0; i < 40; ++i) advance(kAssetMs);
  EXPECT_EQ(se("telephone").loop_cnt(), 40);
  EXPECT_EQ(se("telephone").playFlg(), 1);
  EXPECT_TRUE(se("telephone").channel().isPlaying());
  m.stopSE(SoundMaster::SE_TEL);
  // Unlike a natural end, a stop sets the count back to 0.
  EXPECT_EQ(se("telephone").loop_cnt(), 0);
  EXPECT_EQ(se("telephone").playFlg(), 0);
  EXPECT_FALSE(se("telephone").channel().isPlaying());
  EXPECT_EQ(sys->mixer().playingCount(), 0u);
}

TEST_F(SoundMasterTest, SoundOffRunsSilentlyAndOnResumesWhereItIs) {
  auto& m = make();
  m.volOffBGM();
  m.volOffSE();
  m.playBGM(SoundMaster::BGM_GAME);
  m.playSE(SoundMaster::SE_TEL);
  EXPECT_EQ(m.manager().nowBGM(), "game");
  EXPECT_EQ(bgm("game").channel().gain(), 0.0f);
  // Reads samples straight from the output, bypassing advance(). Any events from these 64 frames
  // wait for the next pump.
  EXPECT_EQ(sys->virtualOutput()->advanceFrames(64)[10], 0.0f);
  advance(kAssetMs);
  EXPECT_EQ(se("telephone").loop_cnt(), 1);  // it counts its plays as when on

  const double before = bgm("game").channel().positionMs();
  m.volOnBGM();
  EXPECT_FLOAT_EQ(bgm("game").channel().gain(), 0.7f);
  // Exact equality holds because the clock stands still between the two readings; turning sound on
  // changes the gain and does not seek.
  EXPECT_EQ(bgm("game").channel().positionMs(), before);
  EXPECT_EQ(se("telephone").channel().gain(), 0.0f);  // the other kind stays off
  m.volOnSE();
  EXPECT_FLOAT_EQ(se("telephone").channel().gain(), 1.0f);
  EXPECT_NE(sys->virtualOutput()->advanceFrames(64)[10], 0.0f);

  // A sound switched off mid-play falls silent at once.
  m.volOffSE();
  EXPECT_EQ(se("telephone").channel().gain(), 0.0f);
  EXPECT_TRUE(se("telephone").channel().isPlaying());
}

TEST_F(SoundMasterTest, EffectsRestartAlone) {
  auto& m = make();
  m.playSE(SoundMaster::SE_CASHER);
  advance(100);
  // A copy of the channel handle from the first play. It lets the test see that this play ended,
  // while the effect itself has moved on to a new channel.
  auto first = se("casher").channel();
  m.playSE(SoundMaster::SE_CASHER);
  EXPECT_FALSE(first.isPlaying());
  EXPECT_NEAR(se("casher").channel().positionMs(), 0, 0.1);
  m.playSE(SoundMaster::SE_STAMP);
  // One cash sound and one stamp: the restart left no second copy running, and a different effect
  // does not cut it off.
  EXPECT_EQ(sys->mixer().playingCount(), 2u);
}

TEST_F(SoundMasterTest, SuspendingEffectsResumesOnlyThoseSounding) {
  auto& m = make();
  m.playSE(SoundMaster::SE_CLICK);    // offset 50: ends after 450 ms
  m.playSE(SoundMaster::SE_CASHER);   // ends after 500 ms
  // Falls between the two ends, 450 and 500 ms, so one effect is over and the other has 40 ms
  // left.
  advance(460);
  EXPECT_EQ(se("click").playFlg(), 0);
  m.chudanSEAll();
  EXPECT_EQ(se("click").chudanFlg(), 0);
  EXPECT_EQ(se("casher").chudanFlg(), 1);
  advance(5000);
  m.rePlaySEAll();
  EXPECT_FALSE(se("click").channel().isPlaying());
  EXPECT_NEAR(se("casher").channel().positionMs(), 460, 0.1);
  // The remaining 40 ms and one more.
  advance(41);
  EXPECT_EQ(se("casher").playFlg(), 0);  // a one-play effect ends after the rest of its play

  m.playSE(SoundMaster::SE_CASHER);
  advance(100);
  m.chudanSEAll();
  // A stop after a suspend cancels the suspension, so the resume that follows finds nothing to
  // bring back.
  m.stopSEAll();
  m.rePlaySEAll();
  EXPECT_EQ(sys->mixer().playingCount(), 0u);
}

TEST_F(SoundMasterTest, SoundNgFromTheStore) {
  struct Case {
    const char* what;
    std::optional<platform::Value> value;
    int off;
  };
  for (const Case& c : {Case{"missing", std::nullopt, 0}, Case{"0", platform::Value(0), 0},
                        Case{"1", platform::Value(1), 1}}) {
    SCOPED_TRACE(c.what);
    store->clear();
    if (c.value) store->set("soundNg", *c.value);
    // Built after the store is written, because the flags are checked straight after construction.
    // A missing value counts as sound on, like 0.
    make();
    for (const auto& r : SoundMaster::effects()) EXPECT_EQ(se(r.name).offFlg(), c.off);
    for (const auto& r : SoundMaster::music()) EXPECT_EQ(bgm(r.name).offFlg(), c.off);
  }
}

// The generated assets must hold every sound the table names.
TEST(SoundMasterAssets, EveryAssetExists) {
  // Looks at the real generated files, not the fixture's, so without a build of them there is
  // nothing to check.
  if (!generated::present("sounds"))
    GTEST_SKIP() << "no generated sounds in " << generated::folder("sounds") << "; build the 'assets' target";
  std::vector<std::string> assets;
  for (auto table : {SoundMaster::effects(), SoundMaster::music()})
    for (const auto& r : table) assets.emplace_back(r.asset);
  auto missing = generated::missing("sounds", assets, ".wav");
  EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

// Songs are let go once nothing holds them: a scene holds its own music through a popup's, and a
// suspended track stays until it resumes.
TEST_F(SoundMasterTest, MusicStaysDecodedWhileItsSceneOrASuspensionHoldsIt) {
  // Overwrites the half-second files before the service exists. 140000 frames are about 3.2
  // seconds.
  for (const char* asset : {"OfficeSound", "WairoSound", "StandbySound"})
    writeSound(asset, soundtest::levelWav(140000, 0.25f));  // long enough to count as a song
  auto& m = make();
  auto& library = sys->library();
  m.playBGM(SoundMaster::BGM_STANDBY);
  advance(50);
  // The returned hold keeps the track decoded even when it isn't the current one, until dayScene
  // is reset.
  auto dayScene = m.holdBGM(SoundMaster::BGM_GAME);  // the day, built under the cover
  m.playBGM(SoundMaster::BGM_GAME);
  advance(50);
  EXPECT_FALSE(library.isLoaded("StandbySound"));

  m.playBGM(SoundMaster::BGM_WAIRO);  // a popup's music over the day's
  advance(50);
  EXPECT_TRUE(library.isLoaded("OfficeSound"));
  m.chudanBGM();  // an ad over the popup, closed with a tap
  m.playSE(SoundMaster::SE_CLICK);
  // The suspended track has no other holder here, so the suspension itself must keep it decoded
  // while an effect plays.
  EXPECT_TRUE(library.isLoaded("WairoSound"));
  m.rePlayBGM();
  advance(50);
  EXPECT_TRUE(bgm(SoundMaster::BGM_WAIRO).channel().isPlaying());

  m.playBGM(SoundMaster::BGM_GAME);
  EXPECT_FALSE(library.isLoaded("WairoSound"));
  // Two things keep the day's track decoded at this point, the hold and its being the current
  // track; both must go before it is released.
  dayScene.reset();  // the day's scene goes
  m.stopBGM();
  m.playSE(SoundMaster::SE_CLICK);
  EXPECT_FALSE(library.isLoaded("OfficeSound"));
}

}  // namespace
