#pragma once
// The day's motion in seconds: legs, the thrown-out flight, the anger pulse,
// the gauge, the machine shake and the black cover. The owner advances it
// once per displayed frame, also while its own tick stands still.
#include <functional>
#include <memory>
#include <vector>

class DayTween {
 public:
  using Apply = std::function<void(double t)>;  // t: eased progress 0..1
  using Ease = double (*)(double);

  DayTween(double durationSec, Apply apply, Ease ease = linear, double delaySec = 0);

  // Starts again from the beginning; the apply step sees t = 0 at once
  // unless a delay is set.
  void play();
  void stop() { m_playing = false; }
  bool isPlaying() const { return m_playing; }
  // Runs once each time the tween reaches its end.
  void setOnComplete(std::function<void()> fn) { m_onComplete = std::move(fn); }
  void advance(double sec);

  static double linear(double t) { return t; }
  static double quintOut(double t) {
    double u = 1 - t;
    return 1 - u * u * u * u * u;
  }

 private:
  double m_duration;
  double m_delay;
  double m_elapsed = 0;
  bool m_playing = false;
  Apply m_apply;
  Ease m_ease;
  std::function<void()> m_onComplete;
};

// The tweens of one scene, advanced together.
class DayTweenClock {
 public:
  void add(const std::shared_ptr<DayTween>& tween);
  void advance(double sec);
  void clear();
  std::size_t size() const { return m_tweens.size(); }

 private:
  std::vector<std::weak_ptr<DayTween>> m_tweens;
  std::vector<std::shared_ptr<DayTween>> m_scratch;
};
