/*
 * Checks the shell game at two levels. The rule functions are called directly with tables of
 * inputs, while the scene is run headless by ticks and taps, at 24 ticks to the second, and read
 * through its phase, texts, sounds and visible parts. The scene tests push the game over a day
 * scene, play it to the choice of a cup, and look at what the day was told. Much of what they
 * check depends on the tick, so adding or removing a step can move a later expectation.
 */
#include <algorithm>
#include <map>
#include <set>

#include "ClaimFixture.h"
#include "common/Utility.h"
#include "day/GumbleRules.h"
#include "day/Gumble_pop.h"
#include "platform/time/clock.h"

TEST(GumbleRules, EverySwapIsOneOfTheFiveOtherArrangementsEquallyLikely) {
  // The fixed seed makes the counts below repeat from run to run; with a free source the tolerance
  // could fail by chance.
  platform::setSharedRandom(std::make_shared<platform::Random>(5));
  for (std::array<int, 3> present : {std::array{0, 1, 2}, std::array{2, 0, 1}}) {
    std::map<std::array<int, 3>, int> seen;
    const int n = 10000;
    for (int i = 0; i < n; ++i) {
      auto next = GumbleRules::drawArrangement(present);
      ASSERT_NE(next, present);
      // Sorting a copy and finding 0, 1, 2 proves that the draw is a true rearrangement, with no
      // cup lost or doubled.
      std::array<int, 3> sorted = next;
      std::sort(sorted.begin(), sorted.end());
      ASSERT_EQ(sorted, (std::array{0, 1, 2}));
      ++seen[next];
    }
    EXPECT_EQ(seen.size(), 5u);
    // The expected count is 10000 / 5 = 2000 and the tolerance 160, about four standard deviations
    // of a fair draw.
    for (auto& [arrangement, times] : seen) EXPECT_NEAR(times, n / 5, n / 5 * 0.08);
  }
  // The shared source outlives the test body, so the seeded one is taken out again here.
  platform::setSharedRandom(nullptr);
}

TEST(GumbleRules, SwapsSpeedUpTowardsTheEnd) {
  struct Row {
    int n;
    double sec;
  };
  // The rows sit on both sides of each change of speed: 7 ticks for swap 15, 6 from swap 16 to 23,
  // 4 from swap 24.
  for (auto r : {Row{1, 7.0 / 24}, {15, 7.0 / 24}, {16, 6.0 / 24}, {23, 6.0 / 24}, {24, 4.0 / 24}, {25, 4.0 / 24}})
    EXPECT_DOUBLE_EQ(GumbleRules::swapSeconds(r.n), r.sec) << r.n;
}

