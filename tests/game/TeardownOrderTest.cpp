// The runtime may go before the game's root (a host that ends in another
// order than main.cpp): the day scene and its bindings hold no raw pointer to
// the stage that outlives it, so the root still goes cleanly afterwards (the
// sanitizer build proves no use after free).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "app/Main.h"
#include "app/SceneController.h"
#include "game/GameScenes.h"
#include "platform/clip/clip_library.h"
#include "platform/runtime/content_loader.h"
#include "platform/runtime/runtime.h"

namespace fs = std::filesystem;

TEST(TeardownOrder, TheRuntimeGoesFirstWhileADayRuns) {
  const fs::path folder = fs::temp_directory_path() / ("kano_teardown_" + std::to_string(::getpid()));
  fs::remove_all(folder);
  platform::RuntimeOptions o;
  o.headless = true;
  auto runtime = std::make_unique<platform::Runtime>(o);
  platform::loadContent(platform::ClipLibrary::instance());
  MainConfig config = gameConfig();
  config.storeFolder = folder;
  config.firstScene = "GameScene";
  auto root = Main::create(*runtime, config);
  for (int i = 0; i < 240; ++i) runtime->step();
  ASSERT_EQ(root->sceneController->currentClass(), "GameScene");
  runtime.reset();
  EXPECT_EQ(root->stage(), nullptr);
  root.reset();
  fs::remove_all(folder);
}
