/*
 * Turns JSON into the oscillators, envelopes, filters and layers of an instrument. Each object is
 * checked for unknown keys before its values are read, and absent keys take defaults. Overrides go
 * through the same parsers as layers, so both obey the same limits. Problems are thrown, mostly as
 * RecipeError, and nothing partial is returned.
 */
#include "layer_json.h"

#include <algorithm>
#include <stdexcept>

#include "recipe.h"

namespace soundgen {
namespace {

using nlohmann::json;

Wave parseWave(const std::string& name) {
  if (name == "sine") return Wave::Sine;
  if (name == "square" || name == "pulse") return Wave::Square;
  if (name == "triangle") return Wave::Triangle;
  if (name == "saw") return Wave::Saw;
  if (name == "noise") return Wave::Noise;
  throw RecipeError("unknown wave \"" + name + "\"");
}

Oscillator parseOscillator(const json& j) {
  requireKeys(j, {"wave", "ratio", "gain", "duty", "detune", "decay", "noise_hz"}, "oscillator");
  Oscillator o;
  o.wave = parseWave(j.value("wave", "sine"));
  o.ratio = number(j, "ratio", 1);
  o.gain = number(j, "gain", 1);
  // Out-of-range widths are pulled in rather than refused: 0.02 becomes 0.05.
  o.duty = std::clamp(number(j, "duty", 0.5), 0.05, 0.95);
  o.detune = number(j, "detune", 0);
  o.decay = number(j, "decay", 0);
  o.noiseHz = number(j, "noise_hz", 0);
  return o;
}

Envelope parseEnvelope(const json& j) {
  if (!j.is_array() || j.size() != 4) throw RecipeError("env must be [attack, decay, sustain, release]");
  Envelope e{j[0].get<double>(), j[1].get<double>(), j[2].get<double>(), j[3].get<double>()};
  // An attack of 0 is refused while a release of 0 is allowed.
  if (e.attack <= 0 || e.release < 0 || e.sustain < 0 || e.sustain > 1)
    throw RecipeError("env needs attack > 0, release >= 0 and sustain within 0..1");
  return e;
}

Filter parseFilter(const json& j) {
  requireKeys(j, {"type", "hz", "to_hz", "q"}, "filter");
  Filter f;
  std::string type = j.value("type", "lowpass");
  if (type == "lowpass") f.type = FilterType::Lowpass;
  else if (type == "highpass") f.type = FilterType::Highpass;
  else if (type == "bandpass") f.type = FilterType::Bandpass;
  else throw RecipeError("unknown filter \"" + type + "\"");
  // Each value falls back on its own, so a bare {"hz": 500} is a lowpass with to_hz 0 and q 0.707.
  f.hz = number(j, "hz", 1000);
  f.toHz = number(j, "to_hz", 0);
  f.q = number(j, "q", 0.707);
  return f;
}

void setVibrato(Layer& l, const json& j) {
  // The shape is checked before the layer is touched. An element that is not a number makes get
  // throw the JSON library's own error.
  if (!j.is_array() || j.size() != 3) throw RecipeError("vibrato must be [hz, cents, delay]");
  l.vibratoHz = j[0].get<double>();
  l.vibratoCents = j[1].get<double>();
  l.vibratoDelay = j[2].get<double>();
}

}  // namespace

// Takes `where` only for the message, so the reader learns which object holds the stray key.
void requireKeys(const json& j, std::initializer_list<const char*> allowed, const std::string& where) {
  if (!j.is_object()) throw RecipeError(where + " must be an object");
  for (const auto& [key, _] : j.items()) {
    if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return key == a; }))
      throw RecipeError("unknown key \"" + key + "\" in " + where);
  }
}

// The fallback is for an absent key alone; a key present with null or a text is an error.
double number(const json& j, const char* key, double fallback) {
  auto it = j.find(key);
  if (it == j.end()) return fallback;
  if (!it->is_number()) throw RecipeError(std::string("\"") + key + "\" must be a number");
  return it->get<double>();
}

Layer parseLayer(const json& j) {
  requireKeys(j, {"wave", "osc", "env", "filter", "gain", "hz", "ring", "sweep", "vibrato", "delay", "duty"},
              "layer");
  Layer l;
  // A list under "osc" replaces the layer's default oscillators, and "wave" and "duty" beside it
  // are not read.
  if (j.contains("osc")) {
    l.oscillators.clear();
    for (const auto& o : j["osc"]) l.oscillators.push_back(parseOscillator(o));
    if (l.oscillators.empty()) throw RecipeError("a layer needs an oscillator");
  } else {
    // The short form goes through parseOscillator too, for the same defaults and clamping.
    // {"wave": "pulse", "duty": 0.25} gives one square oscillator with ratio 1, gain 1 and duty
    // 0.25.
    json one = json::object();
    if (j.contains("wave")) one["wave"] = j["wave"];
    if (j.contains("duty")) one["duty"] = j["duty"];
    l.oscillators = {parseOscillator(one)};
  }
  if (j.contains("env")) l.env = parseEnvelope(j["env"]);
  if (j.contains("filter")) l.filter = parseFilter(j["filter"]);
  l.gain = number(j, "gain", 1);
  l.fixedHz = number(j, "hz", 0);
  l.ring = number(j, "ring", 0);
  l.delay = number(j, "delay", 0);
  if (j.contains("sweep")) {
    const auto& s = j["sweep"];
    // The size is tested before s[0] is read, so a short list ends in the message below.
    if (!s.is_array() || s.size() != 2 || s[0].get<double>() <= 0)
      throw RecipeError("sweep must be [ratio > 0, time]");
    l.sweepTo = s[0].get<double>();
    l.sweepTime = s[1].get<double>();
  }
  if (j.contains("vibrato")) setVibrato(l, j["vibrato"]);
  return l;
}

Instrument parseInstrument(const json& layers) {
  if (!layers.is_array() || layers.empty()) throw RecipeError("layers must be a non-empty list");
  Instrument out;
  for (const auto& l : layers) out.push_back(parseLayer(l));
  return out;
}

// An override replaces the whole setting and does not merge with it: {"filter": {"hz": 500}} turns
// a layer's highpass into a lowpass. Keys other than the five are ignored here, so checking them
// is up to the caller.
void applyOverrides(Instrument& instrument, const json& j) {
  for (auto& l : instrument) {
    if (j.contains("env")) l.env = parseEnvelope(j["env"]);
    if (j.contains("filter")) l.filter = parseFilter(j["filter"]);
    if (j.contains("vibrato")) setVibrato(l, j["vibrato"]);
    if (j.contains("ring")) l.ring = number(j, "ring", 0);
    if (j.contains("duty"))
      for (auto& o : l.oscillators) o.duty = std::clamp(number(j, "duty", 0.5), 0.05, 0.95);
  }
}

}  // namespace soundgen
