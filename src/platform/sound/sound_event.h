#pragma once
// What the audio thread reports about a play. Queued there, handed to the
// main thread only by Mixer::pollEvents().
#include <cstdint>

namespace platform {

// Unique per play for the mixer's life; 0 is never a play.
using ChannelId = uint64_t;

struct SoundEvent {
  enum class Kind {
    PassCompleted,  // the asset reached its end once
    Ended,          // the last pass completed; the play is over
  };
  Kind kind = Kind::PassCompleted;
  ChannelId channel = 0;
  // Passes of this play completed so far (the final count on Ended).
  int passes = 0;

  bool operator==(const SoundEvent&) const = default;
};

}  // namespace platform
