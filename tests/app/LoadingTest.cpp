/*
 * Checks the loading cover by itself, with no scene controller driving it. The tests compare its
 * drawn clip with the contract, follow its timeline from parked to shown to gone, and look at the
 * pictures inside it. Frames advance by ticking a stage by hand, so the cover has to hang on that
 * stage before its timeline is started.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/Loading.h"
#include "platform/clip/clip_library.h"
#include "platform/display/stage.h"

namespace {
class LoadingTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::ClipLibrary::instance().loadDirectory(KANO_SOURCE_ASSETS "/clips"); }
};
}  // namespace

TEST_F(LoadingTest, DrawnContentKeepsTheContract) {
  EXPECT_EQ(platform::checkContract(platform::ClipLibrary::instance(), Loading::contract()),
            std::vector<std::string>{});
}

TEST_F(LoadingTest, CuesParkShowAndLeave) {
  auto stage = std::make_shared<platform::Stage>();
  auto host = std::make_shared<platform::Container>();
  stage->addChild(host);
  auto cover = std::make_shared<Loading>();
  EXPECT_EQ(cover->totalFrames(), Loading::LAST_FRAME);
  EXPECT_FALSE(cover->isPlaying());
  EXPECT_FALSE(cover->visible);
  EXPECT_EQ(cover->x, -3000);

  host->addChild(cover);
  cover->gotoAndPlay(Loading::SHOW_FRAME);
  EXPECT_TRUE(cover->visible);
  EXPECT_EQ(cover->x, 320);
  EXPECT_EQ(cover->y, 480);
  // While up it takes every tap, over the tallest screens.
  for (auto [x, y] : {std::pair{-30.0, -200.0}, {320.0, 480.0}, {670.0, 1160.0}})
    EXPECT_TRUE(cover->contains(stage->hitTarget(x, y))) << x << "," << y;
  // Counting from 3 gives LAST_FRAME - 2 ticks, enough to carry a cover standing on frame 2 to its
  // last frame.
  for (int f = 3; f <= Loading::LAST_FRAME; ++f) stage->tick();
  EXPECT_EQ(cover->currentFrame(), Loading::LAST_FRAME);
  EXPECT_FALSE(cover->isPlaying());
  // The cover takes itself off the host at the end; the local pointer keeps it alive for this
  // check.
  EXPECT_EQ(cover->parent(), nullptr);
}

// Shown at every scene change, the doors and the sign keep their textures through a long day unseen.
TEST_F(LoadingTest, TheDoorsAndTheSignKeepTheirTextures) {
  auto cover = std::make_shared<Loading>();
  int pictures = 0;
  // A std::function, not auto, because the lambda calls itself by name.
  std::function<void(const platform::DisplayObject&)> walk = [&](const platform::DisplayObject& o) {
    if (!o.isContainer()) {
      ++pictures;
      EXPECT_TRUE(o.keepTexture) << o.name;
      return;
    }
    for (auto& child : static_cast<const platform::Container&>(o).children()) walk(*child);
  };
  for (const char* part : {"left", "right", "sign"}) {
    const platform::DisplayObject* o = cover->find(part);
    ASSERT_NE(o, nullptr) << part;
    walk(*o);
  }
  EXPECT_GE(pictures, 6);  // two doors, the sign's card, shadow, house and spinner
}
