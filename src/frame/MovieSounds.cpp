/*
 * Sorts cue ids into music, effects and silence by fixed rules, giving an empty string for
 * whatever doesn't fit.
 */
#include "frame/MovieSounds.h"

#include "common/SoundMaster.h"

std::string MovieSounds::music(const std::string& id) {
  if (id == "op") return SoundMaster::BGM_OP;
  if (id == "ed") return SoundMaster::BGM_ED;
  return "";
}

std::string MovieSounds::effect(const std::string& id) {
  if (id == "e1") return id;
  if (id.size() >= 2 && id[0] == 'e') {
    const std::string digits = id.substr(1);
    // Checked before stoi, which would throw on non-digits or a huge number. "e04" and "e123" are
    // refused here, "e12" by the range below.
    if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 2 || digits[0] == '0') return "";
    int n = std::stoi(digits);
    if (n >= 4 && n <= 11) return id;
  }
  return "";
}

const std::vector<std::string>& MovieSounds::ids() {
  static const std::vector<std::string> all = {"op", "ed", "e1", "e2", "e3", "e4", "e5", "e6",
                                               "e7", "e8", "e9", "e10", "e11"};
  return all;
}
