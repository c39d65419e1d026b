/*
 * Plays short generated sounds through a SoundSystem and checks the mixed samples, play positions
 * and queued events frame by frame. Time moves only when a test advances the virtual output or
 * calls mix() itself, so results are exact. Mixing queues PassCompleted and Ended events, and
 * pump() hands them over and empties the queue. The Counter sound gives each frame its own value,
 * which shows exactly which frame was heard; the level sounds hold one value and serve to check
 * gain.
 */
#include "platform/sound/mixer.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/sound/sound_system.h"
#include "sound_test_support.h"

using platform::PlayParams;
using platform::SoundChannel;
using platform::SoundData;
using platform::SoundEvent;
using platform::SoundSystem;
using Kind = SoundEvent::Kind;
using namespace soundtest;

namespace {

// This makes 44.1 frames per millisecond, the factor behind the frame numbers in the tests below.
constexpr int kCounterFrames = 4410;  // 100 ms

// Plays assets from a temporary root on a virtual clock.
class MixerTest : public SoundAssetsTest {
 protected:
  void SetUp() override {
    SoundAssetsTest::SetUp();
    writeSound("Counter", counterWav(kCounterFrames));
    writeSound("Quarter", levelWav(kCounterFrames, 0.25f));
    writeSound("Half", levelWav(kCounterFrames, 0.5f));
    writeSound("MinusHalf", levelWav(kCounterFrames, -0.5f));
    sys = std::make_unique<SoundSystem>(SoundSystem::Options{.backend = SoundSystem::Backend::Virtual});
    // Borrowed from sys, so it must not be used once sys is reset.
    out = sys->virtualOutput();
    ASSERT_TRUE(out);
  }
  void TearDown() override {
    // The system goes before the base class clears up, the reverse of the order in SetUp.
    sys.reset();
    SoundAssetsTest::TearDown();
  }
  // Left channel of the next `frames` frames, as counter indices.
  std::vector<int> indices(int64_t frames) {
    // Samples are interleaved left and right, so frame i has its left sample at i * 2.
    const auto& block = out->advanceFrames(frames);
    std::vector<int> idx;
    for (int64_t i = 0; i < frames; ++i) idx.push_back(counterIndex(block[i * 2]));
    return idx;
  }
  // Reading moves the clock on by one frame, so two calls in a row hear different frames.
  float leftOfNextFrame() { return out->advanceFrames(1)[0]; }

