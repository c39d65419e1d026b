/*
 * Pins down the text notation by parsing short strings and comparing onsets, lengths and pitches
 * with values worked out by hand. Each test covers one parser, or one side of it, and most also
 * feed it malformed text that must throw NotationError.
 */
#include "notation.h"

#include <gtest/gtest.h>

namespace soundgen {
namespace {

TEST(Notation, NoteNames) {
  struct Case {
    const char* name;
    // The first b in "bb3" is the letter and the second the flat. Octave -1 starts at 0, so e-1 is
    // 4.
    int midi;
  } cases[] = {{"c4", 60}, {"a4", 69}, {"c#4", 61}, {"bb3", 58}, {"b3", 59}, {"e-1", 4}, {"g9", 127}};
  for (const auto& c : cases) EXPECT_EQ(noteToMidi(c.name), c.midi) << c.name;
  for (const char* bad : {"h4", "c", "c#", "cx4"}) EXPECT_THROW(noteToMidi(bad), NotationError) << bad;
}

TEST(Notation, MelodyLengthsCarryOnAndChordsStack) {
  auto m = parseMelody("c4:2 e4 g4:4 r:2 c4+e4+g4:6", 16);
  ASSERT_EQ(m.size(), 5u);
  EXPECT_EQ(m[1].step, 2);
  EXPECT_EQ(m[1].steps, 2);  // carried from c4:2
  EXPECT_EQ(m[2].step, 4);
  EXPECT_TRUE(m[3].midi.empty());
  EXPECT_EQ(m[4].step, 10);
  EXPECT_EQ(m[4].midi, (std::vector<int>{60, 64, 67}));
  EXPECT_EQ(totalSteps(m), 16);
}

TEST(Notation, RepeatsShiftTheirCopiesAndNest) {
  auto m = parseMelody("a4:1 ((c5 d5)*2 e5:2)*2 f5:4", 4);
  // a4, then (c d c d e) twice, each copy 6 steps long, then f5
  ASSERT_EQ(m.size(), 12u);
  // The copies keep the lengths of the first pass: c5 stays 1 step long even though e5:2 came
  // before it. Hence e5 falls at 7 + 4 = 11.
  EXPECT_EQ(m[6].step, 7);
  EXPECT_EQ(m[6].midi[0], noteToMidi("c5"));
  EXPECT_EQ(m[10].step, 11);
  EXPECT_EQ(m[11].step, 13);
  EXPECT_THROW(parseMelody("c4:3 | d4", 4), NotationError);  // a bar line off the bar
}

TEST(Notation, MalformedMelodies) {
  for (const char* bad : {"(c4 d4", "c4 d4)", "c4:0", "c4:x", "(c4)*0", "q4"})
    EXPECT_THROW(parseMelody(bad, 0), NotationError) << bad;
}

TEST(Notation, ChordSymbols) {
  auto c = parseChords("C:16 Am7:8 F#dim:4 Bbsus4:4");
  ASSERT_EQ(c.size(), 4u);
  EXPECT_EQ(c[1].root, 9);
  EXPECT_EQ(c[1].intervals, (std::vector<int>{0, 3, 7, 10}));
  EXPECT_EQ(c[2].root, 6);
  // Onsets add up: 16 + 8 = 24.
  EXPECT_EQ(c[2].step, 24);
  EXPECT_EQ(c[3].root, 10);
  EXPECT_EQ(c[3].intervals, (std::vector<int>{0, 5, 7}));
  for (const char* bad : {"C", "Cmaj9:4", "am:4", "C:0"}) EXPECT_THROW(parseChords(bad), NotationError) << bad;
}

TEST(Notation, Hits) {
  // Ten characters give eight steps, as the space and the bar sign take no time.
  EXPECT_EQ(parseHits("x.o. |g..."), (std::vector<double>{1, 0, 0.55, 0, 0.3, 0, 0, 0}));
  EXPECT_THROW(parseHits("x.y."), NotationError);
}

}  // namespace
}  // namespace soundgen
