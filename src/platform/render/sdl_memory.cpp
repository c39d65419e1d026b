#include "platform/render/sdl_memory.h"

#include <SDL.h>

#include <cstddef>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#if defined(__unix__)
#include <sys/mman.h>
#endif

#include "platform/core/decode_worker.h"

namespace platform {
namespace {
struct Original {
  SDL_malloc_func malloc = nullptr;
  SDL_calloc_func calloc = nullptr;
  SDL_realloc_func realloc = nullptr;
  SDL_free_func free = nullptr;
};

Original& original() {
  static Original o;
  return o;
}

// A texture's pixels and more: what is mapped on its own.
constexpr std::size_t kLargeBlockBytes = std::size_t{2} << 20;

#if defined(__unix__)
// Mapped on their own so they can be kept when freed; unmapped otherwise, as the system allocator does
// with blocks this big.
struct Mapped {
  std::mutex lock;
  std::unordered_map<void*, std::size_t> blocks;  // start, mapped length
  // Freed while recycling is on, written already: the next texture made takes one instead of
  // fresh pages the system must clear first.
  bool recycling = false;
  std::vector<std::pair<void*, std::size_t>> freed;
  std::size_t freedBytes = 0;
};

// Textures freed while a new scene is made ready: about a screen's backdrops.
constexpr std::size_t kRecycledBytes = 16u << 20;
constexpr std::size_t kPage = 4096;

std::size_t pageRounded(std::size_t n) { return (n + kPage - 1) & ~(kPage - 1); }

Mapped& mapped() {
  static Mapped m;
  return m;
}

// The smallest freed block holding `length`, cut to it; null when none.
void* takeFreed(std::size_t length) {
  Mapped& m = mapped();
  void* tail = nullptr;
  std::size_t tailLength = 0;
  void* p = nullptr;
  {
    std::lock_guard<std::mutex> guard(m.lock);
    auto best = m.freed.end();
    for (auto it = m.freed.begin(); it != m.freed.end(); ++it)
      if (it->second >= length && (best == m.freed.end() || it->second < best->second)) best = it;
    if (best == m.freed.end()) return nullptr;
    p = best->first;
    std::size_t had = best->second;
    m.freedBytes -= had;
    m.freed.erase(best);
    if (had > length) {
      tail = static_cast<char*>(p) + length;
      tailLength = had - length;
    }
    m.blocks.emplace(p, length);
  }
  if (tail) munmap(tail, tailLength);
  return p;
}

void* mapLarge(std::size_t size, bool zeroed) {
  std::size_t length = pageRounded(size);
  if (void* p = takeFreed(length)) {
    if (zeroed) std::memset(p, 0, size);
    return p;
  }
  void* p = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) return nullptr;
  Mapped& m = mapped();
  std::lock_guard<std::mutex> guard(m.lock);
  m.blocks.emplace(p, length);
  return p;
}

// The mapped length of a block mapped here, or 0.
std::size_t mappedLength(void* p) {
  if (!p) return 0;
  Mapped& m = mapped();
  std::lock_guard<std::mutex> guard(m.lock);
  auto it = m.blocks.find(p);
  return it == m.blocks.end() ? 0 : it->second;
}

#if defined(__linux__)
void* remapLarge(void* p, std::size_t had, std::size_t size) {
  std::size_t length = pageRounded(size);
  void* q = mremap(p, had, length, MREMAP_MAYMOVE);
  if (q == MAP_FAILED) return nullptr;
  Mapped& m = mapped();
  std::lock_guard<std::mutex> guard(m.lock);
  m.blocks.erase(p);
  m.blocks[q] = length;
  return q;
}
#endif

// Unmapped on the decode worker: a scene's textures go together, and unmapping ten megabytes costs the
// frame they go in milliseconds.
void unmapLater(std::vector<std::pair<void*, std::size_t>> blocks) {
  if (blocks.empty()) return;
  DecodeWorker::shared().later([blocks = std::move(blocks)] {
    for (auto& [p, length] : blocks) munmap(p, length);
  });
}

bool unmapIfMapped(void* p) {
  std::size_t length = 0;
  {
    Mapped& m = mapped();
    std::lock_guard<std::mutex> guard(m.lock);
    auto it = m.blocks.find(p);
    if (it == m.blocks.end()) return false;
    length = it->second;
    m.blocks.erase(it);
    if (m.recycling && m.freedBytes + length <= kRecycledBytes) {
      m.freed.emplace_back(p, length);
      m.freedBytes += length;
      return true;
    }
  }
  unmapLater({{p, length}});
  return true;
}

void setRecycling(bool on) {
  std::vector<std::pair<void*, std::size_t>> dropped;
  {
    Mapped& m = mapped();
    std::lock_guard<std::mutex> guard(m.lock);
    m.recycling = on;
    if (on) return;
    dropped.swap(m.freed);
    m.freedBytes = 0;
  }
  unmapLater(std::move(dropped));
}

std::size_t recycledBytes() {
  Mapped& m = mapped();
  std::lock_guard<std::mutex> guard(m.lock);
  return m.freedBytes;
}
#else
void* mapLarge(std::size_t, bool) { return nullptr; }
std::size_t mappedLength(void*) { return 0; }
bool unmapIfMapped(void*) { return false; }
void setRecycling(bool) {}
std::size_t recycledBytes() { return 0; }
#endif

void* largeMalloc(std::size_t size) {
  if (size >= kLargeBlockBytes)
    if (void* p = mapLarge(size, false)) return p;
  return original().malloc(size);
}

void* largeCalloc(std::size_t count, std::size_t size) {
  if (size != 0 && count >= kLargeBlockBytes / size && count <= SIZE_MAX / size)
    if (void* p = mapLarge(count * size, true)) return p;
  return original().calloc(count, size);
}

void* largeRealloc(void* p, std::size_t size) {
  std::size_t had = mappedLength(p);
  if (had == 0) return original().realloc(p, size);
  if (size <= had) return p;
#if defined(__linux__)
  // Moved by the system, not copied: a sound's buffer grows this way while it is converted.
  if (void* q = remapLarge(p, had, size)) return q;
#endif
  void* grown = largeMalloc(size);
  if (!grown) return nullptr;
  std::memcpy(grown, p, had);
  unmapIfMapped(p);
  return grown;
}

void largeFree(void* p) {
  if (p && !unmapIfMapped(p)) original().free(p);
}
}  // namespace

void recycleSdlBlocks(bool on) { setRecycling(on); }

std::size_t recycledSdlBytes() { return recycledBytes(); }

void installSdlBlockRecycling() {
  static const bool installed = [] {
    Original& o = original();
    SDL_GetMemoryFunctions(&o.malloc, &o.calloc, &o.realloc, &o.free);
    if (!o.malloc || !o.calloc || !o.realloc || !o.free) return false;
    return SDL_SetMemoryFunctions(largeMalloc, largeCalloc, largeRealloc, largeFree) == 0;
  }();
  (void)installed;
}

}  // namespace platform
