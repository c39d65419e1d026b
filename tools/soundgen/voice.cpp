/*
 * Turns one note into samples by rendering each layer of an instrument and adding it into one
 * shared buffer. For every sample, renderLayer works out the pitch, sums the oscillators, filters
 * the sum and applies the envelope. Oscillator and filter state lives only for that call, so the
 * same arguments give the same samples.
 */
#include "voice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// Smooths the jump of a saw or square edge so high notes do not alias.
double polyBlep(double phase, double dt) {
  // Just after the edge the correction runs from -1 back to 0. A saw at phase 0 gives -1 - (-1) =
  // 0, the middle of its jump.
  if (phase < dt) {
    phase /= dt;
    return phase + phase - phase * phase - 1;
  }
  if (phase > 1 - dt) {
    phase = (phase - 1) / dt;
    return phase * phase + phase + phase + 1;
  }
  return 0;
}

// Phase is counted in cycles and kept in 0..1. The noise state must not be zero, since the
// xorshift would then stay at zero.
struct OscState {
  double phase = 0;
  double held = 0;
  uint32_t noise = 1;

  double nextNoise() {
    noise ^= noise << 13;
    noise ^= noise >> 17;
    noise ^= noise << 5;
    return noise / 2147483648.0 - 1.0;
  }
};

double oscSample(const Oscillator& osc, OscState& st, double dt) {
  double p = st.phase;
  switch (osc.wave) {
    case Wave::Sine:
      return std::sin(kTwoPi * p);
    case Wave::Triangle:
      return 1 - 4 * std::abs(std::fmod(p + 0.25, 1.0) - 0.5);
    case Wave::Saw:
      return 2 * p - 1 - polyBlep(p, dt);
    case Wave::Square: {
      double v = p < osc.duty ? 1 : -1;
      v += polyBlep(p, dt);
      // The falling edge sits at `duty`, so the phase is shifted to put it at 0, and the
      // correction is subtracted because the edge goes down.
      v -= polyBlep(std::fmod(p + 1 - osc.duty, 1.0), dt);
      // With duty 0.25 the mean is -0.5, so the levels become 1.5 and -0.5 and average to zero.
      return v - (2 * osc.duty - 1);  // a narrow pulse would otherwise carry DC
    }
    case Wave::Noise:
      return st.held;
  }
  return 0;
}

// Topology-preserving state-variable filter: stable at any cutoff we allow.
struct Svf {
  double ic1 = 0, ic2 = 0, a1 = 0, a2 = 0, a3 = 0, k = 1;

