#pragma once
// An output with no device, for tests, CI and headless runs, and the fallback
// when no audio device opens. The mixer advances only when told: by the
// caller (advanceFrames, advanceMs) or, when built with a running-time clock,
// by update() following that clock. Main thread only.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/sound/sound_output.h"

namespace platform {

class Mixer;

class VirtualSoundOutput : public SoundOutput {
 public:
  // Advanced only by the caller.
  explicit VirtualSoundOutput(Mixer& mixer);
  // update() also advances by the time `runningMs` moved since the last update.
  VirtualSoundOutput(Mixer& mixer, std::function<double()> runningMs);

  // Mixes `frames` frames and returns them (interleaved stereo), valid until
  // the next advance.
  const std::vector<float>& advanceFrames(int64_t frames);
  // Moves the virtual clock on; fractions of a frame carry over to the next call.
  void advanceMs(double ms);
  int64_t framesAdvanced() const { return m_frames; }

  void update() override;
  bool hasDevice() const override { return false; }
  bool mixesInUpdate() const override { return static_cast<bool>(m_runningMs); }

 private:
  Mixer& m_mixer;
  std::function<double()> m_runningMs;
  double m_lastRunningMs = 0;
  double m_clockMs = 0;
  int64_t m_frames = 0;
  std::vector<float> m_block;
};

}  // namespace platform
