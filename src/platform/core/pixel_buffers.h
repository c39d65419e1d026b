#pragma once
// Pixel buffers that rasters gave back, kept a little while for the next
// raster to draw into. A fresh buffer costs a page fault for every 4 KiB the
// first time it is written: for a big panel that is much of what drawing it
// costs, and a popup's first frame makes dozens of them while giving the
// uploaded ones back.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// A kept buffer serves one at most this much smaller (in eighths), so a label never holds on to a
// backdrop's memory.
constexpr std::size_t kMaxBufferSlackEighths = 12;

// The smallest of `buffers` (vectors, oldest first) holding n elements without being too big for
// them; end() when none does.
template <class Buffers>
auto bestFitting(Buffers& buffers, std::size_t n) {
  auto best = buffers.end();
  for (auto it = buffers.begin(); it != buffers.end(); ++it) {
    std::size_t cap = it->capacity();
    if (cap >= n && cap * 8 <= n * kMaxBufferSlackEighths && (best == buffers.end() || cap < best->capacity()))
      best = it;
  }
  return best;
}

class PixelBuffers {
 public:
  // Gives `into` room for n bytes without changing its contents, taking a
  // kept buffer when its own is too small (its old buffer is given back).
  static void reserve(std::vector<std::uint8_t>& into, std::size_t n);
  // Empties `from`. Its buffer is kept when it is big enough to be worth it;
  // the oldest kept ones go once the kept total passes the budget.
  static void give(std::vector<std::uint8_t>& from);
  // Frees every kept buffer (part of handing freed memory back), except the
  // large ones kept while `keepLarge` is on.
  static void clear();
  // While on, buffers too big for the budget are kept as well, up to a cap
  // of their own: a new scene made ready under the loading cover rasterises
  // its backdrops one after the other, each given back once uploaded. Off
  // frees them at once, so they never stay beside a scene in play.
  static void keepLarge(bool on);

  static std::size_t keptBytes();
  static std::size_t keptCount();
};

}  // namespace platform
