/*
 * Running time uses the steady clock, so date changes cannot move it; wall time uses the system
 * clock. Both drop fractions of a millisecond.
 */
#include "platform/time/system_clock.h"

namespace platform {
using namespace std::chrono;

SystemClock::SystemClock() : m_start(steady_clock::now()) {}

std::int64_t SystemClock::runningMs() const {
  return duration_cast<milliseconds>(steady_clock::now() - m_start).count();
}

std::int64_t SystemClock::wallMs() const {
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace platform
