#pragma once
// Easing curves over the progress t of a tween (0 at its start, 1 at its end).
#include <cstdint>

namespace platform {

enum class Ease : std::uint8_t {
  Linear,
  QuadIn,
  QuadOut,
  QuadInOut,
  CubicIn,
  CubicOut,
  CubicInOut,
  QuartIn,
  QuartOut,
  QuartInOut,
  QuintIn,
  QuintOut,
  QuintInOut,
  SineIn,
  SineOut,
  SineInOut,
  ExpoIn,
  ExpoOut,
  ExpoInOut,
  BackIn,
  BackOut,
  ElasticIn,
  ElasticOut,
};

// The eased progress. Exactly 0 at t <= 0 and exactly 1 at t >= 1, so a
// finished tween lands on its end values; back and elastic overshoot between.
double applyEase(Ease ease, double t);

}  // namespace platform