  std::unique_ptr<SoundSystem> sys;
  platform::VirtualSoundOutput* out = nullptr;
};

TEST_F(MixerTest, StartOffsetPicksTheFirstFrame) {
  struct Case {
    double startMs;
    int firstIndex;
  };
  for (Case c :
       {Case{0, 0}, Case{0.5, 22}, Case{10, 441}, Case{50, 2205}, Case{99.98, 4410 - 1}, Case{-5, 0}}) {
    // Offsets round down to a frame: 0.5 ms is 22.05 frames and starts at 22, 99.98 ms is 4409.1
    // and starts at the last frame, 4409. A negative offset starts at 0.
    auto ch = sys->play("Counter", {.startMs = c.startMs});
    EXPECT_EQ(indices(1)[0], c.firstIndex) << c.startMs;
    // One frame has been played by now, so the position is one past the first index.
    EXPECT_DOUBLE_EQ(ch.positionMs(), SoundData::framesToMs(c.firstIndex + 1)) << c.startMs;
    // Stopped so that the next case is heard alone.
    ch.stop();
  }
}

TEST_F(MixerTest, GainScalesAndTheSumSaturates) {
  struct Case {
    const char* asset;
    float gain;
    float expected;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Gain is held between 0 and 2.5, so 4 gives 0.25 * 2.5 = 0.625, and negative or NaN gains are
  // silent. The sum is then cut to the range -1 to 1: 0.5 * 2.5 = 1.25 comes out as 1.
  for (Case c : {Case{"Quarter", 0, 0}, Case{"Quarter", 0.5f, 0.125f}, Case{"Quarter", 1, 0.25f},
                 Case{"Quarter", 2.5f, 0.625f}, Case{"Quarter", 4, 0.625f}, Case{"Quarter", -1, 0},
                 Case{"Quarter", nan, 0}, Case{"Half", 2.5f, 1}, Case{"MinusHalf", 2.5f, -1}}) {
    auto ch = sys->play(c.asset, {.gain = c.gain});
    EXPECT_FLOAT_EQ(leftOfNextFrame(), c.expected) << c.asset << " x " << c.gain;
    ch.stop();
  }
}

TEST_F(MixerTest, Int16OutputSaturatesAtFullScale) {
  auto loud = sys->play("Half", {.gain = 2.5f});
  // Room for four stereo frames, two samples each.
  std::vector<int16_t> pcm(8);
  sys->mixer().mix(pcm.data(), 4);
  EXPECT_EQ(pcm[0], 32767);
  loud.stop();
  auto quiet = sys->play("MinusHalf", {.gain = 0.5f});
  sys->mixer().mix(pcm.data(), 4);
  // -0.5 * 0.5 * 32767 is -8191.75, which rounds to -8192.
  EXPECT_EQ(pcm[1], -8192);
  quiet.setGain(2.5f);
  sys->mixer().mix(pcm.data(), 4);
  // Full scale is symmetric: the lowest output is -32767, not the -32768 an int16_t could hold.
  EXPECT_EQ(pcm[1], -32767);
}

TEST_F(MixerTest, TwoSoundsMixTogetherAndEndApart) {
  auto counter = sys->play("Counter", {});
  auto quarter = sys->play("Quarter", {.startMs = 50});
  const auto& block = out->advanceFrames(3);
  // Counter holds (index + 1) / 2^23, so even its first frame differs from silence. Entry 5 is the
  // right sample of the third frame, hence 3 / 2^23 below.
  EXPECT_FLOAT_EQ(block[0], 1 / 8388608.f + 0.25f);
  EXPECT_FLOAT_EQ(block[5], 3 / 8388608.f + 0.25f);
  EXPECT_EQ(sys->mixer().playingCount(), 2u);
  // Quarter started at 50 ms and had 50 ms left, so it ends within this step while Counter is only
  // a little past 60 ms.
  out->advanceMs(60);
  EXPECT_FALSE(quarter.isPlaying());
  EXPECT_TRUE(counter.isPlaying());
  EXPECT_EQ(sys->pump(), (std::vector<SoundEvent>{{Kind::PassCompleted, quarter.id(), 1},
                                                  {Kind::Ended, quarter.id(), 1}}));
  out->advanceMs(40);
  EXPECT_EQ(sys->pump(), (std::vector<SoundEvent>{{Kind::PassCompleted, counter.id(), 1},
                                                  {Kind::Ended, counter.id(), 1}}));
  EXPECT_EQ(sys->mixer().playingCount(), 0u);
}

TEST_F(MixerTest, GainChangesWhilePlayingFromTheNextBlock) {
  auto ch = sys->play("Quarter", {});
  out->advanceFrames(100);
  ch.setGain(2);
  EXPECT_FLOAT_EQ(ch.gain(), 2);
  EXPECT_FLOAT_EQ(leftOfNextFrame(), 0.5f);
  ch.setGain(0);
  EXPECT_FLOAT_EQ(leftOfNextFrame(), 0);
  ch.setGain(1);
  EXPECT_FLOAT_EQ(leftOfNextFrame(), 0.25f);
  // 100 frames and three single ones. The silent frame counts too: a gain of 0 mutes a sound
  // without pausing it.
  EXPECT_DOUBLE_EQ(ch.positionMs(), SoundData::framesToMs(103));
}

TEST_F(MixerTest, PositionWhilePlayingAfterStopAndAfterEnd) {
  auto stopped = sys->play("Counter", {.startMs = 10});
  out->advanceMs(30);
  EXPECT_DOUBLE_EQ(stopped.positionMs(), 40);
  EXPECT_TRUE(stopped.isPlaying());
  stopped.stop();
  out->advanceMs(30);
  // The position stays at 10 + 30 = 40 ms although the clock went on after the stop.
  EXPECT_DOUBLE_EQ(stopped.positionMs(), 40);
  EXPECT_FALSE(stopped.isPlaying());

  auto ended = sys->play("Counter", {});
  out->advanceMs(250);
  // Held at the sound's length, though 250 ms went by.
  EXPECT_DOUBLE_EQ(ended.positionMs(), 100);
  EXPECT_FALSE(ended.isPlaying());
  EXPECT_EQ(ended.passesCompleted(), 1);
  ended.stop();  // stopping after the end keeps the end position
  EXPECT_DOUBLE_EQ(ended.positionMs(), 100);
}

// A resumed sound: first pass from 20 ms, each repeat from 50 ms.
class RepeatBlocks : public MixerTest, public ::testing::WithParamInterface<int64_t> {};

TEST_P(RepeatBlocks, RepeatsAreSampleExactAndReportEachPass) {
  const int64_t block = GetParam();
  auto ch = sys->play("Counter", {.startMs = 20, .loopStartMs = 50, .plays = 3});
  std::vector<int> expected;
  // 20 ms is frame 882 and 50 ms is frame 2205, so the first pass has 3528 frames and each repeat
  // 2205.
  for (int i = 882; i < kCounterFrames; ++i) expected.push_back(i);
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 2205; i < kCounterFrames; ++i) expected.push_back(i);
  }
  // Frames at which the passes end, counted from the start of play: 3528, 5733 and 7938.
  const int64_t ends[] = {kCounterFrames - 882, kCounterFrames - 882 + 2205, kCounterFrames - 882 + 2 * 2205};
  const int64_t total = ends[2] + 50;
  expected.resize(total, -1);  // silence after the third pass

