/*
 * Steps a hand-driven clock: advance() adds one positive step to both times, keeping their
 * difference.
 */
#include "platform/time/virtual_clock.h"

namespace platform {

VirtualClock::VirtualClock(std::int64_t wallStartMs, std::int64_t runningStartMs)
    : m_wall(wallStartMs), m_running(runningStartMs) {}

void VirtualClock::advance(std::int64_t ms) {
  if (ms <= 0) return;
  m_running += ms;
  m_wall += ms;
}

}  // namespace platform
