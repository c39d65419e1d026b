#pragma once
// Eight pixels at a time in 32-byte vectors, for the software target's blends
// and resampling: the compiler maps them onto AVX2, or two SSE2 or NEON halves.
#include <cstdint>
#include <cstring>

// Each public kernel is also built for AVX2 on x86-64 with GCC when optimising, the right one picked when
// the program loads (Clang will not flatten a cloned function, so there it is built once).
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && defined(__OPTIMIZE__)
#define KANO_PIXEL_KERNEL __attribute__((target_clones("avx2", "default"), flatten))
#endif
// A function taking or giving a vector is always inlined: a 32-byte vector crosses no call, so the AVX2
// build and the plain one never meet at a call whose vector passing they disagree on.
#define KANO_VECTOR __attribute__((always_inline)) inline
#ifndef KANO_PIXEL_KERNEL
#define KANO_PIXEL_KERNEL
#endif

// Vectors pass only between functions inlined into one another: how they would cross a call does not matter.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace platform::pixel_vectors {

using U32v = std::uint32_t __attribute__((vector_size(32)));
using U16v = std::uint16_t __attribute__((vector_size(32)));
using U64v = std::uint64_t __attribute__((vector_size(32)));
constexpr int kGroup = 8;  // pixels in one vector

KANO_VECTOR U32v load(const std::uint32_t* p) {
  U32v v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

KANO_VECTOR void store(std::uint32_t* p, U32v v) { std::memcpy(p, &v, sizeof v); }

// The same bytes seen as other lanes.
template <class To, class From>
KANO_VECTOR To lanes(From v) {
  static_assert(sizeof(To) == sizeof(From));
  To t;
  std::memcpy(&t, &v, sizeof t);
  return t;
}

}  // namespace platform::pixel_vectors
