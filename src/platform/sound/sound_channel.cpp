/*
 * Forwards a handle's calls, except id(), to the core, which locks for each; a handle without a
 * state answers 0 or false itself.
 */
#include "platform/sound/sound_channel.h"

#include "platform/sound/mixer_core.h"

namespace platform {

// The methods test only the state, so a non-null state needs a non-null core.
SoundChannel::SoundChannel(std::shared_ptr<MixerCore> core, std::shared_ptr<ChannelState> state)
    : m_core(std::move(core)), m_state(std::move(state)) {}

ChannelId SoundChannel::id() const {
  // Needs no lock: the core sets the id before play() returns the state and does not change it
  // afterwards.
  return m_state ? m_state->id : 0;
}

void SoundChannel::stop() {
  if (m_state) m_core->stop(*m_state);
}

void SoundChannel::setGain(float gain) {
  if (m_state) m_core->setGain(*m_state, gain);
}

float SoundChannel::gain() const {
  return m_state ? m_core->gain(*m_state) : 0.0f;
}

double SoundChannel::positionMs() const {
  return m_state ? m_core->positionMs(*m_state) : 0.0;
}

bool SoundChannel::isPlaying() const {
  return m_state && m_core->isPlaying(*m_state);
}

int SoundChannel::passesCompleted() const {
  return m_state ? m_core->passes(*m_state) : 0;
}

}  // namespace platform
