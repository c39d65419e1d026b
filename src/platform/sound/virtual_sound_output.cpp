#include "platform/sound/virtual_sound_output.h"

#include <cmath>

#include "platform/sound/mixer.h"

namespace platform {

VirtualSoundOutput::VirtualSoundOutput(Mixer& mixer) : m_mixer(mixer) {}

VirtualSoundOutput::VirtualSoundOutput(Mixer& mixer, std::function<double()> runningMs)
    : m_mixer(mixer), m_runningMs(std::move(runningMs)) {
  if (m_runningMs) m_lastRunningMs = m_runningMs();
}

const std::vector<float>& VirtualSoundOutput::advanceFrames(int64_t frames) {
  if (frames < 0) frames = 0;
  m_block.resize(static_cast<size_t>(frames) * SoundData::kChannels);
  m_mixer.mix(m_block.data(), frames);
  m_frames += frames;
  m_clockMs = SoundData::framesToMs(m_frames);
  return m_block;
}

void VirtualSoundOutput::advanceMs(double ms) {
  if (!(ms > 0)) return;
  m_clockMs += ms;
  // Rounded from the running total, so many small steps add up exactly.
  const int64_t target = SoundData::msToFrames(m_clockMs);
  if (target > m_frames) {
    m_mixer.skip(target - m_frames);
    m_frames = target;
  }
}

void VirtualSoundOutput::update() {
  if (!m_runningMs) return;
  const double now = m_runningMs();
  // A clock that steps back is ignored rather than rewinding the sounds.
  if (now > m_lastRunningMs) advanceMs(now - m_lastRunningMs);
  m_lastRunningMs = std::max(m_lastRunningMs, now);
}

}  // namespace platform
