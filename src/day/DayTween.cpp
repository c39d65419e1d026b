/*
 * Turns elapsed seconds into eased progress: play rewinds, and advance feeds the apply step until
 * it receives exactly 1 and the completion runs. The clock holds its tweens weakly, so whoever
 * made a tween must keep it alive.
 */
#include "day/DayTween.h"

#include <algorithm>

DayTween::DayTween(double durationSec, Apply apply, Ease ease, double delaySec)
    : m_duration(std::max(0.0, durationSec)), m_delay(std::max(0.0, delaySec)), m_apply(std::move(apply)),
      m_ease(ease) {}

void DayTween::play() {
  m_elapsed = 0;
  m_playing = true;
  if (m_delay <= 0) m_apply(0);
  if (m_duration <= 0 && m_delay <= 0) advance(0);
}

void DayTween::advance(double sec) {
  if (!m_playing) return;
  m_elapsed += sec;
  double t = m_elapsed - m_delay;
  if (t < 0) return;
  if (m_duration > 0 && t < m_duration) {
    m_apply(m_ease(t / m_duration));
    return;
  }
  m_apply(1);
  m_playing = false;
  // The completion may start this tween again.
  if (m_onComplete) m_onComplete();
}

void DayTweenClock::add(const std::shared_ptr<DayTween>& tween) {
  for (auto& w : m_tweens)
    if (w.lock() == tween) return;
  m_tweens.push_back(tween);
}

void DayTweenClock::advance(double sec) {
  // Strong references are gathered first, so a completion that adds or drops tweens cannot upset
  // the loop that is calling it.
  m_scratch.clear();
  std::erase_if(m_tweens, [](auto& w) { return w.expired(); });
  for (auto& w : m_tweens)
    if (auto t = w.lock()) m_scratch.push_back(std::move(t));
  for (auto& t : m_scratch) t->advance(sec);
  m_scratch.clear();
}

void DayTweenClock::clear() {
  for (auto& w : m_tweens)
    if (auto t = w.lock()) t->stop();
  m_tweens.clear();
}
