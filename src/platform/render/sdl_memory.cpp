#include "platform/render/sdl_memory.h"

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/memory_policy.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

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

#if defined(__linux__) && defined(MADV_HUGEPAGE)
// A texture's pixels: mapped on their own at a huge-page boundary, so nearly all of them can be backed by
// huge pages. Unmapped when freed, as the system allocator does with blocks this big.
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

void* mapAligned(std::size_t size, bool zeroed) {
  std::size_t length = pageRounded(size);
  if (void* p = takeFreed(length)) {
    if (zeroed) std::memset(p, 0, size);
    return p;
  }
  std::size_t span = length + kHugePageBytes;
  void* raw = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) return nullptr;
  auto begin = reinterpret_cast<std::uintptr_t>(raw);
  std::uintptr_t start = (begin + kHugePageBytes - 1) & ~(kHugePageBytes - 1);
  if (start > begin) munmap(raw, start - begin);
  std::uintptr_t end = begin + span, used = start + length;
  if (end > used) munmap(reinterpret_cast<void*>(used), end - used);
  void* p = reinterpret_cast<void*>(start);
  adviseHugePages(p, length);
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
  munmap(p, length);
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
  for (auto& [p, length] : dropped) munmap(p, length);
}

std::size_t recycledBytes() {
  Mapped& m = mapped();
  std::lock_guard<std::mutex> guard(m.lock);
  return m.freedBytes;
}
#else
void* mapAligned(std::size_t, bool) { return nullptr; }
std::size_t mappedLength(void*) { return 0; }
bool unmapIfMapped(void*) { return false; }
void setRecycling(bool) {}
std::size_t recycledBytes() { return 0; }
#endif

void* advisedMalloc(std::size_t size) {
  if (size >= kHugePageBytes)
    if (void* p = mapAligned(size, false)) return p;
  return original().malloc(size);
}

void* advisedCalloc(std::size_t count, std::size_t size) {
  if (size != 0 && count >= kHugePageBytes / size && count <= SIZE_MAX / size)
    if (void* p = mapAligned(count * size, true)) return p;
  return original().calloc(count, size);
}

void* advisedRealloc(void* p, std::size_t size) {
  std::size_t had = mappedLength(p);
  if (had == 0) return original().realloc(p, size);
  if (size <= had) return p;
  void* grown = advisedMalloc(size);
  if (!grown) return nullptr;
  std::memcpy(grown, p, had);
  unmapIfMapped(p);
  return grown;
}

void advisedFree(void* p) {
  if (p && !unmapIfMapped(p)) original().free(p);
}
}  // namespace

void recycleSdlBlocks(bool on) { setRecycling(on); }

std::size_t recycledSdlBytes() { return recycledBytes(); }

void adviseSdlHugePages() {
  static const bool installed = [] {
    Original& o = original();
    SDL_GetMemoryFunctions(&o.malloc, &o.calloc, &o.realloc, &o.free);
    if (!o.malloc || !o.calloc || !o.realloc || !o.free) return false;
    return SDL_SetMemoryFunctions(advisedMalloc, advisedCalloc, advisedRealloc, advisedFree) == 0;
  }();
  (void)installed;
}

}  // namespace platform
