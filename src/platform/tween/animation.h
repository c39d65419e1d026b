#pragma once
// Anything that plays on a tween clock: a property tween or a group of them.
//
// Time is whole milliseconds inside (seconds are rounded to the nearest ms);
// the public face speaks seconds, as the game does. Create animations through
// the factories of Tween and TweenGroup; they are always held by shared_ptr
// and can be kept, replayed and dropped. While one plays, its manager keeps
// it alive, so a fire-and-forget tween needs no handle; when it stops or
// finishes, the manager lets go of it.
//
// Values move forwards, function steps fire and the completion call runs
// only inside TweenManager::advance, never inside play() (a replay from the
// end only rewinds the values at once). An animation (re)started during an
// advance first moves on the next one. A completion call or step that keeps
// its own animation's shared_ptr makes a cycle: capture a plain pointer.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/prop.h"

namespace platform {

class TweenGroup;
class TweenManager;

class Animation : public std::enable_shared_from_this<Animation> {
 public:
  static constexpr int kForever = -1;
  // durationMs() of an animation that repeats forever.
  static constexpr std::int64_t kForeverMs = INT64_MAX / 4;

  virtual ~Animation();
  Animation(const Animation&) = delete;
  Animation& operator=(const Animation&) = delete;

  // Playback of an animation played on its own. A member of a group is
  // driven by its group: these then do nothing but log a warning.
  //
  // Forwards from the current position; from the start when it stands at its end.
  void play();
  // Backwards from the current position; from the end when it stands at its start.
  void reverse();
  // Back to the start (rewinding the values, firing nothing), then play().
  void restart();
  // Pauses where it stands. No completion call.
  void stop();
  bool isPlaying() const { return m_playing; }
  bool isReversed() const { return m_reversed; }

  // The position counts the delay and every cycle, 0..duration.
  double position() const { return double(m_positionMs) / 1000.0; }
  std::int64_t positionMs() const { return m_positionMs; }
  // Seeking applies the values found at that position and fires no function
  // step on the way. Steps at the new position itself fire when play next
  // passes over it; none fires twice for one pass.
  void setPosition(double seconds);
  void setPositionMs(std::int64_t ms);
  // Delay plus all cycles, in seconds (infinity when it repeats forever).
  double duration() const;
  std::int64_t durationMs() const;

  // Waited once, before the first cycle (also inside a group).
  Animation& setDelay(double seconds);
  // Plays the cycle n times in all (1 by default), or without end with
  // kForever. "The same tween reversed" after it is setCycles(2) + setYoyo.
  Animation& setCycles(int n);
  // Every second cycle runs backwards.
  Animation& setYoyo(bool yoyo);
  // Runs when a play reaches its end: the end when playing forwards, the
  // start when reversed. Not on stop(), a kill or a lost target. Members of a
  // group have none of their own: put a function step in the group instead.
  Animation& setOnComplete(std::function<void()> fn);
  // The clock this animation plays on (TweenManager::instance() by default).
  // The manager must outlive the animation. Ignored while playing.
  Animation& setManager(TweenManager& manager);

  // Whether it moves a property of target (groups: any member does).
  virtual bool touches(const Tweenable* target) const = 0;

 protected:
  Animation();

  // Seconds to whole ms, rounded to the nearest; negative or NaN gives 0.
  static std::int64_t msFromSeconds(double seconds);

  // One pass of the playhead over part of the timeline, from one run of the
  // owning top-level animation (a step, or a seek when !fire).
  struct Pass {
    Animation* root;
    std::uint64_t epoch;
    bool fire;
    // Where the local time 0 of the part being brought along lies on the
    // root's timeline, and which way local time runs there.
    std::int64_t origin = 0;
    int sign = 1;
    // A callback changed the owner's playback: the rest of this pass is void.
    bool aborted() const { return root->m_epoch != epoch; }
    // Puts the root's playhead where a function step stands, while it runs.
    void markStep() const { root->m_positionMs = origin; }
  };

  // Length of one cycle in ms, without delay or repeats.
  virtual std::int64_t cycleMs() const = 0;
  // Brings one cycle from local position `from` to `to` (0..cycleMs),
  // moving forwards or backwards. `inclusive`: whatever stands exactly at
  // `from` has not been passed yet (function steps there fire).
  virtual void renderCycle(std::int64_t from, std::int64_t to, bool inclusive, bool forward, Pass& pass) = 0;
  // A tween's target is gone: played on its own, it stops silently.
  virtual bool targetLost() const { return false; }

  // Brings the whole timeline (delay, cycles, yoyo) from a to b.
  void sweep(std::int64_t a, std::int64_t b, bool inclusive, bool forward, Pass& pass);

 private:
  friend class TweenGroup;
  friend class TweenManager;

  bool controlledByGroup(const char* what) const;
  void renderCycleNumber(std::int64_t k, std::int64_t from, std::int64_t to, bool inclusive, bool forward,
                         Pass& pass);
  void seek(std::int64_t ms);
  void rewind(std::int64_t ms);
  void startPlaying(bool reversed);
  // One advance of the clock by ms (called by the manager).
  void step(std::int64_t ms);

  TweenManager* m_manager;
  TweenManager* m_enlistedIn = nullptr;  // whose playing list holds this
  TweenGroup* m_parent = nullptr;
  std::function<void()> m_onComplete;
  std::int64_t m_delayMs = 0;
  std::int64_t m_positionMs = 0;
  int m_cycles = 1;
  bool m_yoyo = false;
  bool m_playing = false;
  bool m_reversed = false;
  bool m_inclusive = true;
  // Bumped by every change of playback, so a pass can tell it was overtaken.
  std::uint64_t m_epoch = 0;
  // The manager's advance count when play last began.
  std::uint64_t m_playGeneration = 0;
};

}  // namespace platform
