// The notice, the opening, the ending and the title, played as a player
// does: ticks, and taps on the screen or on named buttons.
#include "ScreensFixture.h"
#include "frame/EdScene.h"
#include "frame/FictionScene.h"
#include "frame/MovieSounds.h"
#include "frame/OpScene.h"
#include "frame/TitleScene.h"
#include "platform/clip/clip_contract.h"

namespace {

class FrameScreensTest : public ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    registerScene<FictionScene>("FictionScene");
    registerScene<OpScene>("OpScene");
    registerScene<EdScene>("EdScene");
  }
  // The title under test is the real one (the fixture's stand-in is dropped).
  void useRealTitle() {
    main->sceneController->registScence("TitleScene", [](Main& m) { return std::make_shared<TitleScene>(m); });
  }
  // Null when the current scene is not a MovieScene; the tests reach the title through
  // currentScene() instead.
  MovieScene* current() { return dynamic_cast<MovieScene*>(main->sceneController->currentScene()); }
  void start(const std::string& name) {
    main->sceneController->toScene(name);
    // A failed ASSERT leaves only this helper, not the test that called it, so the test runs on
    // with whatever scene is current.
    ASSERT_TRUE(waitStarted(name));
    uncover();
  }
  // Runs until the movie stops; its frame then.
  int toStop(MovieScene* s) {
    // The 300-tick limit keeps a movie that never stops from hanging the test; a movie already
    // stopped returns its frame at once.
    for (int i = 0; i < 300 && s->movie()->isPlaying(); ++i) ticks(1);
    return s->movie()->currentFrame();
  }
  void tapScreen() {
    runtime->stage().pointerDown(320, 420);
    runtime->stage().pointerUp(320, 420);
  }
  // Reads through a newly opened Store instead of the fixture's `store`, to check what was written
  // out, not what is held in memory.
  std::int64_t opOnDisk() { return platform::Store::open("game", folder)->readInt("op"); }
};

TEST_F(FrameScreensTest, DrawnContentFitsTheContracts) {
  for (auto f : {FictionScene::contracts, OpScene::contracts, EdScene::contracts, TitleScene::contracts})
    for (const auto& c : f())
      EXPECT_EQ(platform::checkContract(platform::ClipLibrary::instance(), c), std::vector<std::string>{})
          << c.symbol;
}

TEST_F(FrameScreensTest, GuideClipsTakeThemselvesOutOfPlay) {
  useRealTitle();
  // With "op" at 0 the title would push the opening over itself, so 1 keeps the title in place.
  store->set("op", platform::Value(1));
  start("TitleScene");
  auto* t = main->sceneController->currentScene();
  auto* bgGuide = t->find("bg_guide");
  // A missing guide passes as well as a hidden one. The deco and icon_guide clips below stay
  // visible and must only ignore the pointer.
  EXPECT_TRUE(!bgGuide || !bgGuide->visible);
  EXPECT_FALSE(shows(t, "layout_guide"));
  EXPECT_FALSE(shows(t, "deco2"));
  ASSERT_TRUE(shows(t, "deco"));
  EXPECT_FALSE(t->find("deco")->mouseEnabled);
  EXPECT_TRUE(shows(t, "icon_guide"));
  EXPECT_FALSE(t->find("icon_guide")->mouseEnabled);
  start("OpScene");
  auto* dummy = current()->findAs<platform::Container>("dummy");
  ASSERT_NE(dummy, nullptr);
  // This clip stays visible; it is its box, at alpha 0, that doesn't show.
  EXPECT_TRUE(dummy->visible);
  EXPECT_EQ(dummy->find("box")->alpha, 0);
}

TEST(MovieSounds, CueIdsMapToTheirSounds) {
  struct Row {
    const char* id;
    const char* music;
    const char* effect;
  };
  // "op" and "ed" give music only, and the effect ids give an effect of the same name. "e2" and
  // "e3" give nothing as ids, being the music of the other two; "e12", "e04" and "x" match no
  // sound.
  const Row rows[] = {{"op", "e2", ""}, {"ed", "e3", ""}, {"e1", "", "e1"}, {"e4", "", "e4"}, {"e11", "", "e11"},
                      {"e2", "", ""},   {"e3", "", ""},   {"e12", "", ""},  {"e04", "", ""}, {"x", "", ""}};
  for (const auto& r : rows) {
    EXPECT_EQ(MovieSounds::music(r.id), r.music) << r.id;
    EXPECT_EQ(MovieSounds::effect(r.id), r.effect) << r.id;
  }
}

