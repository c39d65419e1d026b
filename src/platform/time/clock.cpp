/*
 * Keeps the current clock in one shared slot, created on first use.
 */
#include "platform/time/clock.h"

#include "platform/time/system_clock.h"

namespace platform {
namespace {
std::shared_ptr<Clock>& current() {
  static std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
  return clock;
}
}  // namespace

Clock& currentClock() {
  return *current();
}

std::shared_ptr<Clock> setCurrentClock(std::shared_ptr<Clock> clock) {
  // A copy, so the old clock outlives the assignment and can be reinstalled later.
  auto previous = current();
  current() = clock ? std::move(clock) : std::make_shared<SystemClock>();
  return previous;
}

}  // namespace platform
