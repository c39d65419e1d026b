/*
 * Keeps timers by id in m_timers and their firing order in m_order, as pairs of due time and id.
 * The two must change together: a pending timer has one entry in both, with the same due time.
 * runDue() takes entries from the front, and ids that only grow settle ties.
 */
#include "platform/time/timer_queue.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/core/log.h"

namespace platform {

std::int64_t TimerQueue::now() const {
  return (m_clock ? *m_clock : currentClock()).runningMs();
}

TimerId TimerQueue::addOnce(std::int64_t delayMs, std::function<void()> callback) {
  return add(now() + std::max<std::int64_t>(delayMs, 0), 0, std::move(callback));
}

TimerId TimerQueue::addRepeating(std::int64_t intervalMs, std::function<void()> callback) {
  // At least 1, because runDue() divides by the interval and 0 marks a one-shot timer.
  std::int64_t interval = std::max<std::int64_t>(intervalMs, 1);
  return add(now() + interval, interval, std::move(callback));
}

TimerId TimerQueue::add(std::int64_t due, std::int64_t interval, std::function<void()> callback) {
  TimerId id = m_nextId++;
  m_timers.emplace(id, Timer{due, interval, std::make_shared<std::function<void()>>(std::move(callback))});
  m_order.emplace(due, id);
  return id;
}

bool TimerQueue::cancel(TimerId id) {
  auto it = m_timers.find(id);
  if (it == m_timers.end()) return false;
  m_order.erase({it->second.due, id});
  m_timers.erase(it);
  return true;
}

void TimerQueue::cancelAll() {
  m_timers.clear();
  m_order.clear();
}

std::size_t TimerQueue::runDue() {
  // Read once, so slow callbacks cannot keep extending the pass.
  const std::int64_t passNow = now();
  std::size_t fired = 0;
  while (!m_order.empty() && m_order.begin()->first <= passNow) {
    auto [due, id] = *m_order.begin();
    m_order.erase(m_order.begin());
    auto& timer = m_timers.at(id);
    // Keep the callback alive even if it cancels its own timer.
    auto callback = timer.callback;
    if (timer.interval > 0) {
      // The next slot on the original schedule that lies after this pass.
      std::int64_t missed = (passNow - due) / timer.interval;
      // Due at 1000 every 100 and run at 1250, missed is 2 and the next slot 1300. Rescheduling
      // before the callback lets it cancel its own timer.
      timer.due = due + (missed + 1) * timer.interval;
      m_order.emplace(timer.due, id);
    } else {
      // Removed before the call, so inside its callback a one-shot is no longer pending.
      m_timers.erase(id);
    }
    ++fired;
    try {
      if (*callback) (*callback)();
    } catch (const std::exception& e) {
      logError(std::string("timer callback failed: ") + e.what());
    } catch (...) {
      logError("timer callback failed");
    }
  }
  return fired;
}

std::optional<std::int64_t> TimerQueue::nextDueMs() const {
  if (m_order.empty()) return std::nullopt;
  return m_order.begin()->first;
}

std::optional<std::int64_t> TimerQueue::msUntilNext() const {
  auto due = nextDueMs();
  if (!due) return std::nullopt;
  return std::max<std::int64_t>(*due - now(), 0);
}

TimerQueue& mainTimers() {
  static TimerQueue queue;
  return queue;
}

}  // namespace platform
