/*
 * Checks a JSON recipe and flattens its tracks and tones into one list of timed, pitched notes.
 * loadRecipe hands the file's text to parseRecipe, which settles the general fields, then timing
 * and echo, and last runs a Compiler over tracks and tones. Tracks count in steps, which add turns
 * into seconds and hertz; tones are written in seconds already. Both append their instrument to
 * the recipe first, and their notes refer to it by index. A failed check throws, so no half-built
 * Recipe gets out.
 */
#include "recipe.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "layer_json.h"
#include "notation.h"

namespace soundgen {
namespace {

using nlohmann::json;

struct Timing {
  double stepS = 0;
  int barSteps = 16;
  int loopSteps = 0;  // 0 when the length is not counted in bars
};

// Settings of one track that add applies to each of its notes. The default gateShare leaves the
// last 8% of a written length unheld.
struct TrackContext {
  size_t instrument = 0;
  double gain = 1;
  double echo = 0;
  double gateShare = 0.92;
  int transpose = 0;
  int atStep = 0;
};

// Layers win when both are given. The overrides change a copy, because voice returns a const
// reference that several tracks may share.
Instrument instrumentOf(const json& j) {
  Instrument ins;
  if (j.contains("layers")) ins = parseInstrument(j["layers"]);
  else if (j.contains("instrument")) ins = voice(j["instrument"].get<std::string>());
  else throw RecipeError("a track needs an instrument or layers");
  applyOverrides(ins, j);
  return ins;
}

// Compares the written length alone: at_step is not counted in. With loopSteps at 0 any length
// passes.
void checkLength(int steps, const Timing& t, const std::string& what) {
  if (t.loopSteps > 0 && steps != t.loopSteps)
    throw RecipeError(what + " lasts " + std::to_string(steps) + " steps, the loop " +
                      std::to_string(t.loopSteps));
}

class Compiler {
 public:
  explicit Compiler(Recipe& r) : m_r(r) {}

  void track(const json& j, const Timing& t) {
    requireKeys(j, {"instrument", "layers", "gain", "transpose", "echo", "gate", "at_step", "env", "filter",
                    "vibrato", "ring", "duty", "notes", "chords", "pattern", "octave", "center", "hits", "note"},
                "track");
    TrackContext c;
    // Must come before the notes, which store this index. An index stays valid while the vector
    // grows; a reference into it would not.
    m_r.instruments.push_back(instrumentOf(j));
    c.instrument = m_r.instruments.size() - 1;
    c.gain = number(j, "gain", 1);
    c.echo = number(j, "echo", 0);
    c.gateShare = number(j, "gate", 0.92);
    c.transpose = static_cast<int>(number(j, "transpose", 0));
    c.atStep = static_cast<int>(number(j, "at_step", 0));
    if (j.contains("notes")) melody(j["notes"].get<std::string>(), c, t);
    else if (j.contains("chords")) chords(j, c, t);
    else if (j.contains("hits")) hits(j, c, t);
    else throw RecipeError("a track needs notes, chords or hits");
  }

  void tone(const json& j) {
    static const std::vector<std::string> toneKeys{"at", "dur", "hz", "note", "to_hz", "velocity", "echo"};
    Instrument ins;
    if (j.contains("instrument") || j.contains("layers")) {
      requireKeys(j, {"at", "dur", "hz", "note", "to_hz", "velocity", "echo", "instrument", "layers", "env",
                      "filter", "vibrato", "ring", "duty"},
                  "tone");
      ins = instrumentOf(j);
    } else {
      // Here the tone is its own single layer, so its timing and pitch keys are cut from a copy
      // before parseLayer reads the rest.
      json layer = j;
      for (const auto& k : toneKeys) layer.erase(k);
      ins = {parseLayer(layer)};
    }
    double hz = j.contains("note") ? midiToHz(noteToMidi(j["note"].get<std::string>())) : number(j, "hz", 440);
    double dur = number(j, "dur", 0.1);
    if (j.contains("to_hz"))
      for (auto& l : ins) {
        // sweepTo is a ratio: hz 440 with to_hz 880 gives 2. The glide takes the whole dur and
        // replaces any sweep the layer brought along.
        l.sweepTo = number(j, "to_hz", hz) / hz;
        l.sweepTime = dur;
      }
    m_r.instruments.push_back(std::move(ins));
    m_r.notes.push_back({number(j, "at", 0), dur, hz, number(j, "velocity", 1), number(j, "echo", 0),
                         m_r.instruments.size() - 1});
  }

 private:
  // With stepS 0.125, a note of 4 steps at step 8 starts at 1.0 s and, at the default gate, is
  // held for 0.46 s.
  void add(int step, int steps, int midi, double velocity, const TrackContext& c, const Timing& t) {
    m_r.notes.push_back({(c.atStep + step) * t.stepS, steps * t.stepS * c.gateShare,
                         midiToHz(midi + c.transpose), velocity * c.gain, c.echo, c.instrument});
  }