TEST_F(FrameScreensTest, TheNoticeLeadsToTheOpening) {
  main->sceneController->toScene("FictionScene");
  ASSERT_TRUE(waitStarted("FictionScene"));
  // No tap is sent: the notice has to move on by itself.
  EXPECT_TRUE(waitStarted("OpScene", 200));
}

TEST_F(FrameScreensTest, FirstOpeningStepsByTapsAndAsksAgainAfterANo) {
  store->set("op", platform::Value(0));
  start("OpScene");
  auto* s = dynamic_cast<OpScene*>(current());
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(shows(s, "skip_btn"));
  EXPECT_EQ(music.back(), "e2");
  ticks(10);
  tapScreen();  // moving: ignored
  EXPECT_TRUE(s->movie()->isPlaying());
  std::vector<int> stops;
  while (stops.size() < 40) {
    int f = toStop(s);
    stops.push_back(f);
    // Leaves before tapping, because at the question a tap on the screen does nothing. The limit
    // of 40 stops ends the loop if the question is never reached.
    if (f == OpScene::QUESTION_FRAME) break;
    tapScreen();
  }
  // Each tap runs the movie to the next stop, so 14 taps give these 15 stops. From 248 to 251 the
  // stops are neighbouring frames and a tap moves on by just one.
  const std::vector<int> expected = {49,  71,  180, 248, 249, 250, 251, 295, 305,
                                     450, 478, 479, 480, 481, 491};
  EXPECT_EQ(stops, expected);
  EXPECT_TRUE(s->selectFlg);
  tapScreen();  // only the answers answer
  EXPECT_FALSE(s->movie()->isPlaying());
  // Emptied so that the last sound checked below can only come from the answer.
  sounds.clear();
  tap(s, "opMovie.no_btn.label");
  EXPECT_EQ(s->answerNo, 1);
  EXPECT_EQ(sounds.back(), "e11");
  EXPECT_EQ(toStop(s), 501);
  tapScreen();
  EXPECT_EQ(toStop(s), OpScene::QUESTION_FRAME) << "a no asks again";
  tap(s, "opMovie.yes_btn.label");
  EXPECT_EQ(s->answerNo, 2);
  // The answers branch: no stops at 501 and returns to the question, yes stops at 508 and goes on
  // to the end.
  EXPECT_EQ(toStop(s), 508);
  tapScreen();
  EXPECT_EQ(toStop(s), 566);
  EXPECT_EQ(opOnDisk(), 0) << "seen only once it has ended";
  tapScreen();
  toStop(s);
  EXPECT_EQ(s->stopFlg, 1);
  EXPECT_EQ(opOnDisk(), 1);
  EXPECT_TRUE(waitStarted("TitleScene"));
}

TEST_F(FrameScreensTest, ASeenOpeningCanBeSkipped) {
  store->set("op", platform::Value(1));
  start("OpScene");
  auto* s = current();
  ASSERT_TRUE(shows(s, "skip_btn"));
  tap(s, "skip_btn");
  EXPECT_EQ(s->stopFlg, 1);
  // A tap after the skip must not keep the title from opening.
  tapScreen();
  EXPECT_TRUE(waitStarted("TitleScene"));
}

TEST_F(FrameScreensTest, TheFirstEndingCannotBeSkippedAndClearsTheGame) {
  start("EdScene");
  auto* s = current();
  EXPECT_FALSE(shows(s, "skip_btn"));
  EXPECT_EQ(music.back(), "e3");
  std::vector<int> stops;
  // The ending asks no question, so stopFlg ends this loop; the 15 expected stops stay well under
  // the limit of 40.
  while (s->stopFlg == 0 && stops.size() < 40) {
    stops.push_back(toStop(s));
    tapScreen();
  }
  const std::vector<int> expected = {51, 52, 53, 54, 109, 155, 156, 168, 272, 273, 319, 320, 321, 376, 479};
  EXPECT_EQ(stops, expected);
  EXPECT_TRUE(savedata->isGameCleared());
  // A second Savedata on a newly opened Store shows that the cleared state was saved, not just set
  // in memory.
  Savedata disk(platform::Store::open("game", folder), *pro);
  EXPECT_TRUE(disk.isGameCleared());
}

