#pragma once
// One-shot and repeating timers, fired on the thread that calls runDue()
// (the main loop, between frames). Times are the clock's running ms.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>

#include "platform/time/clock.h"

namespace platform {

using TimerId = std::uint64_t;

class TimerQueue {
 public:
  // Reads whatever clock is current at each call.
  TimerQueue() = default;
  // Reads this clock, which must outlive the queue.
  explicit TimerQueue(const Clock& clock) : m_clock(&clock) {}
  TimerQueue(const TimerQueue&) = delete;
  TimerQueue& operator=(const TimerQueue&) = delete;

  // Fires once, delayMs from now (0 or less: at the next runDue).
  TimerId addOnce(std::int64_t delayMs, std::function<void()> callback);
  // Fires every intervalMs (at least 1) from now, on a fixed schedule: a late
  // run does not push later ones back, and one that is missed altogether is
  // skipped rather than fired in a burst.
  TimerId addRepeating(std::int64_t intervalMs, std::function<void()> callback);
  // Safe from inside any callback, its own included. False when the timer
  // had already fired (one-shot) or been cancelled.
  bool cancel(TimerId id);
  void cancelAll();
  bool isPending(TimerId id) const { return m_timers.contains(id); }
  std::size_t pendingCount() const { return m_timers.size(); }

  // Fires every timer due now, earliest first (ties in the order they were
  // added). A timer added by a callback fires in the same pass only if it is
  // already due. An exception from a callback is logged and the pass goes on.
  // Returns how many callbacks ran.
  std::size_t runDue();
  // Running ms at which the next timer is due, so the loop can block on
  // events until then; nullopt with no timer pending.
  std::optional<std::int64_t> nextDueMs() const;
  // Milliseconds from now to nextDueMs(), 0 when already due.
  std::optional<std::int64_t> msUntilNext() const;

 private:
  struct Timer {
    std::int64_t due = 0;
    std::int64_t interval = 0;  // 0 for one-shot
    std::shared_ptr<std::function<void()>> callback;
  };
  TimerId add(std::int64_t due, std::int64_t interval, std::function<void()> callback);
  std::int64_t now() const;

  const Clock* m_clock = nullptr;
  TimerId m_nextId = 1;
  std::map<TimerId, Timer> m_timers;
  std::set<std::pair<std::int64_t, TimerId>> m_order;
};

// The process-wide queue the main loop runs. Main thread only.
TimerQueue& mainTimers();

}  // namespace platform
