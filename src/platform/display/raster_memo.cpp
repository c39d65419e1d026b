#include "platform/display/raster_memo.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "platform/core/pixel_buffers.h"

namespace platform {
namespace {

// Enough for the popups of a day and their labels, packed: most of a text's
// pixels are clear and most of a panel's are one colour.
constexpr std::size_t kSharedBudget = 2u << 20;
// A packed word with this bit is a run (count in the rest, then the pixel);
// without it, that many pixels follow as they are.
constexpr std::uint32_t kRun = 0x80000000u;
// Shorter runs cost more packed than they save.
constexpr std::size_t kMinRun = 3;
// Pictures drawn once that are remembered (by their key's hash) at a time.
constexpr std::size_t kSeenLimit = 4096;

// Rasters are at most 8192 px a side, so a count never reaches the run bit.
void pack(const std::uint32_t* px, std::size_t n, std::vector<std::uint32_t>& out) {
  out.clear();
  std::size_t literal = 0;  // where the open literal's count is
  bool literalOpen = false;
  std::size_t i = 0;
  while (i < n) {
    std::size_t j = i + 1;
    while (j < n && px[j] == px[i]) ++j;
    if (j - i >= kMinRun) {
      out.push_back(kRun | static_cast<std::uint32_t>(j - i));
      out.push_back(px[i]);
      literalOpen = false;
    } else {
      if (!literalOpen) {
        literal = out.size();
        out.push_back(0);
        literalOpen = true;
      }
      out[literal] += static_cast<std::uint32_t>(j - i);
      out.insert(out.end(), px + i, px + j);
    }
    i = j;
  }
}

// Writes n pixels; clear runs are skipped where the buffer is known to be
// clear already. False when the packed words do not make exactly n pixels.
bool unpack(const std::vector<std::uint32_t>& in, std::uint32_t* px, std::size_t n, bool clearAlready) {
  std::size_t at = 0, k = 0;
  while (k < in.size()) {
    std::uint32_t head = in[k++];
    std::size_t count = head & ~kRun;
    if (count > n - at) return false;
    if (head & kRun) {
      if (k >= in.size()) return false;
      std::uint32_t value = in[k++];
      if (value != 0 || !clearAlready) std::fill_n(px + at, count, value);
    } else {
      if (count > in.size() - k) return false;
      std::memcpy(px + at, in.data() + k, count * sizeof(std::uint32_t));
      k += count;
    }
    at += count;
  }
  return at == n;
}

}  // namespace

RasterKey& RasterKey::add(std::string_view s) {
  add(static_cast<int>(s.size()));
  m_bytes.append(s);
  return *this;
}

RasterKey& RasterKey::raw(const void* p, std::size_t n) {
  m_bytes.append(static_cast<const char*>(p), n);
  return *this;
}

RasterMemo& RasterMemo::shared() {
  static RasterMemo memo(kSharedBudget);
  return memo;
}

RasterMemo::RasterMemo(std::size_t budgetBytes) : m_budget(budgetBytes) {}

std::size_t RasterMemo::sizeOf(const std::string& key, const Entry& e) {
  return key.size() + e.packed.size() * sizeof(std::uint32_t) + sizeof(Entry);
}

bool RasterMemo::recall(const RasterKey& key, Raster& target) {
  if (!m_enabled) return false;
  auto it = m_entries.find(key.bytes());
  if (it == m_entries.end()) {
    ++m_misses;
    return false;
  }
  const Entry& e = it->second;
  if (e.width != target.width || e.height != target.height || e.stride != target.stride ||
      e.stride != target.width * 4) {
    ++m_misses;
    return false;
  }
  std::size_t words = static_cast<std::size_t>(e.width) * static_cast<std::size_t>(e.height);
  std::size_t bytes = words * sizeof(std::uint32_t);
  // Given-back pixels come back empty: growing them clears them.
  bool cleared = target.pixels.empty();
  PixelBuffers::reserve(target.pixels, bytes);
  target.pixels.resize(bytes);
  // Cairo draws these bytes as native-endian words too; operator new aligns them.
  if (!unpack(e.packed, reinterpret_cast<std::uint32_t*>(target.pixels.data()), words, cleared)) {
    ++m_misses;
    return false;
  }
  m_ages.splice(m_ages.begin(), m_ages, e.age);
  ++m_hits;
  return true;
}

void RasterMemo::keep(const RasterKey& key, const Raster& drawn) {
  if (!m_enabled || drawn.empty() || drawn.stride != drawn.width * 4) return;
  // A picture is kept once it is drawn a second time: most are drawn once
  // (a scene's backdrop, a clock's minute) and would only push out the ones
  // that come back.
  std::size_t hash = std::hash<std::string>{}(key.bytes());
  if (m_seen.insert(hash).second) {
    if (m_seen.size() > kSeenLimit) m_seen = {hash};
    return;
  }
  std::size_t words = static_cast<std::size_t>(drawn.width) * static_cast<std::size_t>(drawn.height);
  if (drawn.pixels.size() < words * sizeof(std::uint32_t)) return;
  Entry e;
  e.width = drawn.width;
  e.height = drawn.height;
  e.stride = drawn.stride;
  pack(reinterpret_cast<const std::uint32_t*>(drawn.pixels.data()), words, e.packed);
  e.packed.shrink_to_fit();
  // One picture may take a quarter of the budget: a scene's big backdrop
  // would otherwise push out every label.
  if (sizeOf(key.bytes(), e) > m_budget / 4) return;
  auto old = m_entries.find(key.bytes());
  if (old != m_entries.end()) {
    m_bytes -= sizeOf(old->first, old->second);
    m_ages.erase(old->second.age);
    m_entries.erase(old);
  }
  auto [it, inserted] = m_entries.emplace(key.bytes(), std::move(e));
  (void)inserted;
  m_ages.push_front(&it->first);
  it->second.age = m_ages.begin();
  m_bytes += sizeOf(it->first, it->second);
  evictTo(m_budget);
}

void RasterMemo::evictTo(std::size_t budget) {
  while (m_bytes > budget && !m_ages.empty()) {
    auto it = m_entries.find(*m_ages.back());
    m_ages.pop_back();
    m_bytes -= sizeOf(it->first, it->second);
    m_entries.erase(it);
  }
}

void RasterMemo::setEnabled(bool on) { m_enabled = on; }

void RasterMemo::clear() {
  m_seen.clear();
  m_entries.clear();
  m_ages.clear();
  m_bytes = 0;
}

}  // namespace platform
