/*
 * A thin front over a shared MixerCore, which does the playing, rendering and event keeping. Float
 * output is rendered straight into the caller's buffer; 16-bit output goes through a small float
 * block and is converted piece by piece.
 */
#include "platform/sound/mixer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/sound/mixer_core.h"

namespace platform {

Mixer::Mixer() : m_core(std::make_shared<MixerCore>()) {}
Mixer::~Mixer() = default;

SoundChannel Mixer::play(std::shared_ptr<const SoundData> data, const PlayParams& params) {
  // The channel is given the core along with play's result, so it can address its sound without
  // going through the Mixer.
  return SoundChannel(m_core, m_core->play(std::move(data), params));
}

void Mixer::mix(float* out, int64_t frames) {
  m_core->render(out, frames);
}

void Mixer::mix(int16_t* out, int64_t frames) {
  // A stack block keeps the device thread free of allocation.
  constexpr int64_t kBlock = 1024;
  std::array<float, kBlock * SoundData::kChannels> block;
  while (frames > 0) {
    // A request of 2500 frames is rendered as 1024, 1024 and 452. Frames are counted per moment,
    // samples per channel, hence the factor kChannels when out moves on.
    const int64_t n = std::min(frames, kBlock);
    m_core->render(block.data(), n);
    for (int64_t i = 0; i < n * SoundData::kChannels; ++i) {
      out[i] = static_cast<int16_t>(std::lrint(block[i] * 32767.0f));
    }
    out += n * SoundData::kChannels;
    frames -= n;
  }
}

void Mixer::skip(int64_t frames) {
  m_core->render(nullptr, frames);
}

std::vector<SoundEvent> Mixer::pollEvents() {
  return m_core->pollEvents();
}

size_t Mixer::playingCount() {
  return m_core->playingCount();
}

void Mixer::setEventListener(std::function<void()> listener) { m_core->setEventListener(std::move(listener)); }

std::optional<double> Mixer::msUntilNextEvent() { return m_core->msUntilNextEvent(); }

}  // namespace platform
