/*
 * Draws from a generator private to this function, seeded once from the wall clock at the first
 * call.
 */
#include "services/CacheBuster.h"

#include "common/Utility.h"
#include "platform/time/clock.h"
#include "platform/time/random.h"

std::int64_t cacheBuster(std::int64_t max) {
  static platform::Random source(static_cast<std::uint32_t>(platform::currentClock().wallMs()));
  return Utility::xGetRandom(1, max, source);
}
