#pragma once
// The tween clock. The runtime loop advances the process-wide instance once
// per displayed frame by the frame's elapsed time, and not at all while the
// app is suspended; tests make their own instances and advance them by hand.
//
// Each advance moves every playing animation once, by whole milliseconds;
// a fraction of a millisecond is carried to the next advance. Callbacks run
// inside advance and may start, stop or kill any animation, also the one
// that calls them; what starts during an advance first moves on the next.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/prop.h"

namespace platform {

class Animation;

class TweenManager {
 public:
  TweenManager();
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  static TweenManager& instance();

  // Moves the clock on by ms (negative or NaN counts as 0). An advance of 0
  // still lets animations that just began show their start, and finishes
  // those of no length.
  void advance(double ms);

  // Stops every playing animation that moves a property of target: its own
  // tweens, and any group with a tween of it. No completion calls.
  void killTweensOf(const Tweenable* target);
  void killTweensOf(const std::shared_ptr<Tweenable>& target) { killTweensOf(target.get()); }
  void stopAll();

  std::size_t playingCount() const;

 private:
  friend class Animation;

  void enlist(Animation& animation);
  void dropStopped();

  std::vector<std::shared_ptr<Animation>> m_active;
  // Reused by every advance, so a steady frame allocates nothing.
  std::vector<std::shared_ptr<Animation>> m_running;
  double m_carry = 0;
  std::uint64_t m_generation = 0;
  bool m_advancing = false;
};

}  // namespace platform
