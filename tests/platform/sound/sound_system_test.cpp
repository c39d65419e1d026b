#include "platform/sound/sound_system.h"

#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "sound_test_support.h"

using platform::SoundSystem;
using namespace soundtest;

namespace {

// Sets SDL's audio driver for one test and puts the old value back.
class AudioDriver {
 public:
  explicit AudioDriver(const char* name) {
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) m_old = old;
    ::setenv("SDL_AUDIODRIVER", name, 1);
  }
  ~AudioDriver() {
    if (m_old)
      ::setenv("SDL_AUDIODRIVER", m_old->c_str(), 1);
    else
      ::unsetenv("SDL_AUDIODRIVER");
  }

 private:
  std::optional<std::string> m_old;
};

class SoundSystemTest : public SoundAssetsTest {
 protected:
  void SetUp() override {
    SoundAssetsTest::SetUp();
    writeSound("Counter", counterWav(4410));
  }
};

TEST_F(SoundSystemTest, WithoutADeviceFallsBackToRunningTime) {
  AudioDriver driver("no-such-driver");
  double now = 1000;
  SoundSystem sys({.backend = SoundSystem::Backend::Device, .runningMs = [&] { return now; }});
  EXPECT_FALSE(sys.hasDevice());
  ASSERT_TRUE(sys.virtualOutput());
  EXPECT_FALSE(logs.empty());
  auto ch = sys.play("Counter", {.plays = 2});
  now += 30;
  sys.pump();
  EXPECT_DOUBLE_EQ(ch.positionMs(), 30);
  now -= 20;  // a clock stepping back does not rewind
  sys.pump();
  EXPECT_DOUBLE_EQ(ch.positionMs(), 30);
  now += 200;
  auto events = sys.pump();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events.back().kind, platform::SoundEvent::Kind::Ended);
}

TEST_F(SoundSystemTest, OpensTheDummyDeviceInBothFormats) {
  AudioDriver driver("dummy");
  for (auto format :
       {platform::SdlSoundOutput::SampleFormat::Float32, platform::SdlSoundOutput::SampleFormat::Int16}) {
    SoundSystem sys({.backend = SoundSystem::Backend::Device, .deviceFormat = format});
    EXPECT_TRUE(sys.hasDevice());
    EXPECT_FALSE(sys.virtualOutput());
    // The device thread mixes while the main thread works the channels.
    for (int i = 0; i < 200; ++i) {
      auto ch = sys.play("Counter", {.startMs = i % 90 * 1.0, .plays = 30000});
      ch.setGain(i % 3 * 1.0f);
      EXPECT_GE(ch.positionMs(), 0);
      if (i % 2) ch.stop();
      sys.pump();
    }
  }
}

TEST_F(SoundSystemTest, VirtualBackendAdvancesOnlyWhenTold) {
  SoundSystem sys({.backend = SoundSystem::Backend::Virtual});
  ASSERT_TRUE(sys.virtualOutput());
  auto ch = sys.play("Counter", {});
  sys.pump();
  EXPECT_DOUBLE_EQ(ch.positionMs(), 0);
  for (int i = 0; i < 3; ++i) sys.virtualOutput()->advanceMs(10.0 / 3);
  EXPECT_DOUBLE_EQ(ch.positionMs(), 10);
  EXPECT_TRUE(sys.library().isLoaded("Counter"));
}

// Songs are long: a 24-bit mono counter decodes to stereo floats, 8 bytes a frame, past the library's mark.
constexpr int kSongFrames = 140000;
static_assert(kSongFrames * 8 >= static_cast<int>(platform::SoundLibrary::kLongBytes));

class SongLibraryTest : public SoundAssetsTest {
 protected:
  void SetUp() override {
    SoundAssetsTest::SetUp();
    for (const char* song : {"Song", "Other"}) writeSound(song, counterWav(kSongFrames));
    writeSound("Click", counterWav(400));
  }
  // Another sound is asked for: that is when the library looks at what nobody holds.
  void askForAnother() { sys.library().get("Click"); }
  void playThrough(platform::SoundChannel& ch) {
    while (ch.isPlaying()) sys.virtualOutput()->advanceFrames(44100);
    sys.pump();
  }

  SoundSystem sys{{.backend = SoundSystem::Backend::Virtual}};
};

TEST_F(SongLibraryTest, ASongIsLetGoOnceNothingPlaysOrHoldsIt) {
  auto& library = sys.library();
  auto click = sys.play("Click", {});
  playThrough(click);

  // Playing, or held by a scene that comes back to it: kept.
  auto song = sys.play("Song", {.plays = 30000});
  sys.virtualOutput()->advanceMs(20);
  auto hold = library.hold("Other");
  library.get("Other");
  askForAnother();
  EXPECT_TRUE(library.isLoaded("Song"));
  EXPECT_TRUE(library.isLoaded("Other"));

  // A handle kept after its stop (for the position) does not keep the samples.
  song.stop();
  hold.reset();
  askForAnother();
  EXPECT_FALSE(library.isLoaded("Song"));
  EXPECT_FALSE(library.isLoaded("Other"));
  EXPECT_NEAR(song.positionMs(), 20, 0.1);

  // Nor does one that ran to its end.
  auto once = sys.play("Song", {});
  playThrough(once);
  askForAnother();
  EXPECT_FALSE(library.isLoaded("Song"));

  // A preload waits for its play; an effect stays for good, a song held while it decodes stays.
  library.preload("Song");
  hold = library.hold("Other");
  library.preload("Other");
  askForAnother();
  library.get("Other");
  askForAnother();
  EXPECT_TRUE(library.isLoaded("Song"));
  EXPECT_TRUE(library.isLoaded("Other"));
  EXPECT_TRUE(library.isLoaded("Click"));
}

TEST_F(SongLibraryTest, ASongLetGoPlaysWholeWhenAskedForAgain) {
  auto first = sys.play("Song", {});
  sys.virtualOutput()->advanceMs(100);
  first.stop();
  askForAnother();
  ASSERT_FALSE(sys.library().isLoaded("Song"));
  // Asked for again through a preload as a scene does under the loading cover, then played.
  sys.library().preload("Song");
  auto again = sys.play("Song", {});
  const auto& out = sys.virtualOutput()->advanceFrames(kSongFrames + 10);
  for (int f : {0, 1, kSongFrames / 2, kSongFrames - 1}) EXPECT_EQ(counterIndex(out[f * 2]), f) << f;
  EXPECT_EQ(out[kSongFrames * 2], 0.0f);
  EXPECT_FALSE(again.isPlaying());
}

}  // namespace