  std::vector<int> got;
  std::vector<std::pair<int64_t, SoundEvent>> events;
  while (out->framesAdvanced() < total) {
    auto part = indices(std::min(block, total - out->framesAdvanced()));
    got.insert(got.end(), part.begin(), part.end());
    // Pumped after each block, so an event is noted with the clock at the end of the block that
    // caused it.
    for (const auto& e : sys->pump()) events.emplace_back(out->framesAdvanced(), e);
  }
  ASSERT_EQ(got, expected);
  // Each event is seen at the first pump after the frame that caused it.
  auto seenAt = [&](int64_t frame) { return std::min(total, (frame + block - 1) / block * block); };
  // With blocks of 1024 the first pass ends at frame 3528 and is seen at 4096. The last ends at
  // 7938, where the block's end at 8192 is cut to the total of 7988. Ended follows the third
  // PassCompleted and carries the same pass number.
  const std::vector<std::pair<int64_t, SoundEvent>> want = {
      {seenAt(ends[0]), {Kind::PassCompleted, ch.id(), 1}},
      {seenAt(ends[1]), {Kind::PassCompleted, ch.id(), 2}},
      {seenAt(ends[2]), {Kind::PassCompleted, ch.id(), 3}},
      {seenAt(ends[2]), {Kind::Ended, ch.id(), 3}},
  };
  EXPECT_EQ(events, want);
  EXPECT_DOUBLE_EQ(ch.positionMs(), 100);
}

// From one frame per mix to a block longer than the whole run, where a single mix has to cross all
// three pass ends.
INSTANTIATE_TEST_SUITE_P(BlockSizes, RepeatBlocks, ::testing::Values(1, 7, 1024, 4410, 100000));

TEST_F(MixerTest, EndEventsArriveOncePerPlayAndOnlyThroughThePump) {
  auto ch = sys->play("Counter", {.plays = 2});
  out->advanceMs(150);
  EXPECT_EQ(ch.passesCompleted(), 1);
  EXPECT_EQ(sys->pump(), (std::vector<SoundEvent>{{Kind::PassCompleted, ch.id(), 1}}));
  out->advanceMs(49.9);
  // 199.9 ms have been played, just short of the second pass's end at 200 ms.
  EXPECT_TRUE(sys->pump().empty());
  out->advanceMs(0.1);
  EXPECT_FALSE(ch.isPlaying());
  out->advanceMs(1000);
  EXPECT_EQ(sys->pump(),
            (std::vector<SoundEvent>{{Kind::PassCompleted, ch.id(), 2}, {Kind::Ended, ch.id(), 2}}));
  EXPECT_TRUE(sys->pump().empty());
}

