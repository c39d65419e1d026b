// The palette: music box and chiptune voices, a few warmer ones for the
// fanfares and the press, and a kit of drums made of noise and swept sines.
#include <map>
#include <nlohmann/json.hpp>

#include "layer_json.h"
#include "recipe.h"

namespace soundgen {
namespace {

// Each key names a voice and each value lists the layers that sound together. Layers with a "ring"
// have an envelope that falls to a sustain of 0, so they die away by themselves whatever the
// written length. Layers without one sustain at 0.7 or more and last as long as the note. A drum
// layer with "hz" has its own pitch, while the timpani's tone has none and follows the note. The
// clap is three noise bursts, the later ones delayed by 11 and 22 ms, with the last ringing
// longest. A new voice must also pass the test that renders every name.
constexpr const char* kVoices = R"json({
  "musicbox": [{"osc": [{"wave": "sine"}, {"wave": "sine", "ratio": 2, "gain": 0.22, "decay": 0.18},
                        {"wave": "sine", "ratio": 5.4, "gain": 0.1, "decay": 0.025}],
                "env": [0.002, 0.45, 0, 0.06], "ring": 1.1}],
  "bell":     [{"osc": [{"wave": "sine"}, {"wave": "sine", "ratio": 2.0, "gain": 0.4, "decay": 0.3},
                        {"wave": "sine", "ratio": 3.01, "gain": 0.25, "decay": 0.15},
                        {"wave": "sine", "ratio": 4.2, "gain": 0.12, "decay": 0.08}],
                "env": [0.002, 0.6, 0, 0.1], "ring": 1.4}],
  "celesta":  [{"osc": [{"wave": "sine"}, {"wave": "sine", "ratio": 4, "gain": 0.18, "decay": 0.05}],
                "env": [0.002, 0.3, 0, 0.06], "ring": 0.7}],
  "marimba":  [{"osc": [{"wave": "sine"}, {"wave": "sine", "ratio": 4, "gain": 0.3, "decay": 0.03}],
                "env": [0.002, 0.16, 0, 0.04], "ring": 0.45}],
  "pluck":    [{"wave": "saw", "filter": {"type": "lowpass", "hz": 4000, "to_hz": 500},
                "env": [0.002, 0.15, 0, 0.05], "ring": 0.4, "gain": 0.5}],
  "pulse":    [{"wave": "pulse", "duty": 0.25, "env": [0.005, 0.12, 0.7, 0.05],
                "vibrato": [5.5, 12, 0.25], "gain": 0.45}],
  "square":   [{"wave": "square", "env": [0.005, 0.12, 0.7, 0.05], "gain": 0.4}],
  "triangle": [{"wave": "triangle", "env": [0.004, 0.2, 0.85, 0.04]}],
  "chipbass": [{"wave": "square", "filter": {"type": "lowpass", "hz": 1600},
                "env": [0.003, 0.1, 0.8, 0.03], "gain": 0.5}],
  "organ":    [{"osc": [{"wave": "sine"}, {"wave": "sine", "ratio": 2, "gain": 0.5},
                        {"wave": "sine", "ratio": 3, "gain": 0.3}, {"wave": "sine", "ratio": 4, "gain": 0.15}],
                "env": [0.02, 0.1, 0.9, 0.12], "gain": 0.5}],
  "pad":      [{"osc": [{"wave": "saw", "gain": 0.35, "detune": 8}, {"wave": "saw", "gain": 0.35, "detune": -8}],
                "filter": {"type": "lowpass", "hz": 1300}, "env": [0.25, 0.5, 0.7, 0.4]}],
  "strings":  [{"osc": [{"wave": "saw", "gain": 0.35, "detune": 5}, {"wave": "saw", "gain": 0.35, "detune": -5}],
                "filter": {"type": "lowpass", "hz": 2500}, "env": [0.1, 0.3, 0.85, 0.25],
                "vibrato": [5, 8, 0.2]}],
  "brass":    [{"osc": [{"wave": "saw", "gain": 0.5}, {"wave": "saw", "gain": 0.3, "detune": 6}],
                "filter": {"type": "lowpass", "hz": 3500, "to_hz": 1200}, "env": [0.03, 0.2, 0.8, 0.08],
                "vibrato": [5, 10, 0.3]}],

