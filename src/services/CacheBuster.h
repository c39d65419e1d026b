#pragma once
// The cache-busting number of a service request. It comes from a source of
// its own, so whether a request goes out never changes the game's draws.
#include <cstdint>

std::int64_t cacheBuster(std::int64_t max);
