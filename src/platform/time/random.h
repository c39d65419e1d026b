#pragma once
// The game's one random source. The uniform real is built from the raw
// 32-bit draws, so a seed gives the same sequence with every standard
// library (their distributions differ).
#include <cstdint>
#include <memory>
#include <random>

namespace platform {

class Random {
 public:
  explicit Random(std::uint32_t seed = std::mt19937::default_seed);
  virtual ~Random() = default;

  void seed(std::uint32_t seed) { m_engine.seed(seed); }
  // Virtual so a test can script the draws.
  virtual std::uint32_t nextU32() { return m_engine(); }
  // Uniform in [0, 1) with 53 bits, from two draws.
  virtual double nextReal();

 private:
  std::mt19937 m_engine;
};

// The process-wide source, seeded from the system at start. Main thread only.
Random& sharedRandom();
// Installs `random` as the shared source; null installs a fresh one seeded
// from the system. Returns the one that was shared.
std::shared_ptr<Random> setSharedRandom(std::shared_ptr<Random> random);

}  // namespace platform