  "kick":     [{"wave": "sine", "hz": 150, "sweep": [0.3, 0.07], "env": [0.001, 0.12, 0, 0.02], "ring": 0.25},
               {"wave": "noise", "filter": {"type": "lowpass", "hz": 3000}, "env": [0.0005, 0.005, 0, 0.003],
                "ring": 0.01, "gain": 0.3}],
  "snare":    [{"wave": "noise", "filter": {"type": "highpass", "hz": 1200}, "env": [0.001, 0.07, 0, 0.03],
                "ring": 0.15, "gain": 0.55},
               {"wave": "triangle", "hz": 190, "sweep": [0.8, 0.05], "env": [0.001, 0.05, 0, 0.02],
                "ring": 0.1, "gain": 0.5}],
  "chipsnare":[{"osc": [{"wave": "noise", "noise_hz": 9000}], "env": [0.001, 0.06, 0, 0.02], "ring": 0.12,
                "gain": 0.5}],
  "hat":      [{"wave": "noise", "filter": {"type": "highpass", "hz": 7000}, "env": [0.0005, 0.02, 0, 0.01],
                "ring": 0.04, "gain": 0.35}],
  "openhat":  [{"wave": "noise", "filter": {"type": "highpass", "hz": 6000}, "env": [0.001, 0.1, 0, 0.05],
                "ring": 0.2, "gain": 0.3}],
  "shaker":   [{"wave": "noise", "filter": {"type": "bandpass", "hz": 6000, "q": 1.2},
                "env": [0.008, 0.025, 0, 0.02], "ring": 0.05, "gain": 0.5}],
  "clap":     [{"wave": "noise", "filter": {"type": "bandpass", "hz": 1400, "q": 1.5},
                "env": [0.001, 0.008, 0, 0.004], "ring": 0.01, "gain": 0.8},
               {"wave": "noise", "filter": {"type": "bandpass", "hz": 1400, "q": 1.5},
                "env": [0.001, 0.008, 0, 0.004], "ring": 0.01, "gain": 0.8, "delay": 0.011},
               {"wave": "noise", "filter": {"type": "bandpass", "hz": 1400, "q": 1.5},
                "env": [0.001, 0.06, 0, 0.04], "ring": 0.1, "gain": 0.8, "delay": 0.022}],
  "tom":      [{"wave": "sine", "hz": 130, "sweep": [0.6, 0.15], "env": [0.001, 0.15, 0, 0.05], "ring": 0.3}],
  "timpani":  [{"osc": [{"wave": "sine"}, {"wave": "sine", "ratio": 1.5, "gain": 0.3, "decay": 0.2}],
                "sweep": [0.97, 0.1], "env": [0.003, 0.5, 0, 0.2], "ring": 1.0},
               {"wave": "noise", "filter": {"type": "lowpass", "hz": 800}, "env": [0.001, 0.03, 0, 0.02],
                "ring": 0.05, "gain": 0.3}],
  "crash":    [{"wave": "noise", "filter": {"type": "highpass", "hz": 4000}, "env": [0.001, 0.5, 0, 0.3],
                "ring": 1.0, "gain": 0.3}],
  "woodblock":[{"osc": [{"wave": "sine"}, {"wave": "sine", "ratio": 2.7, "gain": 0.4}], "hz": 900,
                "env": [0.0008, 0.025, 0, 0.01], "ring": 0.05, "gain": 0.6}]
})json";

// Parses the palette on the first call and returns the same map from then on. Building it inside a
// function means it is ready whenever it is first needed, whatever order other static objects are
// set up in. If parsing throws, the map counts as not yet built and the next call tries again.
const std::map<std::string, Instrument>& table() {
  static const std::map<std::string, Instrument> voices = [] {
    std::map<std::string, Instrument> m;
    // Kept in a named variable because items() refers to the parsed object, which has to outlive
    // the loop. Malformed JSON throws here, so a slip in the palette text shows up at the first
    // lookup of any voice, not only the one that was edited.
    const auto all = nlohmann::json::parse(kVoices);
    // The text gives the layers in the same JSON form that parseInstrument reads, so a voice can
    // use only what that parser accepts.
    for (const auto& [name, layers] : all.items()) m[name] = parseInstrument(layers);
    return m;
  }();
  return voices;
}

}  // namespace

// The reference points into the static table, which never changes after it is built, so callers
// may keep it for the rest of the program without copying the layers. Names must match exactly,
// including case.
const Instrument& voice(const std::string& name) {
  auto it = table().find(name);
  // Fails loudly instead of falling back to some default voice, so a misspelt instrument such as
  // "kazoo" is reported by name as a recipe error.
  if (it == table().end()) throw RecipeError("unknown voice \"" + name + "\"");
  return it->second;
}

// Names come out in the map's alphabetical order, not in the order of the palette text: "bell",
// "brass" and "celesta" lead. The test of every voice walks this list, so a voice added to the
// palette is covered without touching the test.
std::vector<std::string> voiceNames() {
  std::vector<std::string> out;
  for (const auto& [name, _] : table()) out.push_back(name);
  return out;
}

}  // namespace soundgen
