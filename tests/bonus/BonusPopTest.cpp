/*
 * Plays the bonus panel on a real Main: three boxes fall, the player picks one, the presents are
 * revealed, and a closing tap hands the multiplier to the host. The tests tick through these
 * stages and tap in each, since the same tap picks, does nothing or closes depending on how far
 * the panel has come. The saved counters, the sounds and the host's list of values show what each
 * tap really did.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "bonus/BonusHost.h"
#include "bonus/Bonus_pop.h"
#include "day/MainFixture.h"
#include "platform/clip/clip_library.h"

namespace {
// Keeps each multiplier it is given, so the size of the list also shows a double report.
class StandInBonusHost : public BonusHost {
 public:
  void notify_bonusBairitsu(double b) override { got.push_back(b); }
  std::vector<double> got;
};
}  // namespace

class BonusPopTest : public MainFixture {
 protected:
  BonusPopTest() : MainFixture(9) {}
  void SetUp() override {
    MainFixture::SetUp();
    useTables({});
    pop = std::make_shared<Bonus_pop>();
    main->addChild(pop);
    pop->_init(host, *main);
  }
  void TearDown() override {
    // The teardown test has already called _remove, so it runs a second time there and must bear
    // that.
    if (pop) pop->_remove();
    pop.reset();
    MainFixture::TearDown();
  }
  platform::MovieClip* box(int i) { return pop->findAs<platform::MovieClip>("_box" + std::to_string(i)); }
  // From the start to the boxes standing with their arrows.
  void toStanding() {
    pop->_start();
    // Waits at most 72 ticks, so a panel that never settles fails the check below instead of
    // hanging.
    for (int i = 0; i < 24 * 3 && !pop->find("yajirushi1")->visible; ++i) ticks(1);
    ASSERT_TRUE(pop->find("yajirushi1")->visible);
  }

  StandInBonusHost host;
  std::shared_ptr<Bonus_pop> pop;
};

TEST_F(BonusPopTest, ContractsMatchTheDrawnContent) {
  auto& lib = platform::ClipLibrary::instance();
  for (auto& c : Bonus_pop::contracts()) {
    auto problems = platform::checkContract(lib, c);
    EXPECT_TRUE(problems.empty()) << c.symbol << ": " << (problems.empty() ? "" : problems.front());
  }
}

TEST_F(BonusPopTest, ThePickRevealsAllThreeSavesAndTheClosingTapHandsOverTheMultiplier) {
  savedata->bonusFlg = 1;
  savedata->weekly_norma_cnt = 14;
  toStanding();
  EXPECT_EQ(count(sounds, "bonus"), 1);
  // The three values may stand in any order, so a sorted copy is compared and the table itself is
  // left alone.
  auto sorted = pop->table;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{1, 1, 2}));

  tapAt(box(2));
  EXPECT_EQ(pop->tapNo, 2);
  // Boxes count from 1 and the table from 0, so box 2 holds table[1].
  EXPECT_EQ(pop->bonus_bairitsu, pop->table[1]);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_TRUE(pop->present(i)->visible);
    // The value doubles as the frame of the present's clip, 1 or 2.
    EXPECT_EQ(pop->present(i)->currentFrame(), pop->table[static_cast<std::size_t>(i - 1)]);
  }
  // Saved at the pick, before any closing tap.
  EXPECT_EQ(store->get("bonusFlg").toInt(), 0);
  EXPECT_EQ(store->get("weekly_norma_cnt").toInt(), 0);
  EXPECT_EQ(count(sounds, "box_open"), 1);

  // A second box and a tap before the present has landed do nothing.
  tapAt(box(3));
  EXPECT_EQ(pop->tapNo, 2);
  EXPECT_TRUE(host.got.empty());

  for (int i = 0; i < 24 * 3 && !pop->closable(); ++i) ticks(1);
  ASSERT_TRUE(pop->closable());
  auto* caption = pop->find("_bairitsu");
  EXPECT_DOUBLE_EQ(pop->present(2)->x, caption->x);
  EXPECT_DOUBLE_EQ(pop->present(2)->y, caption->y + 15);
  ticks(24);
  EXPECT_DOUBLE_EQ(caption->alpha, 1);
  EXPECT_EQ(count(sounds, "comp"), 1);

  // A box tap now closes, through the bubbling, once.
  tapAt(box(1));
  EXPECT_EQ(host.got, std::vector<double>{pop->bonus_bairitsu});
  EXPECT_FALSE(pop->visible);
  EXPECT_EQ(pop->x, 3000);
  // The panel is hidden and parked by now; a further tap must not report again.
  tapAt(pop.get());
  EXPECT_EQ(host.got.size(), 1u);
}

TEST_F(BonusPopTest, BoxesStillFallingIgnoreTaps) {
  pop->_start();
  for (int i = 0; i < 24 && !box(1)->visible; ++i) ticks(1);
  // The box can be seen but its fall is still playing, which is the state that must refuse the
  // tap.
  ASSERT_TRUE(box(1)->isPlaying());
  tapAt(box(1));
  EXPECT_EQ(pop->tapNo, 0);
  // A pick would have set this to 0.
  EXPECT_EQ(savedata->weekly_norma_cnt, 30);
}

TEST_F(BonusPopTest, TeardownMidFlightLeavesNoTapTweenOrCue) {
  toStanding();
  tapAt(box(1));
  ticks(14);  // the present is flying
  pop->_remove();
  EXPECT_EQ(main->myClickManager->size(), 0u);
  EXPECT_EQ(pop->present(1), nullptr);
  // Two seconds at 24 frames, long enough for a leftover tween or cue to show itself.
  ticks(48);
  EXPECT_TRUE(host.got.empty());
  // False means the panel no longer offers the method that the box's timeline calls.
  EXPECT_FALSE(box(2)->callMethod("boxOpened"));
}
