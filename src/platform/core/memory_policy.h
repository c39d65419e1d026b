#pragma once
// How the process's allocator treats big buffers. Rasters, textures and
// decoded pictures are large and come and go with every screen; glibc's
// default raises its mmap threshold each time such a buffer is freed, after
// which they land on the heap and their pages stay resident when freed.
#include <cstddef>

namespace platform {

// Big buffers are mapped and unmapped on their own, so freeing one gives its
// memory back to the system at once. Called once at start; a no-op where the
// allocator has no such switch.
void returnLargeBuffersToSystem();
// Hands the free pages inside the heap back to the system, with the pixel
// buffers kept for reuse: for after a whole screen's worth of memory was
// freed (the small pieces it leaves behind would otherwise keep their pages).
void returnFreedMemory();
// Asks for the 2 MiB-aligned part of a fresh, not yet written buffer of `bytes` at `p` to be backed by
// huge pages where the system offers them: writing a screen-sized picture then costs a few page faults
// instead of one per 4 KiB (most of what making it costs). Nothing outside that part changes, so no
// memory is added. Returns whether anything was asked; a no-op elsewhere.
bool adviseHugePages(void* p, std::size_t bytes);
// The smallest buffer that can hold such an aligned part.
inline constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;

}  // namespace platform