TEST(GumbleRules, HintCountdownText) {
  struct Row {
    std::int64_t elapsed;
    const char* text;
  };
  // What is left of 900,000 ms is cut down to whole seconds: after 60,500 ms, 839,500 remain,
  // shown as 13:59. The last millisecond therefore reads 0:00 and is still locked. A negative
  // elapsed time, as after a clock set back, lengthens the wait.
  const Row rows[] = {{0, "あと15:00で使用可能"},      {1, "あと14:59で使用可能"},
                      {1000, "あと14:59で使用可能"},   {60'500, "あと13:59で使用可能"},
                      {899'999, "あと0:00で使用可能"}, {900'000, "使用できます"},
                      {-120'000, "あと17:00で使用可能"}};
  for (auto& r : rows) EXPECT_EQ(GumbleRules::countdownText(r.elapsed), r.text) << r.elapsed;
}

TEST_F(ClaimFixture, WithoutAStakeTheGameReturnsAtOnceAsALoss) {
  pushGumble(0, false);
  settle();
  EXPECT_EQ(day->results, std::vector<bool>{false});
  EXPECT_EQ(main->sceneController->currentScene(), day);
  EXPECT_EQ(day->fukkis, 1);
}

TEST_F(ClaimFixture, AWonGameRunsEveryPhaseOnceAndReportsBeforeReturning) {
  pushGumble(1200);
  ASSERT_EQ(main->sceneController->currentScene(), gumble);
  EXPECT_EQ(textOf(gumble, "talkBox.naiyou_txt"), "勝負だ");
  EXPECT_EQ(music.back(), "gumble");
  EXPECT_EQ(textOf(gumble, "answer_parts.cheat_btn.ct_txt"), "使用できます") << "never used: ready at once";

  std::vector<int> phases{gumble->phase};
  // Records changes only, so a phase that came and went between two calls would be missed. That is
  // why it is called after each step of the shuffle and after the taps that move the game on.
  auto note = [&] {
    if (gumble->phase != phases.back()) phases.push_back(gumble->phase);
  };
  tapAt(gumble->find("talkBox"));
  EXPECT_TRUE(gumble->find("startMC")->visible);
  int swapsEnded = 0, tick = 0, lastSwapEnd = -1, answerAt = -1;
  bool wasPlaying = false;
  bool shot = false;
  // The limit of 1,440 ticks, one minute, keeps a game that hangs from looping for ever; the
  // expectations after the loop then fail.
  for (; gumble->phase < GumbleScene::ANSWER_PHASE && tick < 24 * 60; ++tick) {
    // The sort runs in the tick's handler, before the motion of that tick.
    std::map<platform::DisplayObject*, double> sortedBy;
    for (int k = 1; k <= 3; ++k) sortedBy[gumble->cup(k)] = gumble->cup(k)->y;
    // The phase is read before the step and again after it, so the ticks that enter or leave the
    // shuffle, where the sort may not have run, are not judged.
    bool sorting = gumble->phase == GumbleScene::SHUFFLE_PHASE;
    runtime->step();
    note();
    bool playing = gumble->swapPlaying();
    // A swap counts as ended on the tick where playing turns from true to false. This relies on at
    // least one idle tick between two swaps; back-to-back swaps would be counted as one.
    if (wasPlaying && !playing && ++swapsEnded == GumbleScene::SHUFFLE_TIMES) lastSwapEnd = tick;
    wasPlaying = playing;
    if (gumble->phase == GumbleScene::ANSWER_PHASE) answerAt = tick;
    if (sorting && gumble->phase == GumbleScene::SHUFFLE_PHASE) {
      // Lower on the table is drawn in front.
      std::vector<platform::DisplayObject*> byDepth = {gumble->cup(1), gumble->cup(2), gumble->cup(3)};
      std::sort(byDepth.begin(), byDepth.end(),
                [&](auto* a, auto* b) { return gumble->getChildIndex(a) < gumble->getChildIndex(b); });
      EXPECT_LE(sortedBy[byDepth[0]], sortedBy[byDepth[1]]);
      EXPECT_LE(sortedBy[byDepth[1]], sortedBy[byDepth[2]]);
      // Takes one picture while the thirteenth swap is moving; the flag stops further ones.
      if (swapsEnded == 12 && playing && !shot) {
        shot = runtime->screenshot(std::string(KANO_BINARY_DIR) + "/gumble_shuffle.png");
        EXPECT_TRUE(shot);
      }
    }
  }
  EXPECT_EQ(count(sounds, "battle"), 1);
  EXPECT_EQ(count(sounds, "cut"), GumbleScene::SHUFFLE_TIMES);
  ASSERT_EQ(swapsEnded, GumbleScene::SHUFFLE_TIMES);
  EXPECT_EQ(answerAt - lastSwapEnd, GumbleScene::SHUFFLE_WAIT) << "the 20th tick after the last swap";
  EXPECT_EQ(gumble->find("answer_parts")->x, 0);
  // Every cup stands on its own spot again.
  std::set<double> xs;
  // The set merges equal positions, so three entries mean that no two cups share a spot.
  for (int k = 1; k <= 3; ++k) xs.insert(gumble->cup(k)->x);
  EXPECT_EQ(xs.size(), 3u);

  auto* right = gumble->cup(gumble->correctNo);
  EXPECT_NEAR(gumble->find("billMC")->x, right->x, 0.01);
  tapAt(right);
  note();
  EXPECT_EQ(gumble->phase, GumbleScene::JUDGEMENT_PHASE);
  EXPECT_TRUE(runtime->sound().library().isLoaded("WinSound")) << "decoding while the cups rise";
  EXPECT_FALSE(runtime->sound().library().isLoaded("LoseSound"));
  // The chosen cup rises over 0.7 s, then the others; then the banner.
  ticks(24 * 3 / 2 + 2);
  note();
  EXPECT_TRUE(gumble->success);
  auto* banner = gumble->find("winnerMC");
  EXPECT_TRUE(banner->visible);
  EXPECT_EQ(music.back(), "b_win");
  ticks(6);
  EXPECT_EQ(count(sounds, "stamp"), 1);
  EXPECT_TRUE(runtime->screenshot(std::string(KANO_BINARY_DIR) + "/gumble_win.png"));
  // Stops on the tick that leaves the judgement, or after four seconds at most.
  for (int i = 0; i < 24 * 4 && gumble->phase == GumbleScene::JUDGEMENT_PHASE; ++i) runtime->step();
  note();
  EXPECT_FALSE(banner->visible);
  EXPECT_FALSE(right->visible);
  EXPECT_EQ(textOf(gumble, "talkBox.naiyou_txt"), "負けた");
  EXPECT_EQ(gumble->tweet_str, "客3｢負けた｣");

  tapAt(gumble->find("talkBox"));
  note();
  auto* pop = gumble->resultPop();
  EXPECT_EQ(pop->x, 0);
  EXPECT_FALSE(pop->find("close_btn")->visible);
  // The close button stays hidden until the reveal is over, which these 74 ticks outlast.
  ticks(24 * 3 + 2);
  EXPECT_TRUE(pop->find("close_btn")->visible);
  EXPECT_EQ(textOf(pop, "_dialog.hyouka_txt"), "評判が25ポイント上がった");
  auto* hyouka = pop->findAs<platform::TextField>("_dialog.hyouka_txt");
  EXPECT_NE(hyouka->htmlText().find("#00ff00"), std::string::npos) << hyouka->htmlText();
  // The stake already holds the day's multiplier of 2: not doubled again.
  EXPECT_EQ(textOf(pop, "_dialog.reward_txt"), Utility::converFixYenString(1200) + "円");
  // No ad in the slot here: the short panel, the close button under it.
  EXPECT_TRUE(pop->find("_dialog.panel_short")->visible);
  EXPECT_FALSE(pop->find("_dialog.panel")->visible);
  EXPECT_FALSE(pop->find("_dialog.g_feed_dummy")->visible);
  EXPECT_DOUBLE_EQ(pop->find("close_btn")->y, pop->find("close_short_p")->y);
  EXPECT_TRUE(runtime->screenshot(std::string(KANO_BINARY_DIR) + "/gumble_result.png"));
  // Called by hand to check the layout with an ad, then reversed below so that the rest runs on
  // the short panel.
  pop->layOutForSlot(true);
  EXPECT_TRUE(pop->find("_dialog.panel")->visible);
  EXPECT_TRUE(pop->find("_dialog.g_feed_dummy")->visible);
  EXPECT_GT(pop->find("close_btn")->y, pop->find("close_short_p")->y) << "below the slot";
  EXPECT_TRUE(runtime->screenshot(std::string(KANO_BINARY_DIR) + "/gumble_result_slot.png"));
  pop->layOutForSlot(false);
  EXPECT_TRUE(day->results.empty());

  tapAt(pop->find("close_btn"));
  // Read before settle(), which shows that the result reaches the day before the change of scene
  // has finished.
  EXPECT_EQ(day->results, std::vector<bool>{true});
  settle();
  EXPECT_EQ(main->sceneController->currentScene(), day);
  EXPECT_EQ(phases, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
}

TEST_F(ClaimFixture, ALostGameShowsNothingWonAndAFallingReputation) {
  pushGumble(1200);
  ASSERT_LT(playToAnswer(), 24 * 60);
  // Picks a neighbour that is never the right cup: 1 gives 2, 2 gives 3, 3 gives 1.
  int wrong = gumble->correctNo % 3 + 1;
  tapAt(gumble->cup(wrong));
  ticks(24 * 2);
  EXPECT_FALSE(gumble->success);
  EXPECT_TRUE(gumble->find("loserMC")->visible);
  EXPECT_EQ(music.back(), "b_lose");
  for (int i = 0; i < 24 * 4 && gumble->phase == GumbleScene::JUDGEMENT_PHASE; ++i) runtime->step();
  EXPECT_EQ(textOf(gumble, "talkBox.naiyou_txt"), "勝った");
  tapAt(gumble->find("talkBox"));
  auto casher = count(sounds, "casher");
  ticks(24 * 3 + 2);
  auto* pop = gumble->resultPop();
  EXPECT_EQ(textOf(pop, "_dialog.hyouka_txt"), "評判が25ポイント下がった");
  EXPECT_NE(pop->findAs<platform::TextField>("_dialog.hyouka_txt")->htmlText().find("#ff0000"), std::string::npos);
  EXPECT_EQ(textOf(pop, "_dialog.reward_txt"), "0円");
  EXPECT_EQ(count(sounds, "casher"), casher + 1) << "the reveal still rings";
  tapAt(pop->find("close_btn"));
  // The second tap must not report again: the list below still holds a single result.
  tapAt(pop->find("close_btn"));
  EXPECT_EQ(day->results, std::vector<bool>{false});
}

TEST_F(ClaimFixture, NoNewSwapWhileAnInterstitialShows) {
  pushGumble();
  tapAt(gumble->find("talkBox"));
  for (int i = 0; i < 24 * 10 && gumble->phase != GumbleScene::SHUFFLE_PHASE; ++i) runtime->step();
  ticks(30);
  ASSERT_EQ(gumble->phase, GumbleScene::SHUFFLE_PHASE);
  main->adManager->interAdMC->dispFlg = 1;
  // The longest swap lasts 7 ticks, so 12 are enough for it to end before the counts are taken.
  ticks(12);  // the swap under way finishes
  int begun = gumble->shuffle_loopCnt;
  auto cuts = count(sounds, "cut");
  ticks(48);
  EXPECT_FALSE(gumble->swapPlaying());
  EXPECT_EQ(gumble->shuffle_loopCnt, begun);
  EXPECT_EQ(count(sounds, "cut"), cuts);
  main->adManager->interAdMC->dispFlg = 0;
  // Two ticks let one swap begin but not a second, since even the fastest takes 4.
  ticks(2);
  EXPECT_EQ(gumble->shuffle_loopCnt, begun + 1);
}

TEST_F(ClaimFixture, TheHintMarksTheRightCupAndThenCountsDownFifteenMinutes) {
  pushGumble();
  ASSERT_LT(playToAnswer(), 24 * 60);
  auto* hint = gumble->find("answer_parts.cheat_btn");
  tapAt(hint);
  // The stamps are equal only because no tick moves the clock between the tap and this read.
  EXPECT_EQ(savedata->getUsedMiyaburuTime(), platform::currentClock().wallMs());
  auto* mark = gumble->find("cheatEffect");
  EXPECT_TRUE(mark->visible);
  EXPECT_NEAR(mark->x, gumble->cup(gumble->correctNo)->x, 0.01);
  EXPECT_FALSE(gumble->canMiyaburuFlg);
  ticks(1);
  EXPECT_EQ(textOf(gumble, "answer_parts.cheat_btn.ct_txt"), "あと14:59で使用可能");
  // Greyed, still tappable, refusing.
  tapAt(hint);
  EXPECT_EQ(sounds.back(), "ng");
  // By now 25 ticks, about 1,042 ms, have passed and 14:58 would be due, but the label was last
  // written on the first tick after the tap. The 26th tick writes it anew.
  ticks(24);
  EXPECT_EQ(textOf(gumble, "answer_parts.cheat_btn.ct_txt"), "あと14:59で使用可能") << "renewed every 25 ticks";
  ticks(1);
  EXPECT_EQ(textOf(gumble, "answer_parts.cheat_btn.ct_txt"), "あと14:58で使用可能");
  runtime->advanceClock(Savedata::MIYABURU_CT_MS);
  // After the jump the label and the flag wait for the next renewal, at most 25 ticks away.
  ticks(25);
  EXPECT_TRUE(gumble->canMiyaburuFlg);
  EXPECT_EQ(textOf(gumble, "answer_parts.cheat_btn.ct_txt"), "使用できます");
}

TEST_F(ClaimFixture, AskingForTheAnswerCupBeforeTheDropIsAProgrammingError) {
  pushGumble();
  // In a debug build the statement must die with a message naming the method. With NDEBUG it
  // simply runs, and the inner check then requires a null cup.
  EXPECT_DEBUG_DEATH({ EXPECT_EQ(gumble->getAnswerCup(), nullptr); }, "getAnswerCup");
}
