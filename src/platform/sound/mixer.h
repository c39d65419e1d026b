#pragma once
// Mixes any number of plays into float stereo at SoundData::kRate.
// play(), pollEvents() and playingCount() are for the main thread; mix() is
// called by the output: the audio device's thread, or the main thread for the
// virtual output. All state sits under one mutex inside.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/sound/play_params.h"
#include "platform/sound/sound_channel.h"
#include "platform/sound/sound_data.h"
#include "platform/sound/sound_event.h"

namespace platform {

class MixerCore;

class Mixer {
 public:
  Mixer();
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // A null `data` plays as an empty sound: it ends at once.
  SoundChannel play(std::shared_ptr<const SoundData> data, const PlayParams& params);

  // Overwrites `frames` interleaved stereo frames; the sum is saturated to -1..1.
  void mix(float* out, int64_t frames);
  void mix(int16_t* out, int64_t frames);
  // Moves every play on by `frames` without producing samples.
  void skip(int64_t frames);

  // Events queued since the last call, in the order they happened.
  std::vector<SoundEvent> pollEvents();
  size_t playingCount();
  // Called on the mixing thread (the audio device's) after a mix queued
  // events, so a loop blocked without limit can be woken for them.
  void setEventListener(std::function<void()> listener);
  // Time until the next pass completes or a play ends; nothing while none plays.
  std::optional<double> msUntilNextEvent();

 private:
  std::shared_ptr<MixerCore> m_core;
};

}  // namespace platform
