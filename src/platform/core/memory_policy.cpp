#include "platform/core/memory_policy.h"

#include "platform/core/pixel_buffers.h"

#include <cstdlib>  // defines __GLIBC__ where glibc is the C library

#include <cstdint>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace platform {
namespace {
// Above a text field's raster, below a screen's picture.
constexpr int kMappedFromBytes = 128 * 1024;
}  // namespace

void returnLargeBuffersToSystem() {
#if defined(__GLIBC__)
  // A fixed threshold also turns off glibc's raising of it.
  mallopt(M_MMAP_THRESHOLD, kMappedFromBytes);
#endif
}

void returnFreedMemory() {
  PixelBuffers::clear();
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

bool adviseHugePages(void* p, std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  if (!p || bytes < kHugePageBytes) return false;
  auto begin = reinterpret_cast<std::uintptr_t>(p);
  std::uintptr_t first = (begin + kHugePageBytes - 1) & ~(kHugePageBytes - 1);
  std::uintptr_t last = (begin + bytes) & ~(kHugePageBytes - 1);
  if (last <= first) return false;
  return madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE) == 0;
#else
  (void)p;
  (void)bytes;
  return false;
#endif
}

}  // namespace platform
