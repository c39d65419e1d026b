#pragma once
// A decoded sound in the mixer's own format. Built once on the main thread,
// then shared read-only with the audio thread, so it is never changed after
// loading.
#include <cstdint>
#include <vector>

namespace platform {

struct SoundData {
  static constexpr int kRate = 44100;
  static constexpr int kChannels = 2;

  // Interleaved stereo, nominally within -1..1.
  std::vector<float> samples;

  int64_t frames() const { return static_cast<int64_t>(samples.size()) / kChannels; }
  double durationMs() const { return framesToMs(frames()); }

  // Negative and non-finite times count as 0.
  static int64_t msToFrames(double ms);
  static double framesToMs(int64_t frames);
};

}  // namespace platform
