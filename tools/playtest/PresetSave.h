#pragma once
// A returning player's save made from --set values, as the game would have
// stored them: a whole number, a bracketed list of them such as
// [[1,2,3],[1,1,2]], or else a text.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/store/value.h"

platform::Value presetValue(const std::string& text);

// Writes KEY=VALUE pairs into the game's store in `folder`; an empty string
// when it worked, else what went wrong.
std::string writePresetSave(const std::filesystem::path& folder, const std::vector<std::string>& presets);
