#pragma once
// A recipe file compiled into the notes it plays. The format (JSON):
//
//   asset, kind ("effect" | "music"), offset_ms, volume, plays
//   loudness: the level the player hears, at the game's volume, in LUFS (see
//         loudness.h); the sound is scaled to it, and a target that would
//         clip is an error. Without it: peak (default 0.89), the peak level.
//   loop: true for sounds the game repeats back to back; the length is then
//         bars × beats_per_bar at bpm, or length_s
//   bpm, beats_per_bar (4), steps_per_beat (4), bars
//   echo: { time, feedback, level }    sent to by each track's "echo"
//   tracks: [ melody | chord | hits track ]
//     common: instrument (a voice name) or layers, gain, transpose, echo,
//             gate (share of the written length that is held), at_step,
//             and overrides of every layer: env, filter, vibrato, ring, duty
//     melody: notes (see notation.h)
//     chord:  chords, pattern ("R" root, "O" its octave, "F" fifth, "L" fifth
//             below, "1".."4" voiced chord tones, "c" whole chord, "." hold,
//             "-" silence), octave, center (folds the chord tones around it)
//     hits:   hits, note (pitch for pitched voices)
//   tones: [ { at, dur, hz | note, to_hz, velocity, instrument | layers | one layer inline } ]
//
// A layer: { wave | osc: [{wave, ratio, gain, duty, detune, decay, noise_hz}],
//            env: [attack, decay, sustain, release], filter: {type, hz, to_hz, q},
//            gain, hz (fixed pitch), ring, sweep: [ratio, time],
//            vibrato: [hz, cents, delay], delay }
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "voice.h"

namespace soundgen {

struct RecipeError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct NoteEvent {
  double time = 0;   // s from the start of the sound (after the lead-in)
  double gate = 0;   // s held
  double hz = 0;
  double velocity = 1;
  double echo = 0;   // send to the echo
  size_t instrument = 0;
};

struct Echo {
  double time = 0;
  double feedback = 0;
  double level = 0;
};

struct Recipe {
  std::string asset;
  bool music = false;
  double offsetMs = 0;
  double volume = 1;
  int plays = 1;
  double peak = 0.89;
  std::optional<double> loudness;
  bool loop = false;
  double lengthS = 0;  // loops only
  Echo echo;
  std::vector<Instrument> instruments;
  std::vector<NoteEvent> notes;
};

Recipe parseRecipe(const std::string& json);
Recipe loadRecipe(const std::filesystem::path& path);  // also checks the asset name against the file name

// The named voices recipes may use ("musicbox", "pulse", "kick", ...).
const Instrument& voice(const std::string& name);
std::vector<std::string> voiceNames();

}  // namespace soundgen