TEST_F(FrameScreensTest, TheTitlePushesTheFirstOpeningAndResumesAfterIt) {
  useRealTitle();
  store->set("op", platform::Value(0));
  main->sceneController->toScene("TitleScene");
  ASSERT_TRUE(waitStarted("OpScene", 300));
  // The title waits beneath the opening, so it can resume when the opening ends.
  EXPECT_EQ(main->sceneController->getTaikiClass(), "TitleScene");
  uncover();
  auto* s = current();
  EXPECT_FALSE(shows(s, "skip_btn"));
  // Ends the opening directly instead of playing it through; it must still be recorded as seen,
  // and the title's background and music must run again.
  s->_end();
  ASSERT_TRUE(waitStarted("TitleScene"));
  EXPECT_EQ(opOnDisk(), 1);
  auto* t = main->sceneController->currentScene();
  EXPECT_TRUE(t->findAs<platform::MovieClip>("_bg")->isPlaying());
  EXPECT_EQ(music.back(), "title");
}

TEST_F(FrameScreensTest, TheTitleOffersTheEndingOnlyOnceCleared) {
  useRealTitle();
  store->set("op", platform::Value(1));
  start("TitleScene");
  auto* t = main->sceneController->currentScene();
  EXPECT_FALSE(shows(t, "ed_btn"));
  EXPECT_TRUE(t->findAs<platform::MovieClip>("_bg")->isPlaying());
  tap(t, "op_btn");
  ASSERT_TRUE(waitStarted("OpScene"));
  uncover();
  tap(current(), "skip_btn");
  ASSERT_TRUE(waitStarted("TitleScene"));
  uncover();
  savedata->gameClear();
  main->sceneController->toScene("TitleScene");
  ASSERT_TRUE(waitStarted("TitleScene"));
  uncover();
  // Fetched again because the title was entered anew, and the earlier pointer belongs to the
  // former scene.
  t = main->sceneController->currentScene();
  EXPECT_TRUE(shows(t, "ed_btn"));
  tap(t, "ed_btn");
  ASSERT_TRUE(waitStarted("EdScene"));
  uncover();
  // Once the game is cleared the ending can be skipped, unlike on its first showing.
  EXPECT_TRUE(shows(current(), "skip_btn"));
  tap(current(), "skip_btn");
  ASSERT_TRUE(waitStarted("TitleScene"));
  uncover();
  tap(main->sceneController->currentScene(), "start_btn");
  EXPECT_TRUE(waitStarted("StandbyScene"));
}

TEST_F(FrameScreensTest, Screenshots) {
  main->sceneController->toScene("FictionScene");
  ASSERT_TRUE(waitStarted("FictionScene"));
  uncover();
  ticks(30);
  EXPECT_TRUE(runtime->screenshot(shot("frame_fiction")));
  useRealTitle();
  store->set("op", platform::Value(1));
  start("TitleScene");
  ticks(10);
  EXPECT_TRUE(runtime->screenshot(shot("frame_title")));
  start("OpScene");
  auto* s = dynamic_cast<OpScene*>(current());
  for (int i = 0; i < 40 && s->stopFlg == 0; ++i) {
    int f = toStop(s);
    EXPECT_TRUE(runtime->screenshot(shot("frame_op_" + std::to_string(f))));
    // Answering yes lets the loop reach the end; a no would lead back to the question each time.
    // The frame number in the name gives each stop its own picture.
    if (f == OpScene::QUESTION_FRAME) tap(s, "opMovie.yes_btn.label");
    else tapScreen();
  }
  start("EdScene");
  auto* e = current();
  for (int i = 0; i < 40 && e->stopFlg == 0; ++i) {
    int f = toStop(e);
    EXPECT_TRUE(runtime->screenshot(shot("frame_ed_" + std::to_string(f))));
    tapScreen();
  }
}

}  // namespace