  // A stacked chord becomes one event per pitch. A rest has no pitches and adds nothing, yet still
  // counts towards the length.
  void melody(const std::string& text, const TrackContext& c, const Timing& t) {
    auto notes = parseMelody(text, t.barSteps);
    checkLength(totalSteps(notes), t, "melody");
    for (const auto& w : notes)
      for (int m : w.midi) add(w.step, w.steps, m, 1, c, t);
  }

  void chords(const json& j, const TrackContext& c, const Timing& t) {
    auto prog = parseChords(j["chords"].get<std::string>());
    if (prog.empty()) throw RecipeError("empty chord progression");
    int total = prog.back().step + prog.back().steps;
    checkLength(total, t, "chord progression");
    std::string pattern;
    // Spaces and bar signs are dropped before positions are counted, so the filtered string holds
    // exactly one symbol per step.
    for (char ch : j.value("pattern", std::string("c"))) {
      if (ch == ' ' || ch == '|') continue;
      if (std::string("ROFL1234c.-").find(ch) == std::string::npos)
        throw RecipeError(std::string("bad pattern symbol \"") + ch + "\"");
      pattern += ch;
    }
    if (pattern.empty() || pattern[0] == '.') throw RecipeError("a pattern starts with a note or \"-\"");
    int octave = static_cast<int>(number(j, "octave", 3));
    int center = static_cast<int>(number(j, "center", 0));

    size_t ci = 0;
    // The pattern runs on across chord changes and is not restarted by them. A lone "c" strikes
    // the chord anew on each step.
    for (int s = 0; s < total; ++s) {
      while (s >= prog[ci].step + prog[ci].steps) ++ci;
      // A chord change restarts a held symbol, so a bar's first step always sounds.
      char sym = pattern[s % pattern.size()];
      // With "R..." over C:2 G:2, step 2 is a hold on a new chord: it becomes R again and sounds
      // the root of G. A "-" found this way stays silent.
      if (sym == '.' && s == prog[ci].step) sym = lastSymbol(pattern, s);
      if (sym == '.' || sym == '-') continue;
      // A note is held through the dots that follow, but never past its chord or the end of the
      // progression.
      int end = s + 1;
      while (end < total && end < prog[ci].step + prog[ci].steps && pattern[end % pattern.size()] == '.') ++end;
      for (int m : pitches(prog[ci], sym, octave, center)) add(s, end - s, m, 1, c, t);
    }
  }

  // Walks back from step s, wrapping through earlier rounds of the pattern. It finds a symbol by
  // step 0 at the latest, since chords refuses a pattern that opens with a dot.
  static char lastSymbol(const std::string& pattern, int s) {
    for (int k = s; k >= 0; --k)
      if (char p = pattern[k % pattern.size()]; p != '.') return p;
    return pattern[0];
  }

  // Octave 4 puts C at 60, as in noteToMidi. The bass symbols R, O, F and L return before the
  // folding, so center does not move them.
  static std::vector<int> pitches(const Chord& chord, char sym, int octave, int center) {
    int root = 12 * (octave + 1) + chord.root;
    switch (sym) {
      case 'R': return {root};
      case 'O': return {root + 12};
      case 'F': return {root + 7};
      case 'L': return {root - 5};
    }
    std::vector<int> voiced;
    for (int iv : chord.intervals) {
      int m = root + iv;
      // The window from center - 6 up to, but not including, center + 6 spans one octave, so each
      // tone has just one place in it. C major in octave 3 around 60 turns 48, 52, 55 into 60, 64,
      // 55.
      if (center > 0) {
        while (m < center - 6) m += 12;
        while (m >= center + 6) m -= 12;
      }
      voiced.push_back(m);
    }
    // Sorting makes "1" the lowest sounding tone, not the root: 55 in that example. A "4" on a
    // triad wraps to the lowest tone an octave up, 67.
    std::sort(voiced.begin(), voiced.end());
    if (sym == 'c') return voiced;
    size_t i = static_cast<size_t>(sym - '1');
    return {i < voiced.size() ? voiced[i] : voiced[i - voiced.size()] + 12};
  }

  void hits(const json& j, const TrackContext& c, const Timing& t) {
    auto vel = parseHits(j["hits"].get<std::string>());
    if (vel.empty()) throw RecipeError("empty hits");
    int total = static_cast<int>(vel.size());
    // A short row is repeated to fill the loop: 16 hits in 64 steps play four times. Without a
    // counted loop the row plays once.
    if (t.loopSteps > 0) {
      if (t.loopSteps % total != 0)
        throw RecipeError("hits of " + std::to_string(total) + " steps do not divide the loop");
      total = t.loopSteps;
    }
    int midi = j.contains("note") ? noteToMidi(j["note"].get<std::string>()) : 69;
    for (int s = 0; s < total; ++s)
      if (double v = vel[s % vel.size()]; v > 0) add(s, 1, midi, v, c, t);
  }

