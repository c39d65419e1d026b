#include "platform/core/pixel_buffers.h"

#include <deque>
#include <memory>
#include <mutex>
#include <utility>

#include "platform/core/decode_worker.h"

namespace platform {
namespace {

// Smaller buffers come from the heap's free lists, already mapped.
constexpr std::size_t kMinKept = 64 * 1024;
// A popup's panels and buttons. Backdrops are left out: over a played day,
// keeping them saved about a tenth of the rasterising time and added their
// megabytes to the peak.
constexpr std::size_t kBudget = 1u << 20;
// Backdrops kept while a scene is made ready: two of the largest.
constexpr std::size_t kLargeBudget = 16u << 20;

struct Kept {
  std::mutex lock;  // pictures also decode on worker threads
  std::deque<std::vector<std::uint8_t>> buffers;  // oldest first
  std::size_t bytes = 0;
  bool keepLarge = false;
  std::deque<std::vector<std::uint8_t>> large;  // above the budget, kept while keepLarge is on
  std::size_t largeBytes = 0;
};

Kept& kept() {
  static Kept k;
  return k;
}

// Keeps `buffer` last in `list`, moving the oldest ones to `dropped` while the list's bytes pass `budget`.
void keepWithin(std::deque<std::vector<std::uint8_t>>& list, std::size_t& bytes, std::size_t budget,
                std::vector<std::uint8_t> buffer, std::deque<std::vector<std::uint8_t>>& dropped) {
  bytes += buffer.capacity();
  list.push_back(std::move(buffer));
  while (bytes > budget) {
    bytes -= list.front().capacity();
    dropped.push_back(std::move(list.front()));
    list.pop_front();
  }
}

}  // namespace

void PixelBuffers::reserve(std::vector<std::uint8_t>& into, std::size_t n) {
  if (into.capacity() >= n) return;
  std::vector<std::uint8_t> found;
  {
    Kept& k = kept();
    std::lock_guard<std::mutex> guard(k.lock);
    bool large = n > kBudget;
    auto& from = large ? k.large : k.buffers;
    auto best = bestFitting(from, n);
    if (best != from.end()) {
      found = std::move(*best);
      (large ? k.largeBytes : k.bytes) -= found.capacity();
      from.erase(best);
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
  if (cap < kMinKept) return;
  std::deque<std::vector<std::uint8_t>> dropped;  // freed outside the lock
  Kept& k = kept();
  std::lock_guard<std::mutex> guard(k.lock);
  buffer.clear();
  if (cap <= kBudget)
    keepWithin(k.buffers, k.bytes, kBudget, std::move(buffer), dropped);
  else if (k.keepLarge && cap <= kLargeBudget)
    keepWithin(k.large, k.largeBytes, kLargeBudget, std::move(buffer), dropped);
}

void PixelBuffers::clear() {
  std::deque<std::vector<std::uint8_t>> dropped;
  Kept& k = kept();
  std::lock_guard<std::mutex> guard(k.lock);
  dropped.swap(k.buffers);
  k.bytes = 0;
}

void PixelBuffers::keepLarge(bool on) {
  auto dropped = std::make_shared<std::deque<std::vector<std::uint8_t>>>();
  {
    Kept& k = kept();
    std::lock_guard<std::mutex> guard(k.lock);
    k.keepLarge = on;
    if (on || k.large.empty()) return;
    dropped->swap(k.large);
    k.largeBytes = 0;
  }
  // Freed off the main thread: the frame a scene's cover opens in has enough to do.
  DecodeWorker::shared().later([dropped] { dropped->clear(); });
}

std::size_t PixelBuffers::keptBytes() {
  Kept& k = kept();
  std::lock_guard<std::mutex> guard(k.lock);
  return k.bytes + k.largeBytes;
}

std::size_t PixelBuffers::keptCount() {
  Kept& k = kept();
  std::lock_guard<std::mutex> guard(k.lock);
  return k.buffers.size() + k.large.size();
}

}  // namespace platform
