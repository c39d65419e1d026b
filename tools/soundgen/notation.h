#pragma once
// The small text notation the recipes are written in.
//
// Melody: "c5:2 e5 g5:4 r:2 | (a4 b4)*2 | c4+e4+g4:8" — a note is a letter,
// an optional # or b and an octave (c4 is middle C); ":N" is its length in
// steps and carries on to the following notes; "+" stacks a chord; "r" rests;
// "( ... )*N" repeats; "|" marks a bar line, which must fall on a whole bar.
//
// Chords: "C:16 Am:16 F7:8 G:8" — root, quality (m 7 m7 maj7 dim dim7 aug
// sus2 sus4 6 m6 add9 m7b5) and length in steps.
//
// Hits: "x...o...x.g." — x full, o medium, g ghost, . nothing; spaces and "|"
// are only for the eye.
#include <stdexcept>
#include <string>
#include <vector>

namespace soundgen {

struct NotationError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Written {
  int step = 0;             // onset, in steps from the start
  int steps = 0;            // written length
  std::vector<int> midi;    // empty for a rest
};

struct Chord {
  int step = 0;
  int steps = 0;
  int root = 0;                 // pitch class 0..11, C = 0
  std::vector<int> intervals;   // semitones above the root, root first
};

// `barSteps` checks the bar lines; 0 ignores them.
std::vector<Written> parseMelody(const std::string& text, int barSteps);
std::vector<Chord> parseChords(const std::string& text);
std::vector<double> parseHits(const std::string& text);  // one velocity per step, 0 = none

int noteToMidi(const std::string& name);  // "c4" = 60, "f#3", "bb5"
int totalSteps(const std::vector<Written>& melody);

}  // namespace soundgen
