/*
 * Loads the MiniBill clip from the source assets and steps it on a stage, to check that it has the
 * shape its users need, hides itself on its last frame and can be shown again at any time.
 */
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/clip/clip_contract.h"
#include "platform/clip/clip_library.h"
#include "platform/display/stage.h"

namespace {

class MiniBillTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ifstream in(std::string(KANO_SOURCE_ASSETS) + "/clips/MiniBill.json");
    std::stringstream text;
    text << in.rdbuf();
    // loadText returns the problems it found, so an empty list means the clip loaded; otherwise
    // setup stops before instantiate.
    ASSERT_EQ(platform::ClipLibrary::instance().loadText(text.str(), "MiniBill.json"), std::vector<std::string>{});
    bill = platform::ClipLibrary::instance().instantiate("MiniBill");
    stage->addChild(bill);
  }
  void ticks(int n) {
    for (int i = 0; i < n; ++i) stage->tick();
  }
  // The way owners show it.
  void show() {
    bill->visible = true;
    // The clip stops and hides itself at the end, so showing it again takes both the visible flag
    // and a restart from frame 1.
    bill->gotoAndPlay(1);
  }

  std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>();
  std::shared_ptr<platform::MovieClip> bill;
};

TEST_F(MiniBillTest, FitsWhatTheScreensExpect) {
  platform::ClipContract contract;
  contract.symbol = "MiniBill";
  contract.children = {"bill"};
  contract.cueFrames = {25};
  contract.minFrames = 25;
  EXPECT_EQ(platform::checkContract(platform::ClipLibrary::instance(), contract), std::vector<std::string>{});
  EXPECT_EQ(bill->totalFrames(), 25);
}

TEST_F(MiniBillTest, PlaysWhenShownAndHidesAtFrame25) {
  EXPECT_TRUE(bill->isPlaying());  // nothing stops it on frame 1
  // The clip starts on frame 1, so 23 ticks reach frame 24, the last visible one, and the 24th
  // tick reaches frame 25, where it stops and hides.
  ticks(23);
  EXPECT_EQ(bill->currentFrame(), 24);
  EXPECT_TRUE(bill->visible);
  ticks(1);
  EXPECT_EQ(bill->currentFrame(), 25);
  EXPECT_FALSE(bill->isPlaying());
  EXPECT_FALSE(bill->visible);
  // Further ticks must not loop it back to frame 1.
  ticks(5);
  EXPECT_EQ(bill->currentFrame(), 25);
}

TEST_F(MiniBillTest, ShownAgainWhilePlayingRestartsFromFrameOne) {
  ticks(10);
  show();
  EXPECT_EQ(bill->currentFrame(), 1);
  ticks(23);
  EXPECT_TRUE(bill->visible);
  ticks(1);
  EXPECT_FALSE(bill->visible);

  show();  // and after it has ended
  EXPECT_TRUE(bill->visible);
  EXPECT_TRUE(bill->isPlaying());
  ticks(24);
  EXPECT_FALSE(bill->visible);
  EXPECT_EQ(bill->currentFrame(), 25);
}

}  // namespace
