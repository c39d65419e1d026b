/*
 * Plays one asset on one mixer channel and tracks whether it is playing, suspended or off. Both
 * _play() and _rePlay() go through start(), which differs only in the starting position.
 */
#include "common/MySound.h"

#include <algorithm>

// A loop count below 1 becomes 1, and the volume is held within 0 to kMaxVolume.
MySound::MySound(platform::SoundSystem& system, std::string asset, double startTime, int loops, double defVol,
                 bool preload, bool off)
    : m_system(system),
      m_asset(std::move(asset)),
      m_startTime(startTime),
      m_loops(std::max(1, loops)),
      m_defVol(std::clamp(defVol, 0.0, kMaxVolume)),
      m_offFlg(off ? 1 : 0) {
  if (preload) m_system.library().preload(m_asset);
}

float MySound::currentGain() const { return m_offFlg ? 0.0f : static_cast<float>(m_defVol); }

void MySound::start(double fromMs) {
  // A sound never overlaps itself.
  if (m_channel) m_channel.stop();
  m_loopCnt = 0;
  m_channel = m_system.play(m_asset, {.startMs = fromMs, .loopStartMs = m_startTime, .plays = m_loops,
                                      .gain = currentGain()});
  m_playFlg = 1;
}

void MySound::_play() {
  m_chudanFlg = 0;
  start(m_startTime);
}

// The position has to be read before the channel stops, since _rePlay() starts from it.
void MySound::_stop() {
  m_playFlg = 0;
  m_chudanFlg = 0;
  m_loopCnt = 0;
  if (m_channel) {
    m_chudanPosition = m_channel.positionMs();
    m_channel.stop();
  }
}

// _stop() clears the suspended flag, so it is set afterwards.
void MySound::_chudan() {
  _stop();
  m_chudanFlg = 1;
}

// Suspended at 1200 ms, the sound restarts there with its full number of plays; later passes begin
// at m_startTime.
void MySound::_rePlay() {
  if (!m_chudanFlg) return;
  m_chudanFlg = 0;
  start(m_chudanPosition >= 0 ? m_chudanPosition : m_startTime);
}

// Being off only sets the gain to 0: the sound runs on and is heard mid-play when switched on
// again.
void MySound::setOff(bool off) {
  m_offFlg = off ? 1 : 0;
  if (m_playFlg && m_channel) m_channel.setGain(currentGain());
}

void MySound::onSoundEvent(const platform::SoundEvent& event) {
  if (!m_channel || event.channel != m_channel.id() || !m_playFlg) return;
  if (event.kind == platform::SoundEvent::Kind::PassCompleted) m_loopCnt = event.passes;
  else m_playFlg = 0;
}
