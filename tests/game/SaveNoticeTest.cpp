// A save that cannot be read is kept under another name, and the player is
// told so over the first screen, whatever screen that is.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/Main.h"
#include "app/SaveNotice.h"
#include "game/GameScenes.h"
#include "platform/clip/clip_contract.h"
#include "platform/clip/clip_library.h"
#include "platform/runtime/content_loader.h"
#include "platform/runtime/runtime.h"
#include "platform/store/store.h"
#include "platform/text/text_field.h"

namespace fs = std::filesystem;

TEST(SaveNotice, DrawnNoticeKeepsItsContract) {
  platform::loadContent(platform::ClipLibrary::instance());
  EXPECT_EQ(platform::checkContract(platform::ClipLibrary::instance(), SaveNotice::contract()),
            std::vector<std::string>{});
}

TEST(SaveNotice, AnUnreadableSaveIsKeptAndToldOverTheFirstScreen) {
  const fs::path folder = fs::temp_directory_path() / ("kano_notice_" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  const std::string garbage = "this was a save once";
  std::ofstream(folder / platform::Store::fileName(Main::appName), std::ios::binary) << garbage;

  platform::RuntimeOptions o;
  o.headless = true;
  platform::Runtime runtime(o);
  platform::loadContent(platform::ClipLibrary::instance());
  MainConfig config = gameConfig();
  config.storeFolder = folder;
  auto root = Main::create(runtime, config);
  for (int i = 0; i < 48; ++i) runtime.step();

  auto* notice = runtime.stage().find("save_notice");
  ASSERT_NE(notice, nullptr);
  // Only the ads' web pages lie above it, as a phone's native web views would.
  EXPECT_GT(runtime.stage().getChildIndex(notice), runtime.stage().getChildIndex(root.get())) << "over every scene";
  auto* file = runtime.stage().findAs<platform::TextField>("save_notice._in.file_txt");
  ASSERT_NE(file, nullptr);
  ASSERT_TRUE(root->so->flush());
  std::ifstream kept(folder / file->text(), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), std::istreambuf_iterator<char>()), garbage);
  EXPECT_EQ(root->so->readInt("ini"), 1) << "a new game started";
  EXPECT_TRUE(runtime.screenshot(std::string(KANO_BINARY_DIR) + "/save_notice.png"));

  // Taps reach the screen beneath, and the notice goes by itself.
  EXPECT_NE(runtime.stage().hitTarget(320, 80), notice);
  for (int i = 0; i < SaveNotice::LAST_FRAME; ++i) runtime.step();
  EXPECT_EQ(runtime.stage().find("save_notice"), nullptr);

  root->removeFromParent();
  root.reset();
  fs::remove_all(folder);
}
