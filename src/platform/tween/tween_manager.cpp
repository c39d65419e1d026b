#include "platform/tween/tween_manager.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/tween/animation.h"

namespace platform {

TweenManager::TweenManager() = default;

TweenManager::~TweenManager() {
  for (auto& a : m_active) {
    if (a->m_enlistedIn == this) a->m_enlistedIn = nullptr;
    if (a->m_manager == this) a->m_playing = false;
  }
}

TweenManager& TweenManager::instance() {
  static TweenManager manager;
  return manager;
}

void TweenManager::enlist(Animation& animation) {
  if (animation.m_enlistedIn == this) return;
  animation.m_enlistedIn = this;
  m_active.push_back(animation.shared_from_this());
}

void TweenManager::advance(double ms) {
  if (m_advancing) {
    logWarn("tween: advance called from inside an advance; ignored");
    return;
  }
  if (ms > 0) m_carry += ms;
  double whole = std::floor(m_carry);
  m_carry -= whole;
  auto step = static_cast<std::int64_t>(whole);

  m_advancing = true;
  ++m_generation;
  // A snapshot: callbacks may start animations (they wait for the next
  // advance) or drop the last handle of one in this list (it stays alive).
  m_running.assign(m_active.begin(), m_active.end());
  for (auto& a : m_running) {
    if (a->m_playing && a->m_manager == this && a->m_playGeneration < m_generation) a->step(step);
  }
  dropStopped();
  m_advancing = false;
  // Destructors of dropped animations run here, outside the lists' updates.
  m_running.clear();
}

void TweenManager::dropStopped() {
  // Moves the leavers into m_running (still holding the snapshot's capacity)
  // so that no destructor runs while m_active is being rewritten.
  m_running.clear();
  std::size_t kept = 0;
  for (auto& a : m_active) {
    if (a->m_playing && a->m_manager == this) {
      m_active[kept++] = std::move(a);
    } else {
      if (a->m_enlistedIn == this) a->m_enlistedIn = nullptr;
      m_running.push_back(std::move(a));
    }
  }
  m_active.resize(kept);
}

void TweenManager::killTweensOf(const Tweenable* target) {
  if (!target) return;
  for (std::size_t i = 0; i < m_active.size(); ++i) {
    Animation& a = *m_active[i];
    if (a.m_playing && a.m_manager == this && a.touches(target)) a.stop();
  }
}

void TweenManager::stopAll() {
  for (std::size_t i = 0; i < m_active.size(); ++i) m_active[i]->stop();
}

std::size_t TweenManager::playingCount() const {
  std::size_t n = 0;
  for (auto& a : m_active) n += a->m_playing && a->m_manager == this;
  return n;
}

}  // namespace platform
