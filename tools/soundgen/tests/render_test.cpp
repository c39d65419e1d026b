/*
 * Checks the synthesiser from single notes up to whole recipes by measuring samples and parsed
 * notes. The voice tests call renderNote directly, while the recipe tests start from JSON text, go
 * through parseRecipe and, where sound matters, on through render. Rendered recipes begin with a
 * silent lead-in, so their measurements start after it. Each test builds its own input and shares
 * no state with the others.
 */
#include "render.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <string>

#include "loudness.h"
#include "pcm_checks.h"
#include "recipe.h"
#include "voice.h"

namespace soundgen {
namespace {

using testing::expectSeamless;
using testing::peakOf;


// Counts one crossing per cycle, so over one second the count is the pitch in Hz. A first sample
// of exactly 0 is not counted, having no negative sample before it, which is one reason the caller
// needs a small tolerance.
int upwardCrossings(const std::vector<float>& s) {
  int n = 0;
  for (size_t i = 1; i < s.size(); ++i) n += s[i - 1] < 0 && s[i] >= 0;
  return n;
}

TEST(Voice, OscillatorsSoundAtTheirPitch) {
  for (Wave w : {Wave::Sine, Wave::Square, Wave::Triangle, Wave::Saw}) {
    Layer l;
    l.oscillators = {Oscillator{w}};
    // Zero decay holds the level at 1 after a 1 ms attack, so the envelope adds no crossings of
    // its own.
    l.env = {0.001, 0, 1, 0.001};
    auto s = renderNote({l}, 441, 1.0, 1, 0);
    EXPECT_NEAR(upwardCrossings(s), 441, 2) << static_cast<int>(w);
  }
}

TEST(Voice, EveryNamedVoiceSoundsAndEndsOnSilence) {
  for (const auto& name : voiceNames()) {
    auto s = renderNote(voice(name), 440, 0.2, 1, 7);
    ASSERT_FALSE(s.empty()) << name;
    EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](float v) { return std::isfinite(v); })) << name;
    EXPECT_GT(peakOf(s), 0.02f) << name;
    // The release ends in silence; a louder last sample would click when the note stops.
    EXPECT_LT(std::abs(s.back()), 1e-3f) << name;
  }
}

TEST(Render, LeadInThenTheSoundAtItsPeak) {
  auto r = parseRecipe(R"({"asset": "A", "kind": "effect", "offset_ms": 50.01, "volume": 1.8, "peak": 0.5,
                           "tones": [{"at": 0, "dur": 0.1, "hz": 300, "wave": "square"}]})");
  auto s = render(r);
  const size_t lead = leadInSamples(50.01);
  EXPECT_EQ(lead, 2205u);  // 2205.4 samples, rounded as the runtime rounds the offset
  EXPECT_EQ(peakOf(s, 0, lead), 0.f);
  EXPECT_NEAR(peakOf(s, lead), 0.5f, 1e-6);
  // At 300 Hz a cycle is 147 samples, so sample 100 lies in the square's negative half, hence the
  // abs. It shows that the tone starts right after the lead-in.
  EXPECT_GT(std::abs(s[lead + 100]), 0.f);
}

TEST(Render, LoudnessScalesToTheHeardLevelAndRefusesToClip) {
  const char* tick = R"({"asset": "T", "kind": "effect", "offset_ms": 0, "volume": 0.5, "loudness": %s,
                         "tones": [{"at": 0, "dur": %s, "hz": 1000, "wave": "square"}]})";
  char text[400];
  // The same tone, short and long: the long one is heard louder at one peak,
  // so at one loudness its peak is lower.
  std::snprintf(text, sizeof text, tick, "-24", "0.02");
  auto shortTone = render(parseRecipe(text));
  std::snprintf(text, sizeof text, tick, "-24", "0.3");
  auto longTone = render(parseRecipe(text));
  // The 0.5 repeats the recipe's volume, because the loudness asked for is the one heard after
  // playback volume is applied.
  EXPECT_NEAR(momentaryLoudness(shortTone, 0.5), -24, 0.1);
  EXPECT_NEAR(momentaryLoudness(longTone, 0.5), -24, 0.1);
  EXPECT_GT(peakOf(shortTone), 2 * peakOf(longTone));
  std::snprintf(text, sizeof text, tick, "-3", "0.02");
  EXPECT_THROW(render(parseRecipe(text)), RecipeError) << "too loud for a 16-bit file at that volume";
  EXPECT_THROW(parseRecipe(R"({"asset": "T", "kind": "effect", "offset_ms": 0, "volume": 1, "loudness": -20,
                               "peak": 0.5, "tones": [{"at": 0, "dur": 0.1, "hz": 300}]})"),
               RecipeError);
}

