#pragma once
// The state that the main thread and the audio thread share, and every
// operation on it, each under the one mutex. Held by the Mixer and by every
// SoundChannel handle, so a handle that outlives the mixer stays safe.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/sound/play_params.h"
#include "platform/sound/sound_data.h"
#include "platform/sound/sound_event.h"

namespace platform {

struct ChannelState {
  ChannelId id = 0;
  std::shared_ptr<const SoundData> data;  // null once the play is over: a song is not kept by its handle
  int64_t cursor = 0;  // frame about to be mixed
  int64_t loopStart = 0;
  int plays = 1;
  int passes = 0;
  float gain = 1;
  bool playing = true;
};

class MixerCore {
 public:
  MixerCore();

  std::shared_ptr<ChannelState> play(std::shared_ptr<const SoundData> data, const PlayParams& params);
  // `out` (interleaved stereo) may be null: positions advance, nothing is mixed.
  void render(float* out, int64_t frames);
  std::vector<SoundEvent> pollEvents();
  size_t playingCount();
  // Called, on whichever thread mixes, after a mix queued events: lets a loop
  // that waits without limit learn of a sound's end.
  void setEventListener(std::function<void()> listener);
  // How long until the next pass completes or a play ends; nothing when no play is active.
  std::optional<double> msUntilNextEvent();

  void stop(ChannelState& channel);
  void setGain(ChannelState& channel, float gain);
  float gain(const ChannelState& channel);
  double positionMs(const ChannelState& channel);
  bool isPlaying(const ChannelState& channel);
  int passes(const ChannelState& channel);

 private:
  void mixChannel(ChannelState& ch, float* out, int64_t frames);
  void finishPass(ChannelState& ch);

  std::mutex m_mutex;
  std::vector<std::shared_ptr<ChannelState>> m_active;
  // Plays that ended on the audio thread; freed on the main thread.
  std::vector<std::shared_ptr<ChannelState>> m_retired;
  std::vector<SoundEvent> m_events;
  // Shared, so the mixing thread copies a pointer (no allocation) and calls it outside the lock.
  std::shared_ptr<const std::function<void()>> m_listener;
  ChannelId m_nextId = 1;
};

}  // namespace platform
