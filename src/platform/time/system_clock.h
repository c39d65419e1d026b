#pragma once
#include <chrono>

#include "platform/time/clock.h"

namespace platform {

// Running time counts from this clock's construction.
class SystemClock : public Clock {
 public:
  SystemClock();
  std::int64_t runningMs() const override;
  std::int64_t wallMs() const override;

 private:
  std::chrono::steady_clock::time_point m_start;
};

}  // namespace platform
