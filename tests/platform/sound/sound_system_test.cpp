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

}  // namespace
