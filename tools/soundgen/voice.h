#pragma once
// One synthesised note: oscillators through an envelope and an optional
// filter, with pitch sweep and vibrato. Instruments are stacks of such layers
// that sound together, which is how the drums get both a body and a rattle.
#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

constexpr int kRate = 44100;

enum class Wave { Sine, Square, Triangle, Saw, Noise };

struct Oscillator {
  Wave wave = Wave::Sine;
  double ratio = 1;      // of the note's frequency
  double gain = 1;
  double duty = 0.5;     // square only
  double detune = 0;     // cents
  double decay = 0;      // own exponential time constant in s; 0 = none
  double noiseHz = 0;    // noise only: sample-and-hold rate; 0 = white
};

// Linear attack, exponential fall towards the sustain level (time constant
// `decay`), then a release that reaches exact silence after `release`.
struct Envelope {
  double attack = 0.005;
  double decay = 0.1;
  double sustain = 1;
  double release = 0.05;
};

enum class FilterType { None, Lowpass, Highpass, Bandpass };

struct Filter {
  FilterType type = FilterType::None;
  double hz = 1000;
  double toHz = 0;       // cutoff glides exponentially to this over the note; 0 = fixed
  double q = 0.707;
};

struct Layer {
  std::vector<Oscillator> oscillators{Oscillator{}};
  Envelope env;
  Filter filter;
  double gain = 1;
  double fixedHz = 0;     // drums: ignore the note's pitch
  double ring = 0;        // > 0: sound this long whatever the written length
  double sweepTo = 1;     // pitch ratio reached after sweepTime
  double sweepTime = 0;
  double vibratoHz = 0;
  double vibratoCents = 0;
  double vibratoDelay = 0;
  double delay = 0;       // start this long after the note
};

using Instrument = std::vector<Layer>;

// Seconds until `layer` is silent for a note written `gate` seconds long.
double layerLength(const Layer& layer, double gate);

// The note's samples from its onset; `seed` varies the noise between notes.
std::vector<float> renderNote(const Instrument& instrument, double hz, double gate, double velocity,
                              uint32_t seed);

double midiToHz(double midi);

}  // namespace soundgen
