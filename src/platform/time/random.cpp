#include "platform/time/random.h"

namespace platform {
namespace {
std::shared_ptr<Random> systemSeeded() {
  return std::make_shared<Random>(std::random_device{}());
}

std::shared_ptr<Random>& shared() {
  static std::shared_ptr<Random> random = systemSeeded();
  return random;
}
}  // namespace

Random::Random(std::uint32_t seed) : m_engine(seed) {}

double Random::nextReal() {
  // 27 high bits of one draw and 26 of the next make a 53-bit fraction.
  std::uint64_t a = nextU32() >> 5;
  std::uint64_t b = nextU32() >> 6;
  return static_cast<double>((a << 26) | b) * (1.0 / 9007199254740992.0);
}

Random& sharedRandom() {
  return *shared();
}

std::shared_ptr<Random> setSharedRandom(std::shared_ptr<Random> random) {
  auto previous = shared();
  shared() = random ? std::move(random) : systemSeeded();
  return previous;
}

}  // namespace platform
