#pragma once
// A clock that moves only when told to: tests and headless runs.
#include "platform/time/clock.h"

namespace platform {

class VirtualClock : public Clock {
 public:
  explicit VirtualClock(std::int64_t wallStartMs = 0, std::int64_t runningStartMs = 0);
  std::int64_t runningMs() const override { return m_running; }
  std::int64_t wallMs() const override { return m_wall; }
  // Moves both clocks forward; a negative step is ignored, since running
  // time never goes back.
  void advance(std::int64_t ms);
  // Sets the wall clock alone, as a user changing the date would.
  void setWallMs(std::int64_t ms) { m_wall = ms; }

 private:
  std::int64_t m_wall;
  std::int64_t m_running;
};

}  // namespace platform