  Recipe& m_r;
};

}  // namespace

Recipe parseRecipe(const std::string& text) {
  json j;
  try {
    j = json::parse(text);
  } catch (const json::parse_error& e) {
    // A json::parse_error is no std::runtime_error, so without this conversion loadRecipe could
    // not put the file name in front.
    throw RecipeError(std::string("not JSON: ") + e.what());
  }
  requireKeys(j, {"asset", "kind", "offset_ms", "volume", "plays", "peak", "loudness", "loop", "length_s", "bpm",
                  "beats_per_bar", "steps_per_beat", "bars", "echo", "tracks", "tones", "about"},
              "recipe");
  Recipe r;
  r.asset = j.value("asset", "");
  if (r.asset.empty()) throw RecipeError("recipe without an asset name");
  std::string kind = j.value("kind", "");
  if (kind != "effect" && kind != "music") throw RecipeError("kind must be \"effect\" or \"music\"");
  r.music = kind == "music";
  if (!j.contains("offset_ms") || !j.contains("volume")) throw RecipeError("offset_ms and volume are required");
  r.offsetMs = number(j, "offset_ms", 0);
  r.volume = number(j, "volume", 1);
  r.plays = static_cast<int>(number(j, "plays", 1));
  r.peak = number(j, "peak", 0.89);
  r.loop = j.value("loop", false);
  if (j.contains("loudness")) {
    if (j.contains("peak")) throw RecipeError("a recipe sets its loudness or its peak, not both");
    r.loudness = number(j, "loudness", 0);
    if (r.loudness >= 0 || r.loudness < -60) throw RecipeError("loudness must lie within -60..0 LUFS");
  }
  if (r.offsetMs < 0) throw RecipeError("negative offset_ms");
  if (r.volume < 0 || r.volume > 2.5) throw RecipeError("volume must lie within 0..2.5");
  if (r.plays < 1) throw RecipeError("plays must be at least 1");
  if (r.peak <= 0 || r.peak > 1) throw RecipeError("peak must lie within 0..1");
  // The tolerance lets a product of exactly 1, such as 0.5 at volume 2, survive rounding. With a
  // loudness the scale depends on the rendered samples, so render does the clip check.
  if (!r.loudness && r.peak * r.volume > 1.0 + 1e-9)
    throw RecipeError("peak " + std::to_string(r.peak) + " at volume " + std::to_string(r.volume) +
                      " would clip in the game");
  if (r.music && !r.loop) throw RecipeError("music must loop");

  Timing t;
  double bpm = number(j, "bpm", 120);
  if (bpm <= 0) throw RecipeError("bpm must be positive");
  int stepsPerBeat = static_cast<int>(number(j, "steps_per_beat", 4));
  // 120 bpm with 4 steps per beat gives 0.125 s a step; 4 beats then make a bar of 16 steps.
  t.stepS = 60.0 / bpm / stepsPerBeat;
  t.barSteps = static_cast<int>(number(j, "beats_per_bar", 4)) * stepsPerBeat;
  if (j.contains("bars")) t.loopSteps = static_cast<int>(number(j, "bars", 0)) * t.barSteps;
  // Bars win over length_s: 8 such bars are 128 steps, or 16 s. With length_s alone loopSteps
  // stays 0, and track lengths go unchecked.
  if (r.loop) {
    r.lengthS = t.loopSteps > 0 ? t.loopSteps * t.stepS : number(j, "length_s", 0);
    if (r.lengthS <= 0) throw RecipeError("a loop needs bars or length_s");
  } else {
    t.loopSteps = 0;
  }
  if (j.contains("echo")) {
    const auto& e = j["echo"];
    requireKeys(e, {"time", "feedback", "level"}, "echo");
    r.echo = {number(e, "time", 0.25), number(e, "feedback", 0.3), number(e, "level", 0.3)};
    // Feedback must stay well below 1: render divides by its logarithm to count echo passes, and
    // that count grows without bound towards 1.
    if (r.echo.time <= 0 || r.echo.feedback < 0 || r.echo.feedback >= 0.95)
      throw RecipeError("echo needs time > 0 and feedback within 0..0.95");
  }

  Compiler compile(r);
  // The order matters beyond the indices: render seeds each note by its place in the list.
  for (const auto& tr : j.value("tracks", json::array())) compile.track(tr, t);
  for (const auto& to : j.value("tones", json::array())) compile.tone(to);
  if (r.notes.empty()) throw RecipeError("a recipe without a note");
  return r;
}

Recipe loadRecipe(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) throw RecipeError("cannot read " + path.string());
  std::stringstream ss;
  ss << in.rdbuf();
  // NotationError is a runtime_error too, so notation mistakes also get the file name here.
  try {
    Recipe r = parseRecipe(ss.str());
    if (r.asset != path.stem().string())
      throw RecipeError("asset \"" + r.asset + "\" in a file named " + path.filename().string());
    return r;
  } catch (const std::runtime_error& e) {
    throw RecipeError(path.filename().string() + ": " + e.what());
  }
}

}  // namespace soundgen
