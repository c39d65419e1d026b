/*
 * Times one mix call of 1,024 frames over 32 looping channels, once with float output and once
 * with 16-bit output. The scene is built before the timed loop, and one mixer then plays on from
 * iteration to iteration while the channel handles stay in the benchmark's vector.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "platform/sound/mixer.h"

namespace {

constexpr int kChannels = 32;
constexpr int64_t kBufferFrames = 1024;  // 23.2 ms at 44,100 Hz

// 32 looping two-second sounds at mixed offsets and gains, as in a busy scene.
std::unique_ptr<platform::Mixer> busyMixer(std::vector<platform::SoundChannel>& channels) {
  auto data = std::make_shared<platform::SoundData>();
  // The fixed seed gives the same samples on every run, so timings can be compared.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> noise(-0.3f, 0.3f);
  data->samples.resize(2 * platform::SoundData::kRate * platform::SoundData::kChannels);
  for (auto& s : data->samples) s = noise(rng);
  auto mixer = std::make_unique<platform::Mixer>();
  for (int i = 0; i < kChannels; ++i) {
    // Starts run from 0 to 1,147 ms (37 x 31), inside the two-second sound, and gains from 0.3 to
    // 2.47.
    channels.push_back(mixer->play(
        data, {.startMs = 37.0 * i, .loopStartMs = 10, .plays = 30000, .gain = 0.3f + 0.07f * i}));
  }
  return mixer;
}

template <typename Sample>
void BM_MixBuffer(benchmark::State& state) {
  std::vector<platform::SoundChannel> channels;
  auto mixer = busyMixer(channels);
  std::vector<Sample> out(kBufferFrames * platform::SoundData::kChannels);
  for (auto _ : state) {
    mixer->mix(out.data(), kBufferFrames);
    benchmark::DoNotOptimize(out.data());
    // Keep the queue from growing over millions of iterations.
    if (state.iterations() % 256 == 0) benchmark::DoNotOptimize(mixer->pollEvents());
  }
  // One item is one frame of one channel, so an iteration counts 32,768.
  state.SetItemsProcessed(state.iterations() * kBufferFrames * kChannels);
}

}  // namespace

BENCHMARK(BM_MixBuffer<float>)->Name("Mix32ChannelsFloat1024Frames")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MixBuffer<int16_t>)->Name("Mix32ChannelsInt16_1024Frames")->Unit(benchmark::kMicrosecond);
