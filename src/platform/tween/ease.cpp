/*
 * Maps the progress of a tween to eased progress. applyEase() settles both ends first, then picks
 * a curve. For the power, back and elastic families, one of In and Out is computed as the other
 * mirrored, 1 - f(1 - t).
 */
#include "platform/tween/ease.h"

#include <cmath>
#include <numbers>

namespace platform {

namespace {

// Makes BackIn negative until t = kBack / (kBack + 1), about 0.63; at t = 0.5 it gives about
// -0.088.
constexpr double kBack = 1.70158;

double powerIn(double t, int n) {
  double r = 1;
  for (int i = 0; i < n; ++i) r *= t;
  return r;
}

double powerOut(double t, int n) {
  return 1 - powerIn(1 - t, n);
}

double powerInOut(double t, int n) {
  // Two half-size curves that meet at 0.5; for n = 2, t = 0.75 gives 1 - 0.25 / 2 = 0.875.
  return t < 0.5 ? powerIn(2 * t, n) / 2 : 1 - powerIn(2 - 2 * t, n) / 2;
}

double elasticOut(double t) {
  return std::pow(2, -10 * t) * std::sin((10 * t - 0.75) * (2 * std::numbers::pi / 3)) + 1;
}

}  // namespace

double applyEase(Ease ease, double t) {
  if (!(t > 0)) return 0;  // NaN too
  // Needed for an exact end: at t = 1 the ExpoOut and ElasticOut formulas give about 0.999 and
  // 1.0005.
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::QuadIn:
      return powerIn(t, 2);
    case Ease::QuadOut:
      return powerOut(t, 2);
    case Ease::QuadInOut:
      return powerInOut(t, 2);
    case Ease::CubicIn:
      return powerIn(t, 3);
    case Ease::CubicOut:
      return powerOut(t, 3);
    case Ease::CubicInOut:
      return powerInOut(t, 3);
    case Ease::QuartIn:
      return powerIn(t, 4);
    case Ease::QuartOut:
      return powerOut(t, 4);
    case Ease::QuartInOut:
      return powerInOut(t, 4);
    case Ease::QuintIn:
      return powerIn(t, 5);
    case Ease::QuintOut:
      return powerOut(t, 5);
    case Ease::QuintInOut:
      return powerInOut(t, 5);
    case Ease::SineIn:
      return 1 - std::cos(t * std::numbers::pi / 2);
    case Ease::SineOut:
      return std::sin(t * std::numbers::pi / 2);
    case Ease::SineInOut:
      return (1 - std::cos(t * std::numbers::pi)) / 2;
    case Ease::ExpoIn:
      return std::pow(2, 10 * t - 10);
    case Ease::ExpoOut:
      return 1 - std::pow(2, -10 * t);
    case Ease::ExpoInOut:
      return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, 10 - 20 * t)) / 2;
    case Ease::BackIn:
      return t * t * ((kBack + 1) * t - kBack);
    case Ease::BackOut:
      return 1 - applyEase(Ease::BackIn, 1 - t);
    case Ease::ElasticIn:
      return 1 - elasticOut(1 - t);
    case Ease::ElasticOut:
      return elasticOut(t);
  }
  // Reached only by a value outside the enum, which then eases linearly.
  return t;
}

}  // namespace platform
