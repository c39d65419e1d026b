/*
 * Checks that an asset is looked up through the roots in their given order with the first hit
 * winning, and that the log hands its sink only lines at or above the level.
 */
#include "platform/core/assets.h"

#include <fstream>

#include <gtest/gtest.h>

#include "platform/core/log.h"

namespace fs = std::filesystem;

TEST(AssetPaths, EarlierRootWins) {
  auto base = fs::temp_directory_path() / "kano_assets_test";
  fs::remove_all(base);
  fs::create_directories(base / "a/sounds");
  fs::create_directories(base / "b/sounds");
  std::ofstream(base / "a/sounds/x.wav") << "a";
  std::ofstream(base / "b/sounds/x.wav") << "b";
  std::ofstream(base / "b/sounds/y.wav") << "b";
  // The roots are process-wide, so they are restored before the folders are deleted.
  auto saved = platform::AssetPaths::roots();
  platform::AssetPaths::setRoots({base / "a", base / "b"});
  EXPECT_EQ(platform::AssetPaths::find("sounds/x.wav"), base / "a/sounds/x.wav");
  EXPECT_EQ(platform::AssetPaths::find("sounds/y.wav"), base / "b/sounds/y.wav");
  EXPECT_FALSE(platform::AssetPaths::find("sounds/z.wav"));
  platform::AssetPaths::setRoots(saved);
  fs::remove_all(base);
}

TEST(Log, SinkReceivesLinesAtOrAboveLevel) {
  std::vector<std::string> lines;
  platform::setLogSink([&](platform::LogLevel, std::string_view m) { lines.emplace_back(m); });
  platform::logDebug("hidden");
  platform::logWarn("shown");
  // The sink refers to the local vector and must be removed before that vector goes away.
  platform::setLogSink({});
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "shown");
}
