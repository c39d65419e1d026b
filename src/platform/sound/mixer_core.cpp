#include "platform/sound/mixer_core.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/log.h"

namespace platform {
namespace {

float clampGain(float g) {
  return std::isnan(g) ? 0.0f : std::clamp(g, 0.0f, PlayParams::kMaxGain);
}

const std::shared_ptr<const SoundData>& silence() {
  static const auto empty = std::make_shared<const SoundData>();
  return empty;
}

// Adds frames [from, from + n) of `data`, times `gain`, onto interleaved stereo `d`.
void addSamples(const SoundData& data, int64_t from, int64_t n, float gain, float* d) {
  if (!data.samples.empty()) {
    const float* s = data.samples.data() + from * SoundData::kChannels;
    for (int64_t i = 0; i < n * SoundData::kChannels; ++i) d[i] += s[i] * gain;
    return;
  }
  const float g = gain / 32768.0f;
  if (data.pcmChannels == 2) {
    const int16_t* s = data.pcm.data() + from * 2;
    for (int64_t i = 0; i < n * 2; ++i) d[i] += static_cast<float>(s[i]) * g;
    return;
  }
  const int16_t* s = data.pcm.data() + from;
  for (int64_t i = 0; i < n; ++i) {
    const float v = static_cast<float>(s[i]) * g;
    d[i * 2] += v;
    d[i * 2 + 1] += v;
  }
}

}  // namespace

MixerCore::MixerCore() {
  // Room enough that the audio thread does not allocate in ordinary use.
  m_active.reserve(64);
  m_retired.reserve(64);
  m_events.reserve(256);
}

std::shared_ptr<ChannelState> MixerCore::play(std::shared_ptr<const SoundData> data,
                                              const PlayParams& params) {
  auto ch = std::make_shared<ChannelState>();
  ch->data = data ? std::move(data) : silence();
  const int64_t len = ch->data->frames();
  ch->cursor = std::min(SoundData::msToFrames(params.startMs), len);
  ch->loopStart = std::min(SoundData::msToFrames(params.loopStartMs.value_or(params.startMs)), len);
  ch->plays = std::max(1, params.plays);
  ch->gain = clampGain(params.gain);
  if (ch->cursor >= len && (ch->plays == 1 || ch->loopStart >= len)) {
    logWarn("sound: start " + std::to_string(params.startMs) + " ms is at or past the end (" +
            std::to_string(ch->data->durationMs()) + " ms); the play ends at once");
  } else if (ch->plays > 1 && ch->loopStart >= len) {
    logWarn("sound: repeat offset " + std::to_string(params.loopStartMs.value_or(params.startMs)) +
            " ms is at or past the end; the play ends after its first pass");
  }
  {
    std::lock_guard lock(m_mutex);
    ch->id = m_nextId++;
    // A play that starts at the end completes its pass at once; whether it then
    // repeats or ends is the ordinary pass rule.
    if (ch->cursor >= len) finishPass(*ch);
    if (ch->playing) m_active.push_back(ch);
  }
  if (!ch->playing) ch->data.reset();
  return ch;
}

void MixerCore::render(float* out, int64_t frames) {
  if (frames <= 0) return;
  std::shared_ptr<const std::function<void()>> notify;
  {
    std::lock_guard lock(m_mutex);
    const size_t queued = m_events.size();
    if (out) std::fill(out, out + frames * SoundData::kChannels, 0.0f);
    for (auto& ch : m_active) mixChannel(*ch, out, frames);
    for (auto& ch : m_active) {
      if (!ch->playing) m_retired.push_back(std::move(ch));
    }
    std::erase_if(m_active, [](const auto& ch) { return !ch; });
    if (m_events.size() > queued) notify = m_listener;
  }
  if (out) {
    for (float* p = out; p != out + frames * SoundData::kChannels; ++p) *p = std::clamp(*p, -1.0f, 1.0f);
  }
  if (notify && *notify) (*notify)();
}

void MixerCore::setEventListener(std::function<void()> listener) {
  auto shared = listener ? std::make_shared<const std::function<void()>>(std::move(listener)) : nullptr;
  std::lock_guard lock(m_mutex);
  m_listener = std::move(shared);
}

std::optional<double> MixerCore::msUntilNextEvent() {
  std::lock_guard lock(m_mutex);
  std::optional<int64_t> frames;
  for (const auto& ch : m_active) {
    const int64_t left = ch->data->frames() - ch->cursor;
    frames = frames ? std::min(*frames, left) : left;
  }
  if (!frames) return std::nullopt;
  return SoundData::framesToMs(*frames);
}

void MixerCore::mixChannel(ChannelState& ch, float* out, int64_t frames) {
  const SoundData& data = *ch.data;
  const int64_t len = data.frames();
  int64_t done = 0;
  // Invariant on entry to each round: playing implies cursor < len.
  while (done < frames && ch.playing) {
    const int64_t n = std::min(frames - done, len - ch.cursor);
    if (out) addSamples(data, ch.cursor, n, ch.gain, out + done * SoundData::kChannels);
    ch.cursor += n;
    done += n;
    if (ch.cursor >= len) finishPass(ch);
  }
}

void MixerCore::finishPass(ChannelState& ch) {
  ++ch.passes;
  m_events.push_back({SoundEvent::Kind::PassCompleted, ch.id, ch.passes});
  if (ch.passes < ch.plays && ch.loopStart < ch.data->frames()) {
    ch.cursor = ch.loopStart;
    return;
  }
  ch.playing = false;
  m_events.push_back({SoundEvent::Kind::Ended, ch.id, ch.passes});
}

std::vector<SoundEvent> MixerCore::pollEvents() {
  std::vector<SoundEvent> events;
  std::vector<std::shared_ptr<ChannelState>> retired;
  {
    std::lock_guard lock(m_mutex);
    events.reserve(m_events.capacity());
    events.swap(m_events);
    retired.reserve(m_retired.capacity());
    retired.swap(m_retired);
  }
  // Out of the mix now, and freed here rather than on the audio thread: an ended play's handle, kept by
  // its owner for the position, must not keep a song's samples alive.
  for (auto& ch : retired) ch->data.reset();
  return events;
}

size_t MixerCore::playingCount() {
  std::lock_guard lock(m_mutex);
  return m_active.size();
}

void MixerCore::stop(ChannelState& channel) {
  std::shared_ptr<const SoundData> samples;
  {
    std::lock_guard lock(m_mutex);
    // Whatever the audio thread queued for this play is void once the caller
    // has stopped it: no late pass or end after a stop.
    std::erase_if(m_events, [&](const SoundEvent& e) { return e.channel == channel.id; });
    if (!channel.playing) return;
    channel.playing = false;
    std::erase_if(m_active, [&](const auto& ch) { return ch.get() == &channel; });
    samples = std::move(channel.data);
  }
  // The stop position stays; the samples go once nothing else holds them, outside the lock.
}

void MixerCore::setGain(ChannelState& channel, float gain) {
  std::lock_guard lock(m_mutex);
  channel.gain = clampGain(gain);
}

float MixerCore::gain(const ChannelState& channel) {
  std::lock_guard lock(m_mutex);
  return channel.gain;
}

double MixerCore::positionMs(const ChannelState& channel) {
  std::lock_guard lock(m_mutex);
  return SoundData::framesToMs(channel.cursor);
}

bool MixerCore::isPlaying(const ChannelState& channel) {
  std::lock_guard lock(m_mutex);
  return channel.playing;
}

int MixerCore::passes(const ChannelState& channel) {
  std::lock_guard lock(m_mutex);
  return channel.passes;
}

}  // namespace platform
