#include "platform/core/pixel_buffers.h"

#include <deque>
#include <mutex>
#include <utility>

namespace platform {
namespace {

// Smaller buffers come from the heap's free lists, already mapped.
constexpr std::size_t kMinKept = 64 * 1024;
// A popup's panels and buttons. Backdrops are left out: over a played day,
// keeping them saved about a tenth of the rasterising time and added their
// megabytes to the peak.
constexpr std::size_t kBudget = 1u << 20;
// A buffer serves a raster at most this much smaller (in eighths), so a
// label never holds on to a backdrop's memory.
constexpr std::size_t kMaxSlackEighths = 12;

struct Kept {
  std::mutex lock;  // pictures also decode on worker threads
  std::deque<std::vector<std::uint8_t>> buffers;  // oldest first
  std::size_t bytes = 0;
};

Kept& kept() {
  static Kept k;
  return k;
}

}  // namespace

void PixelBuffers::reserve(std::vector<std::uint8_t>& into, std::size_t n) {
  if (into.capacity() >= n) return;
  std::vector<std::uint8_t> found;
  {
    Kept& k = kept();
    std::lock_guard<std::mutex> guard(k.lock);
    auto best = k.buffers.end();
    for (auto it = k.buffers.begin(); it != k.buffers.end(); ++it) {
      std::size_t cap = it->capacity();
      if (cap >= n && cap * 8 <= n * kMaxSlackEighths && (best == k.buffers.end() || cap < best->capacity()))
        best = it;
    }
    if (best != k.buffers.end()) {
      found = std::move(*best);
      k.bytes -= found.capacity();
      k.buffers.erase(best);
    }
  }
  if (found.capacity() < n) {
    into.reserve(n);
    return;
  }
  found.assign(into.begin(), into.end());
  std::swap(into, found);
  give(found);
}

void PixelBuffers::give(std::vector<std::uint8_t>& from) {
  std::vector<std::uint8_t> buffer;
  buffer.swap(from);
  std::size_t cap = buffer.capacity();
  if (cap < kMinKept || cap > kBudget) return;
  std::deque<std::vector<std::uint8_t>> dropped;  // freed outside the lock
  Kept& k = kept();
  std::lock_guard<std::mutex> guard(k.lock);
  buffer.clear();
  k.buffers.push_back(std::move(buffer));
  k.bytes += cap;
  while (k.bytes > kBudget) {
    k.bytes -= k.buffers.front().capacity();
    dropped.push_back(std::move(k.buffers.front()));
    k.buffers.pop_front();
  }
}

void PixelBuffers::clear() {
  std::deque<std::vector<std::uint8_t>> dropped;
  Kept& k = kept();
  std::lock_guard<std::mutex> guard(k.lock);
  dropped.swap(k.buffers);
  k.bytes = 0;
}

std::size_t PixelBuffers::keptBytes() {
  Kept& k = kept();
  std::lock_guard<std::mutex> guard(k.lock);
  return k.bytes;
}

std::size_t PixelBuffers::keptCount() {
  Kept& k = kept();
  std::lock_guard<std::mutex> guard(k.lock);
  return k.buffers.size();
}

}  // namespace platform