// A long note at the end of a loop rings on into the loop's start, exactly as
// it will when the game plays the loop again.
TEST(Render, LoopTailsWrapToTheStart) {
  // One bar at 120 bpm lasts 2 s. The rest takes 12 of 16 steps, so the bell starts at 1.5 s and
  // rings well past the loop's end.
  auto r = parseRecipe(R"({"asset": "L", "kind": "music", "offset_ms": 10, "volume": 1, "loop": true,
    "bpm": 120, "bars": 1, "echo": {"time": 0.3, "feedback": 0.5, "level": 0.5},
    "tracks": [{"instrument": "bell", "notes": "r:12 c5:4", "echo": 1}]})");
  auto s = render(r);
  const size_t lead = leadInSamples(10);
  ASSERT_EQ(s.size() - lead, static_cast<size_t>(2 * kRate));
  // Only a rest is written in this first half second, so sound here must have wrapped round from
  // the end.
  EXPECT_GT(peakOf(s, lead, lead + kRate / 2), 0.05f);
  expectSeamless(s, lead);
}

TEST(Render, HitsAndChordPatternsFillTheLoop) {
  auto r = parseRecipe(R"({"asset": "H", "kind": "music", "offset_ms": 0, "volume": 1, "loop": true,
    "bpm": 120, "bars": 2,
    "tracks": [{"instrument": "kick", "hits": "x...o..."},
               {"instrument": "triangle", "chords": "C:16 G7:16", "pattern": "R.F.c...", "octave": 2}]})");
  // 4 kicks a bar; the bass plays R, F, then the chord, twice a bar: 2 + 3 (or 4) notes
  size_t kicks = 0, bass = 0;
  // Instrument 0 is the kick, the first track; the remaining notes belong to the bass.
  for (const auto& n : r.notes) (n.instrument == 0 ? kicks : bass)++;
  EXPECT_EQ(kicks, 8u);
  // The 8-step pattern runs four times in two bars: 8 notes for R and F, 6 for two C triads and 8
  // for two G7 chords, 22 in all.
  EXPECT_EQ(bass, 4u * 2 + 2 * 3 + 2 * 4);
  EXPECT_NEAR(r.notes.back().hz, midiToHz(43 + 10), 1e-9);  // G7's highest tone above G2
}

TEST(Recipe, RefusesWhatWouldGoWrongInTheGame) {
  struct Case {
    const char* why;
    const char* json;
  } cases[] = {
      {"clips at volume", R"({"asset": "A", "kind": "effect", "offset_ms": 0, "volume": 2.0, "tones": [{}]})"},
      {"volume over 2.5", R"({"asset": "A", "kind": "effect", "offset_ms": 0, "volume": 3, "peak": 0.3,
                              "tones": [{}]})"},
      {"music not looped", R"({"asset": "A", "kind": "music", "offset_ms": 0, "volume": 1, "tones": [{}]})"},
      {"misspelt key", R"({"asset": "A", "kind": "effect", "offset_ms": 0, "volume": 1,
                           "tones": [{"env": [0.01, 0.1, 0, 0.1], "relase": 1}]})"},
      {"unknown voice", R"({"asset": "A", "kind": "effect", "offset_ms": 0, "volume": 1,
                            "tones": [{"instrument": "kazoo"}]})"},
      {"melody short of the loop", R"({"asset": "A", "kind": "music", "offset_ms": 0, "volume": 1, "loop": true,
                                       "bars": 2, "tracks": [{"instrument": "pulse", "notes": "c4:16"}]})"},
      {"hits off the loop", R"({"asset": "A", "kind": "music", "offset_ms": 0, "volume": 1, "loop": true,
                                "bars": 1, "tracks": [{"instrument": "hat", "hits": "x.."}]})"},
      {"no offset", R"({"asset": "A", "kind": "effect", "volume": 1, "tones": [{}]})"},
      {"no notes", R"({"asset": "A", "kind": "effect", "offset_ms": 0, "volume": 1})"},
  };
  // Parsing alone must refuse these, before anything is rendered.
  for (const auto& c : cases) EXPECT_THROW(parseRecipe(c.json), RecipeError) << c.why;
}

}  // namespace
}  // namespace soundgen
