// A day played by a simple player and torn down at a random tick: first one
// of its popups alone, a moment later the whole scene. The game then runs on
// with taps all over the screen. Nothing of what went may still be reached:
// no tap registration, no playing tween, no object kept alive. (The ad
// slots are Main's and run on.)
// (The sanitizer build turns any call into a freed object into a failure.)
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "DayFixture.h"
#include "common/Popup.h"
#include "platform/tween/tween_manager.h"

namespace {

class DayTeardown : public MainFixture, public ::testing::WithParamInterface<std::uint32_t> {
 protected:
  DayTeardown() : MainFixture(GetParam()) {}

  void TearDown() override {
    if (scene) {
      scene->_remove();
      scene->removeFromParent();
      scene.reset();
    }
    MainFixture::TearDown();
  }

  // The player's next step: answers whatever the counter shows.
  void play(std::uint32_t& r) {
    auto visible = [&](const char* path) {
      auto* o = scene->find(path);
      return o && o->visible && o->x < 1000;
    };
    r = r * 1103515245u + 12345u;
    if (visible("claim_pop")) tapPath("claim_pop.deny_btn");
    else if (visible("select_pop")) tapPath("select_pop.btn" + std::to_string(1 + (r >> 16) % 3));
    else if (visible("talk_pop")) tapPath("talk_pop._bg");
    else if (visible("bossyu_pop")) tapPath("bossyu_pop._dialog.close_btn");
    else if ((r >> 8) % 4 == 0) tapPath("atmMC");
  }
  void tapPath(const std::string& path) {
    if (auto* o = scene->find(path)) tapAt(o);
  }
  // Presses on a grid over the whole stage, where the gone buttons stood.
  void tapEverywhere() {
    for (double y = 20; y < 960; y += 60)
      for (double x = 20; x < 640; x += 60) {
        runtime->stage().pointerDown(x, y);
        runtime->stage().pointerUp(x, y);
      }
  }

  std::shared_ptr<GameScene> scene;
};

TEST_P(DayTeardown, NothingOfTheGoneDayIsReachedAfterwards) {
  useTables(dayTables(GetParam() % 3 == 0 ? 100 : 0));
  savedata->addBukkenData(pro->getSingleBukkenData(1, 1), 20);
  savedata->days = 10;  // the press may come

  scene = std::make_shared<GameScene>(*main);
  runtime->stage().addChild(scene);
  scene->_start();

  std::uint32_t r = GetParam() * 2654435761u;
  // From the opening banner to the result after closing.
  const int popupAt = 24 + static_cast<int>((r >> 8) % 3300);
  for (int t = 0; t < popupAt; ++t) {
    play(r);
    runtime->step();
  }

  // One popup goes on its own while the office runs on.
  const char* popups[] = {"talk_pop", "select_pop", "result_pop", "bossyu_pop"};
  auto popup = scene->childPtr(scene->find(popups[(r >> 16) % 4]));
  ASSERT_NE(popup, nullptr);
  std::weak_ptr<platform::DisplayObject> popupGone = popup;
  if (auto* p = dynamic_cast<Popup*>(popup.get())) p->_remove();
  popup->removeFromParent();
  popup.reset();
  EXPECT_TRUE(popupGone.expired());
  for (int t = 0; t < 30; ++t) {
    play(r);
    runtime->step();
  }

  // Then the whole day, with whatever else is open.
  std::weak_ptr<GameScene> sceneGone = scene;
  std::vector<std::weak_ptr<platform::DisplayObject>> parts;
  for (const auto& child : scene->children()) parts.push_back(child);
  scene->_remove();
  scene->removeFromParent();
  scene.reset();

  for (int i = 0; i < 5; ++i) {
    tapEverywhere();
    ticks(48);
  }
  EXPECT_TRUE(sceneGone.expired());
  for (auto& p : parts) EXPECT_TRUE(p.expired());
  EXPECT_EQ(main->myClickManager->size(), 0u);
  EXPECT_EQ(platform::TweenManager::instance().playingCount(), 0u);
}

std::vector<std::uint32_t> seeds() {
  std::vector<std::uint32_t> s;
  for (std::uint32_t i = 1; i <= 24; ++i) s.push_back(i);
  return s;
}
INSTANTIATE_TEST_SUITE_P(Seeds, DayTeardown, ::testing::ValuesIn(seeds()));

}  // namespace
