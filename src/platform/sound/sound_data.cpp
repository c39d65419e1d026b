/*
 * Converts between milliseconds and frames at the mixer's rate, and reads single samples from
 * either storage form.
 */
#include "platform/sound/sound_data.h"

#include <cmath>

namespace platform {

int64_t SoundData::msToFrames(double ms) {
  // Negated so that NaN, which fails the comparison, gives 0 too.
  if (!(ms > 0)) return 0;
  // About 6,600 years: far past any asset, far below overflow.
  constexpr double kMaxMs = 2e14;
  if (ms > kMaxMs) ms = kMaxMs;
  return std::llround(ms * kRate / 1000.0);
}

float SoundData::sample(int64_t frame, int channel) const {
  if (!samples.empty()) return samples[static_cast<size_t>(frame * kChannels + channel)];
  // Mono data gives both channels the same sample; -32768 becomes -1.
  return pcm[static_cast<size_t>(frame * pcmChannels + (pcmChannels == 2 ? channel : 0))] / 32768.0f;
}

double SoundData::framesToMs(int64_t frames) {
  return static_cast<double>(frames) * 1000.0 / kRate;
}

}  // namespace platform