// The loop at frame rate 0 sleeps without limit and counts on this call to hear of an end.
TEST_F(MixerTest, TheListenerHearsOfEachMixThatQueuedEventsAndOfNoOther) {
  int calls = 0;
  sys->setEventListener([&calls] { ++calls; });
  // Empty while nothing plays, which tells a sleeping loop that there is no end to wake for.
  EXPECT_FALSE(sys->mixer().msUntilNextEvent());
  auto ch = sys->play("Counter", {.plays = 2});
  out->advanceMs(60);
  EXPECT_EQ(calls, 0);
  // 60 of the 100 ms are played. The tolerance leaves room for rounding to whole frames, each
  // about 0.023 ms.
  EXPECT_NEAR(*sys->mixer().msUntilNextEvent(), 40, 0.05);
  out->advanceMs(50);  // the first pass completes
  EXPECT_EQ(calls, 1);
  out->advanceMs(80);
  EXPECT_EQ(calls, 1);
  out->advanceMs(1000);  // the second pass and the end, in one mix
  EXPECT_EQ(calls, 2);
  // Nothing was pumped until now, so both PassCompleted events and the Ended are still queued,
  // though the listener was called only twice.
  EXPECT_EQ(sys->pump().size(), 3u);
  EXPECT_FALSE(sys->mixer().msUntilNextEvent());
  out->advanceMs(1000);
  EXPECT_EQ(calls, 2);
}

// A caller-driven mix wakes itself; only a mix that follows running time needs the loop to wake for it.
TEST_F(MixerTest, OnlyAMixOnRunningTimeAsksTheLoopToWakeForAnEnd) {
  sys->play("Counter", {});
  // Counter is playing, but this system's clock is moved by the caller, so no wake time is given.
  EXPECT_FALSE(sys->msUntilEventDue());
  double now = 0;
  SoundSystem onTime(SoundSystem::Options{.backend = SoundSystem::Backend::Device, .runningMs = [&now] { return now; }});
  // Only a system without a device follows runningMs; with a real one the expectations below don't
  // apply.
  if (onTime.hasDevice()) GTEST_SKIP() << "an audio device opened";
  EXPECT_FALSE(onTime.msUntilEventDue());
  onTime.play("Counter", {});
  EXPECT_NEAR(*onTime.msUntilEventDue(), 100, 0.05);
  now = 30;
  // pump() brings the mix up to the new time: 30 ms are played and 70 remain.
  onTime.pump();
  EXPECT_NEAR(*onTime.msUntilEventDue(), 70, 0.05);
}

TEST_F(MixerTest, StopVoidsUndeliveredEventsAndReportsNothingLater) {
  auto ended = sys->play("Counter", {});
  auto stopped = sys->play("Counter", {.plays = 5});
  out->advanceMs(120);
  // At 120 ms this sound's PassCompleted and Ended are already queued; stopping its channel takes
  // them back out.
  ended.stop();
  stopped.stop();
  out->advanceMs(1000);
  EXPECT_TRUE(sys->pump().empty());
  EXPECT_EQ(sys->mixer().playingCount(), 0u);
}

TEST_F(MixerTest, DroppedHandleLetsThePlayRunToItsEnd) {
  // The handle is a temporary that dies at the end of this statement; only its id is kept, to
  // recognise the events.
  platform::ChannelId id = sys->play("Counter", {}).id();
  EXPECT_EQ(sys->mixer().playingCount(), 1u);
  out->advanceMs(100);
  EXPECT_EQ(sys->pump(), (std::vector<SoundEvent>{{Kind::PassCompleted, id, 1}, {Kind::Ended, id, 1}}));
  EXPECT_EQ(sys->mixer().playingCount(), 0u);
}

