#pragma once
// How the process's allocator treats big buffers. Rasters, textures and
// decoded pictures are large and come and go with every screen; glibc's
// default raises its mmap threshold each time such a buffer is freed, after
// which they land on the heap and their pages stay resident when freed.
namespace platform {

// Big buffers are mapped and unmapped on their own, so freeing one gives its
// memory back to the system at once. Called once at start; a no-op where the
// allocator has no such switch.
void returnLargeBuffersToSystem();
// Hands the free pages inside the heap back to the system, with the pixel
// buffers kept for reuse: for after a whole screen's worth of memory was
// freed (the small pieces it leaves behind would otherwise keep their pages).
void returnFreedMemory();

}  // namespace platform