  // Changes only the coefficients, so the cutoff can glide without disturbing the filter's memory.
  // The clamp keeps tan() away from its pole at half the sample rate.
  void tune(double hz, double q) {
    hz = std::clamp(hz, 10.0, 0.45 * kRate);
    double g = std::tan(std::numbers::pi * hz / kRate);
    k = 1 / std::max(q, 0.1);
    a1 = 1 / (1 + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
  }

  double process(double v0, FilterType type) {
    double v3 = v0 - ic2;
    double v1 = a1 * ic1 + a2 * v3;
    double v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2 * v1 - ic1;
    ic2 = 2 * v2 - ic2;
    switch (type) {
      case FilterType::Lowpass:
        return v2;
      case FilterType::Highpass:
        return v0 - k * v1 - v2;
      case FilterType::Bandpass:
        return v1;
      case FilterType::None:
        break;
    }
    return v0;
  }
};

// A ring replaces the written length entirely, even when the note is longer.
double gateOf(const Layer& layer, double gate) { return layer.ring > 0 ? layer.ring : gate; }

double heldLevel(const Envelope& env, double t) {
  if (t < env.attack) return t / env.attack;
  if (env.decay <= 0) return env.sustain;
  return env.sustain + (1 - env.sustain) * std::exp(-(t - env.attack) / env.decay);
}

// The release starts from the level reached at the gate, even in mid-attack, so there is no jump.
// Halfway through, the squared ramp leaves a quarter of that level.
double envLevel(const Envelope& env, double t, double gate) {
  if (t < gate) return heldLevel(env, t);
  if (env.release <= 0) return 0;
  double r = 1 - (t - gate) / env.release;
  return r <= 0 ? 0 : heldLevel(env, gate) * r * r;
}

void renderLayer(const Layer& layer, double hz, double gate, double velocity, uint32_t seed,
                 std::vector<float>& out) {
  const double g = gateOf(layer, gate);
  const auto start = static_cast<size_t>(std::lround(layer.delay * kRate));
  const auto count = static_cast<size_t>(std::ceil((g + layer.env.release) * kRate));
  // Only ever grows the buffer, so longer layers mixed earlier keep their tails.
  if (out.size() < start + count) out.resize(start + count, 0.f);

  const double base = layer.fixedHz > 0 ? layer.fixedHz : hz;
  std::vector<OscState> states(layer.oscillators.size());
  // Each oscillator starts its noise elsewhere, so two in one layer do not repeat the same
  // sequence.
  for (size_t i = 0; i < states.size(); ++i) states[i].noise = (seed + 1) * 2654435761u + i * 40503u + 1;
  std::vector<double> detune(layer.oscillators.size());
  for (size_t i = 0; i < detune.size(); ++i) {
    const auto& o = layer.oscillators[i];
    detune[i] = o.ratio * std::pow(2.0, o.detune / 1200);
  }

  Svf svf;
  const bool filtered = layer.filter.type != FilterType::None;
  const double cutRatio = layer.filter.toHz > 0 ? layer.filter.toHz / layer.filter.hz : 1;
  const double span = g + layer.env.release;

  for (size_t n = 0; n < count; ++n) {
    const double t = static_cast<double>(n) / kRate;
    double f = base;
    // The glide is even in musical intervals: with sweepTo 0.25 the ratio is 0.5 at half of
    // sweepTime, and stays at 0.25 afterwards.
    if (layer.sweepTime > 0) f *= std::pow(layer.sweepTo, std::min(t / layer.sweepTime, 1.0));
    if (layer.vibratoHz > 0 && t > layer.vibratoDelay) {
      double in = std::min((t - layer.vibratoDelay) / 0.15, 1.0);  // vibrato eases in
      f *= std::pow(2.0, layer.vibratoCents * in * std::sin(kTwoPi * layer.vibratoHz * (t - layer.vibratoDelay)) / 1200);
    }
    double sum = 0;
    for (size_t i = 0; i < states.size(); ++i) {
      const auto& osc = layer.oscillators[i];
      auto& st = states[i];
      const double dt = f * detune[i] / kRate;
      if (osc.wave == Wave::Noise) {
        if (osc.noiseHz <= 0) {
          st.held = st.nextNoise();
        } else {
          st.phase += osc.noiseHz / kRate;
          // The first sample draws a value at once; otherwise the noise would stay at 0 until its
          // phase first wrapped.
          if (st.phase >= 1 || n == 0) {
            st.phase -= std::floor(st.phase);
            st.held = st.nextNoise();
          }
        }
      } else if (dt >= 0.5) {
        continue;  // above Nyquist it can only alias
      }
      double v = oscSample(osc, st, dt) * osc.gain;
      if (osc.decay > 0) v *= std::exp(-t / osc.decay);
      sum += v;
      // Sampled noise has already advanced its phase above, at its own rate.
      if (osc.wave != Wave::Noise) {
        st.phase += dt;
        st.phase -= std::floor(st.phase);
      }
    }
    if (filtered) {
      // Retuned every 32 samples to save the costly maths; n = 0 qualifies, so the coefficients
      // are set before the first process() call.
      if (n % 32 == 0) svf.tune(layer.filter.hz * std::pow(cutRatio, std::min(t / span, 1.0)), layer.filter.q);
      sum = svf.process(sum, layer.filter.type);
    }
    out[start + n] += static_cast<float>(sum * envLevel(layer.env, t, g) * layer.gain * velocity);
  }
}

}  // namespace

double layerLength(const Layer& layer, double gate) {
  return layer.delay + gateOf(layer, gate) + layer.env.release;
}

// The result is as long as the longest layer, or empty for an instrument with no layers. Seed 7
// gives its layers 217, 218 and so on, so their noise differs.
std::vector<float> renderNote(const Instrument& instrument, double hz, double gate, double velocity,
                              uint32_t seed) {
  std::vector<float> out;
  for (size_t i = 0; i < instrument.size(); ++i)
    renderLayer(instrument[i], hz, gate, velocity, seed * 31 + static_cast<uint32_t>(i), out);
  return out;
}

double midiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12); }

}  // namespace soundgen
