#pragma once
// What a piece of code expects of a drawn symbol. Game classes declare it next
// to the code that uses it, and a test checks every declaration against the
// library, so the content and the code cannot drift apart unnoticed.
#include <string>
#include <vector>

#include "platform/clip/clip_library.h"

namespace platform {

struct ClipContract {
  std::string symbol;
  std::vector<std::string> children;  // dotted paths from the symbol's root
  std::vector<std::string> labels;
  std::vector<int> cueFrames;         // frames that must carry a cue
  std::vector<std::string> methods;   // method names the symbol's cues call
  int minFrames = 1;
};

// Every mismatch as a readable line; empty when the content fits.
std::vector<std::string> checkContract(ClipLibrary& library, const ClipContract& contract);

}  // namespace platform
