#pragma once
// What the movies' sound cues name: "op" and "ed" are the two pieces of
// music, e1 and e4 to e11 the effects of the same name; anything else is
// silent.
#include <string>
#include <vector>

class MovieSounds {
 public:
  // The music a playBGM cue starts, "" for none.
  static std::string music(const std::string& id);
  // The effect a playSE cue (or a playBGM cue) plays, "" for none.
  static std::string effect(const std::string& id);
  // Every id a cue may name, for offering the cue methods.
  static const std::vector<std::string>& ids();
};
