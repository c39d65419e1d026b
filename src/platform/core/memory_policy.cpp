#include "platform/core/memory_policy.h"

#include "platform/core/pixel_buffers.h"

#include <cstdlib>  // defines __GLIBC__ where glibc is the C library

#if defined(__GLIBC__)
#include <malloc.h>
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

}  // namespace platform
