#pragma once
// Turns a compiled recipe into the asset's samples: the lead-in of silence,
// then the sound, scaled to the recipe's loudness (or its peak).
#include <vector>

#include "recipe.h"

namespace soundgen {

// Mono at kRate. A loop is rendered on a circle: whatever rings past its end
// (release tails, echoes) sounds again at its start, as it will when the game
// repeats it, so the seam carries no click.
std::vector<float> render(const Recipe& recipe);

// The lead-in in samples: the offset rounded to the nearest frame, exactly as
// the runtime turns the game's start offset into frames, so a play and every
// repeat of a loop start on the sound's first frame.
size_t leadInSamples(double offsetMs);

}  // namespace soundgen
