#pragma once
// Loads the drawn content: registers the child kinds the clip files use
// beyond the built-in ones (text fields), then reads every symbol in
// assets/clips/. Returns the errors found, each already logged.
#include <string>
#include <vector>

#include "platform/clip/clip_library.h"

namespace platform {

void registerContentKinds(ClipLibrary& library);
std::vector<std::string> loadContent(ClipLibrary& library);

}  // namespace platform
