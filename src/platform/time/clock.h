#pragma once
// Where the game reads time from. Running time is monotonic and starts near
// 0; wall time is Unix milliseconds and may jump when the user sets the date.
#include <cstdint>
#include <memory>

namespace platform {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::int64_t runningMs() const = 0;
  virtual std::int64_t wallMs() const = 0;
};

// The process-wide clock (a SystemClock until replaced). Main thread only.
Clock& currentClock();
// Installs `clock` as the current one; null puts the system clock back.
// Returns the clock that was current.
std::shared_ptr<Clock> setCurrentClock(std::shared_ptr<Clock> clock);

}  // namespace platform