TEST_F(MixerTest, StartAtOrPastTheEndEndsAtOnceWithOneEndEvent) {
  struct Case {
    double startMs;
    int plays;
  };
  // No loopStartMs is given, and the repeats are dropped with the first pass: 10000 plays still
  // report a single pass. 1e300 checks an offset far larger than a 64-bit frame count can hold.
  for (Case c : {Case{100, 1}, Case{150, 10000}, Case{1e300, 3}}) {
    // Cleared per case, since each must log exactly one line.
    logs.clear();
    auto ch = sys->play("Counter", {.startMs = c.startMs, .plays = c.plays});
    EXPECT_FALSE(ch.isPlaying()) << c.startMs;
    EXPECT_DOUBLE_EQ(ch.positionMs(), 100) << c.startMs;
    EXPECT_EQ(logs.size(), 1u) << c.startMs;
    out->advanceMs(1000);
    EXPECT_EQ(sys->pump(),
              (std::vector<SoundEvent>{{Kind::PassCompleted, ch.id(), 1}, {Kind::Ended, ch.id(), 1}}))
        << c.startMs;
  }
}

TEST_F(MixerTest, ResumeAtTheEndGoesOnWithTheRepeats) {
  auto ch = sys->play("Counter", {.startMs = 100, .loopStartMs = 0, .plays = 3});
  EXPECT_TRUE(logs.empty());
  EXPECT_TRUE(ch.isPlaying());
  // The empty first pass takes no time, so the very next frame is already frame 0 of the first
  // repeat. It still counts as one of the three plays, which is why the Ended event carries 3.
  EXPECT_EQ(indices(1)[0], 0);
  out->advanceMs(300);
  EXPECT_EQ(sys->pump().back(), (SoundEvent{Kind::Ended, ch.id(), 3}));
}

TEST_F(MixerTest, RepeatOffsetPastTheEndStopsAfterTheFirstPass) {
  auto ch = sys->play("Counter", {.startMs = 0, .loopStartMs = 200, .plays = 30000});
  // One line is logged at play time, before any mixing. The first pass is heard in full, and the
  // other 29999 are dropped.
  EXPECT_EQ(logs.size(), 1u);
  out->advanceMs(100);
  EXPECT_FALSE(ch.isPlaying());
  EXPECT_EQ(sys->pump(),
            (std::vector<SoundEvent>{{Kind::PassCompleted, ch.id(), 1}, {Kind::Ended, ch.id(), 1}}));
}

TEST_F(MixerTest, MissingAssetPlaysAsSilenceThatEndsAtOnce) {
  auto ch = sys->play("Nowhere", {.plays = 10});
  EXPECT_FALSE(ch.isPlaying());
  EXPECT_FLOAT_EQ(leftOfNextFrame(), 0);
  // Both events still arrive, so code that waits for the end of a sound isn't left waiting. The
  // ten plays shrink to one pass.
  EXPECT_EQ(sys->pump(),
            (std::vector<SoundEvent>{{Kind::PassCompleted, ch.id(), 1}, {Kind::Ended, ch.id(), 1}}));
}

TEST(SoundChannel, EmptyHandleIsHarmless) {
  SoundChannel none;
  EXPECT_FALSE(none);
  none.stop();
  none.setGain(2);
  // 0 is the id of a handle without a play; stop() and setGain() on it do nothing.
  EXPECT_EQ(none.id(), 0u);
  EXPECT_FALSE(none.isPlaying());
  EXPECT_EQ(none.positionMs(), 0);
}

TEST(SoundChannel, HandleOutlivesItsMixer) {
  SoundChannel ch;
  {
    platform::Mixer mixer;
    auto data = std::make_shared<SoundData>();
    // 200 samples are 100 stereo frames, of which ten are mixed, so the sound is still playing
    // when its mixer is destroyed.
    data->samples.assign(200, 0.1f);
    ch = mixer.play(data, {});
    std::vector<float> buf(20);
    mixer.mix(buf.data(), 10);
  }
  // The handle keeps the last position after the mixer is gone, and stop() still marks it as not
  // playing.
  EXPECT_DOUBLE_EQ(ch.positionMs(), SoundData::framesToMs(10));
  ch.stop();
  EXPECT_FALSE(ch.isPlaying());
}

}  // namespace
