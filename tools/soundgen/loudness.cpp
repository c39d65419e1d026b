/*
 * Weights the samples with two filters in a row, squares them and turns a mean of the squares into
 * decibels. The momentary reading slides a window over the sound and keeps its loudest place,
 * while the loop reading averages one full round. Both apply the gain before filtering.
 */
#include "loudness.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "voice.h"

namespace soundgen {
namespace {

// A second-order filter whose coefficients are already divided by a0. z1 and z2 carry its memory
// between samples, so each stage and each sound needs a fresh one.
struct Biquad {
  double b0, b1, b2, a1, a2;
  double z1 = 0, z2 = 0;
  double step(double x) {
    double y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
  }
};

// The two stages of the weighting, from their analogue prototypes at our rate.
std::vector<double> kWeighted(const std::vector<float>& s, double gain, size_t padding) {
  const double pi = std::numbers::pi;
  double k = std::tan(pi * 1681.974450955533 / kRate);
  double q = 0.7071752369554196;
  double vh = std::pow(10.0, 3.999843853973347 / 20), vb = std::pow(vh, 0.4996667741545416);
  double a0 = 1 + k / q + k * k;
  Biquad shelf{(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
               2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
  k = std::tan(pi * 38.13547087602444 / kRate);
  q = 0.5003270373238773;
  a0 = 1 + k / q + k * k;
  // The numerator 1, -2, 1 sums to 0, so a constant offset is removed entirely.
  Biquad highPass{1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
  std::vector<double> out;
  out.reserve(s.size() + padding);
  for (size_t i = 0; i < s.size() + padding; ++i)
    out.push_back(highPass.step(shelf.step(i < s.size() ? s[i] * gain : 0.0)));
  return out;
}

// Silence has no logarithm, so it reads as -200.
double lufs(double meanSquare) { return meanSquare > 0 ? -0.691 + 10 * std::log10(meanSquare) : -200; }

}  // namespace

double momentaryLoudness(const std::vector<float>& samples, double gain) {
  // The padding of one window lets even the shortest sound be measured over a full one. A steady
  // 20 ms tick fills a twentieth of the 400 ms, which puts it about 13 dB below the same tone held
  // throughout.
  const size_t window = kRate * 4 / 10;
  auto w = kWeighted(samples, gain, window);
  // A running sum over the window, restarted every window to keep the error small.
  double best = 0, sum = 0;
  for (size_t i = 0; i < w.size(); ++i) {
    sum += w[i] * w[i];
    if (i >= window) sum -= w[i - window] * w[i - window];
    if (i % window == 0 && i >= window) {
      sum = 0;
      for (size_t j = i + 1 - window; j <= i; ++j) sum += w[j] * w[j];
    }
    best = std::max(best, sum);
  }
  return lufs(best / window);
}

double loopLoudness(const std::vector<float>& samples, double gain) {
  if (samples.empty()) return lufs(0);
  // Twice round, so the filters have settled when the measured pass starts.
  std::vector<float> twice(samples);
  twice.insert(twice.end(), samples.begin(), samples.end());
  auto w = kWeighted(twice, gain, 0);
  double sum = 0;
  // Sums the second pass alone and divides by the length of one, so the repeat does not raise the
  // result.
  for (size_t i = samples.size(); i < w.size(); ++i) sum += w[i] * w[i];
  return lufs(sum / static_cast<double>(samples.size()));
}

}  // namespace soundgen
