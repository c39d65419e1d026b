/*
 * Checks how a library hands out sounds by name: get reads a file under the asset root at first
 * use, while preload starts that work on a worker and a later get collects the result. The tests
 * write their files into the fixture's temporary root and then make their own library object. Log
 * lines gathered by the fixture show when a failure is reported.
 */
#include "platform/sound/sound_library.h"

#include <gtest/gtest.h>

#include "sound_test_support.h"

using namespace soundtest;

namespace {

class SoundLibraryTest : public SoundAssetsTest {};

TEST_F(SoundLibraryTest, LoadsAtFirstUseAndKeepsIt) {
  writeSound("Click", counterWav(10));
  platform::SoundLibrary library;
  EXPECT_FALSE(library.isLoaded("Click"));
  auto first = library.get("Click");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->frames(), 10);
  // With the file gone a second read would fail, so an equal handle shows that the sound came from
  // memory.
  std::filesystem::remove(m_root / "sounds/Click.wav");
  EXPECT_EQ(library.get("Click"), first);
}

// The file is read on the worker too (a song's read is milliseconds); once collected it is never read again.
TEST_F(SoundLibraryTest, APreloadedSoundIsCollectedAndNotReadAgain) {
  writeSound("Stamp", counterWav(10));
  platform::SoundLibrary library;
  library.preload("Stamp");
  // A sound counts as loaded from the preload on, before a get has collected it.
  EXPECT_TRUE(library.isLoaded("Stamp"));
  auto first = library.get("Stamp");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->frames(), 10);
  std::filesystem::remove(m_root / "sounds/Stamp.wav");
  EXPECT_EQ(library.get("Stamp"), first);
}

// The decode runs on the worker; its complaint reaches the log on this thread, when the sound is used.
TEST_F(SoundLibraryTest, APreloadedBrokenAssetIsLoggedWhenCollected) {
  writeSound("Broken", {'R', 'I', 'F', 'F'});
  writeSound("Fine", counterWav(6));
  platform::SoundLibrary library;
  logs.clear();
  library.preload("Broken");
  library.preload("Fine");
  EXPECT_TRUE(logs.empty());
  EXPECT_FALSE(library.get("Broken"));
  EXPECT_EQ(logs.size(), 1u);
  ASSERT_TRUE(library.get("Fine"));
  EXPECT_EQ(library.get("Fine")->frames(), 6);
  EXPECT_EQ(logs.size(), 1u);
}

TEST_F(SoundLibraryTest, MissingOrBrokenAssetIsNullAndLoggedOnce) {
  writeSound("Broken", {'R', 'I', 'F', 'F'});
  platform::SoundLibrary library;
  for (const char* name : {"Missing", "Broken"}) {
    // Clearing per name makes the count below cover this name's two gets: the first failure logs,
    // the repeat is silent.
    logs.clear();
    EXPECT_FALSE(library.get(name)) << name;
    EXPECT_FALSE(library.get(name)) << name;
    EXPECT_EQ(logs.size(), 1u) << name;
  }
}

TEST_F(SoundLibraryTest, NamesThatLeaveTheSoundsFolderAreRefused) {
  std::filesystem::create_directories(m_root / "other");
  std::ofstream(m_root / "other/Secret.wav", std::ios::binary) << "x";
  // This one lands at sounds/...wav, so for ".." a file does exist and the null comes from the
  // refusal, not from a missing file.
  writeSound("..", counterWav(4));
  platform::SoundLibrary library;
  for (const char* name : {"../other/Secret", "..", "sub\\x", ""}) {
    logs.clear();
    EXPECT_FALSE(library.get(name)) << name;
    ASSERT_EQ(logs.size(), 1u) << name;
    EXPECT_NE(logs[0].find("refused"), std::string::npos) << name;
  }
}

}  // namespace
