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
  // Or, when `samples` is empty: 16-bit samples at the mixer's rate kept as
  // the file had them, `pcmChannels` (1 or 2) interleaved. The game's music
  // is 16-bit mono: a quarter of the size of stereo floats, and lossless.
  std::vector<int16_t> pcm;
  int pcmChannels = 1;

  int64_t frames() const {
    return samples.empty() ? static_cast<int64_t>(pcm.size()) / pcmChannels
                           : static_cast<int64_t>(samples.size()) / kChannels;
  }
  // One channel (0 left, 1 right) of one frame, whichever way it is stored.
  float sample(int64_t frame, int channel) const;
  double durationMs() const { return framesToMs(frames()); }

  // Negative and non-finite times count as 0.
  static int64_t msToFrames(double ms);
  static double framesToMs(int64_t frames);
};

}  // namespace platform
