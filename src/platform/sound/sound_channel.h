#pragma once
// One play, as the caller holds it. Main thread only. A copyable handle: all
// copies name the same play. Dropping every handle does not stop the play; it
// runs to its end and still reports its events. A default-constructed handle
// names no play and does nothing.
#include <memory>

#include "platform/sound/sound_event.h"

namespace platform {

class MixerCore;
struct ChannelState;

class SoundChannel {
 public:
  SoundChannel() = default;
  SoundChannel(std::shared_ptr<MixerCore> core, std::shared_ptr<ChannelState> state);

  explicit operator bool() const { return m_state != nullptr; }
  ChannelId id() const;

  // Freezes the position where it is; drops this play's undelivered events.
  void stop();
  // Takes effect from the next mixed block; clamped to 0..PlayParams::kMaxGain.
  void setGain(float gain);
  float gain() const;
  // Into the asset: while playing, where mixing has reached; after a stop,
  // the stop position; after the natural end, the asset's length.
  double positionMs() const;
  bool isPlaying() const;
  // Passes completed since this play started.
  int passesCompleted() const;

 private:
  std::shared_ptr<MixerCore> m_core;
  std::shared_ptr<ChannelState> m_state;
};

}  // namespace platform
