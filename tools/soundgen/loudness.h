#pragma once
// How loud a sound is heard, not how high its peak: the K-weighting of
// ITU-R BS.1770 (a high shelf for the ear's presence boost and a high pass
// for its deafness to rumble), then the mean square in dB (LUFS).
//   effects: the loudest 400 ms window (momentary loudness); a sound shorter
//            than the window counts as followed by silence, so a 20 ms tick
//            reads quieter than a 200 ms chime of the same peak, as it sounds;
//   loops:   the mean over the whole loop, played round (integrated loudness).
// Recipes name their target at the game's volume ("loudness"), and soundgen
// scales each sound to meet it.
#include <vector>

namespace soundgen {

double momentaryLoudness(const std::vector<float>& samples, double gain = 1);
double loopLoudness(const std::vector<float>& samples, double gain = 1);

}  // namespace soundgen
