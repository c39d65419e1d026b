#pragma once
// Voices in JSON, shared by the named voices and the recipes. Unknown keys are
// errors: a misspelt "relase" would otherwise pass silently.
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>

#include "voice.h"

namespace soundgen {

Layer parseLayer(const nlohmann::json& j);
Instrument parseInstrument(const nlohmann::json& layers);
// Applies the override keys (env, filter, vibrato, ring, duty) found in `j` to every layer.
void applyOverrides(Instrument& instrument, const nlohmann::json& j);

void requireKeys(const nlohmann::json& j, std::initializer_list<const char*> allowed, const std::string& where);
double number(const nlohmann::json& j, const char* key, double fallback);

}  // namespace soundgen
