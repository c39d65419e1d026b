/*
 * Turns advances of a manager's clock into passes of a playhead over one timeline of delay and
 * cycles. play(), reverse() and restart() set the direction, rewind where needed and enlist with
 * the manager, whose advance() then calls step(). Both step() and seek() go through sweep(), which
 * cuts the stretch into cycles for the subclass's renderCycle(). A callback that changes playback
 * bumps m_epoch, and the pass under way sees that and gives up.
 */
#include "platform/tween/animation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/core/log.h"
#include "platform/tween/tween_manager.h"

namespace platform {

Animation::Animation() : m_manager(&TweenManager::instance()) {}

Animation::~Animation() = default;

std::int64_t Animation::msFromSeconds(double seconds) {
  if (!(seconds > 0)) return 0;
  // Capped before rounding, since llround of infinity has no defined result. 0.25 gives 250,
  // 0.0004 gives 0.
  return static_cast<std::int64_t>(std::llround(std::min(seconds * 1000.0, double(kForeverMs))));
}

bool Animation::controlledByGroup(const char* what) const {
  if (!m_parent) return false;
  logWarn(std::string("tween: ") + what + " on a member of a group; the group drives it");
  return true;
}

std::int64_t Animation::durationMs() const {
  std::int64_t cycle = cycleMs();
  // Tested before kForever, so an endless repeat of an empty group still ends after its delay.
  if (cycle == 0) return m_delayMs;  // repeats of nothing take no time
  if (m_cycles == kForever) return kForeverMs;
  std::int64_t cycles = std::max(m_cycles, 1);
  // Compares by dividing, because cycle * cycles could overflow. A 500 ms delay and 3 cycles of
  // 200 ms give 1100.
  if (cycle >= (kForeverMs - m_delayMs) / cycles) return kForeverMs;
  return m_delayMs + cycle * cycles;
}

double Animation::duration() const {
  std::int64_t ms = durationMs();
  return ms >= kForeverMs ? std::numeric_limits<double>::infinity() : double(ms) / 1000.0;
}

Animation& Animation::setDelay(double seconds) {
  m_delayMs = msFromSeconds(seconds);
  return *this;
}

Animation& Animation::setCycles(int n) {
  m_cycles = n == kForever ? kForever : std::max(n, 1);
  return *this;
}

Animation& Animation::setYoyo(bool yoyo) {
  m_yoyo = yoyo;
  return *this;
}

Animation& Animation::setOnComplete(std::function<void()> fn) {
  m_onComplete = std::move(fn);
  return *this;
}

Animation& Animation::setManager(TweenManager& manager) {
  if (m_playing) {
    logWarn("tween: setManager while playing is ignored");
    return *this;
  }
  // The former manager may still list it until its next advance, but skips and drops entries whose
  // m_manager is another.
  m_manager = &manager;
  return *this;
}

void Animation::play() {
  if (controlledByGroup("play")) return;
  if (m_positionMs >= durationMs()) rewind(0);
  startPlaying(false);
}

void Animation::reverse() {
  if (controlledByGroup("reverse")) return;
  if (m_positionMs <= 0) rewind(durationMs());
  startPlaying(true);
}

void Animation::rewind(std::int64_t ms) {
  // When already there, nothing is rendered: a tween that has never run must not capture its start
  // values inside play().
  if (m_positionMs != ms) seek(ms);
  m_inclusive = true;  // a replay passes the steps at its first instant again
}

void Animation::restart() {
  if (controlledByGroup("restart")) return;
  rewind(0);
  m_playing = false;  // so that it begins afresh even while playing
  startPlaying(false);
}

void Animation::stop() {
  if (!m_playing) return;
  // It stays in the manager's list until the next advance drops it, so playing again before then
  // adds no second entry.
  m_playing = false;
  ++m_epoch;
}

void Animation::setPosition(double seconds) {
  setPositionMs(msFromSeconds(seconds));
}

void Animation::setPositionMs(std::int64_t ms) {
  if (controlledByGroup("setPosition")) return;
  seek(ms);
}

void Animation::seek(std::int64_t ms) {
  std::int64_t total = durationMs();
  std::int64_t a = std::clamp<std::int64_t>(m_positionMs, 0, total);
  std::int64_t b = std::clamp<std::int64_t>(ms, 0, total);
  ++m_epoch;  // a step under way (this is a callback of it) ends here
  m_positionMs = b;
  // Staying put must not re-arm steps that have already fired at this position.
  if (a != b) m_inclusive = true;
  Pass pass{this, m_epoch, false};
  sweep(a, b, true, b >= a, pass);
}

void Animation::startPlaying(bool reversed) {
  if (m_playing && m_reversed == reversed) return;
  m_reversed = reversed;
  m_playing = true;
  ++m_epoch;
  // advance() steps only animations whose number is below its own count, so one started by a
  // callback waits for the next advance.
  m_playGeneration = m_manager->m_generation;
  m_manager->enlist(*this);
}

void Animation::step(std::int64_t ms) {
  if (targetLost()) {
    stop();
    return;
  }
  std::int64_t total = durationMs();
  std::int64_t a = std::clamp<std::int64_t>(m_positionMs, 0, total);
  std::int64_t b = m_reversed ? std::max<std::int64_t>(a - ms, 0) : std::min(a + ms, total);
  bool inclusive = m_inclusive;
  // Cleared before the sweep: a callback that rewinds sets it again, and that must survive.
  m_inclusive = false;
  Pass pass{this, m_epoch, true};
  sweep(a, b, inclusive, !m_reversed, pass);
  // Stopped by one of its steps: the playhead stays at that step.
  if (pass.aborted()) return;
  m_positionMs = b;
  if (b != (m_reversed ? 0 : total)) return;
  // Stopped before the call, with the playhead already at its end, so that fn can play() the
  // animation afresh.
  stop();
  if (m_onComplete) {
    auto fn = m_onComplete;  // the call may replace or drop it
    fn();
  }
}

void Animation::sweep(std::int64_t a, std::int64_t b, bool inclusive, bool forward, Pass& pass) {
  const std::int64_t cycle = cycleMs();
  const std::int64_t delay = m_delayMs;
  const std::int64_t total = durationMs();
  a = std::clamp<std::int64_t>(a, 0, total);
  b = std::clamp<std::int64_t>(b, 0, total);
  if (cycle == 0) {
    // All cycles are one instant, right after the delay.
    bool reached =
        forward ? (b >= delay && (a < delay || inclusive)) : (a >= delay && (a > delay || inclusive));
    if (reached) renderCycleNumber(0, 0, 0, true, forward, pass);
    return;
  }
  // Index of the final cycle: 2 for a 100 ms delay, 200 ms cycles and a total of 700. It keeps a
  // backward start at 700 from landing in a cycle 3.
  const std::int64_t last = (total - delay - 1) / cycle;
  if (forward) {
    if (b < delay) return;
    // Going forwards, a cycle boundary belongs to the cycle that ends there.
    auto cycleOf = [&](std::int64_t p) { return p <= delay ? 0 : (p - delay - 1) / cycle; };
    std::int64_t k = cycleOf(a);
    std::int64_t kb = cycleOf(b);
    // With those numbers, 250 to 350 runs cycle 0 from 150 to 200, then cycle 1 from 0 to 50.
    std::int64_t from = std::max<std::int64_t>(a - delay - k * cycle, 0);
    bool inc = inclusive || a < delay;
    for (; k <= kb; ++k) {
      std::int64_t to = k == kb ? b - delay - k * cycle : cycle;
      renderCycleNumber(k, from, to, inc, true, pass);
      if (pass.aborted()) return;
      from = 0;
      inc = true;
    }
  } else {
    if (a < delay || (a == delay && !inclusive)) return;
    // Going backwards, a boundary belongs to the cycle that starts there.
    auto cycleOf = [&](std::int64_t p) { return p <= delay ? 0 : std::min((p - delay) / cycle, last); };
    std::int64_t k = cycleOf(a);
    std::int64_t kb = cycleOf(b);
    // Likewise 350 back to 250 runs cycle 1 from 50 to 0, then cycle 0 from 200 to 150.
    std::int64_t from = a - delay - k * cycle;
    bool inc = inclusive;
    for (; k >= kb; --k) {
      std::int64_t to = k == kb ? std::max<std::int64_t>(b - delay - k * cycle, 0) : 0;
      renderCycleNumber(k, from, to, inc, false, pass);
      if (pass.aborted()) return;
      from = cycle;
      inc = true;
    }
  }
}

void Animation::renderCycleNumber(std::int64_t k, std::int64_t from, std::int64_t to, bool inclusive,
                                  bool forward, Pass& pass) {
  const std::int64_t cycle = cycleMs();
  const std::int64_t origin = pass.origin;
  const int sign = pass.sign;
  const std::int64_t start = m_delayMs + k * cycle;
  // A mirrored cycle has its local 0 at its end and runs the other way. With a 100 ms delay and
  // 200 ms cycles, 50 ms into cycle 1 is local 150; origin 500 and sign -1 put that at 500 - 150 =
  // 350 on the root's timeline.
  if (m_yoyo && k % 2 == 1) {
    pass.origin = origin + sign * (start + cycle);
    pass.sign = -sign;
    renderCycle(cycle - from, cycle - to, inclusive, !forward, pass);
  } else {
    pass.origin = origin + sign * start;
    renderCycle(from, to, inclusive, forward, pass);
  }
  pass.origin = origin;
  pass.sign = sign;
}

}  // namespace platform
