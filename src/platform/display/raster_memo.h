#pragma once
// Pictures already drawn, kept run-length packed under a description of
// everything that went into them. A popup shown again, or a raster whose
// pixels were given back after upload, gets the very same pixels without
// Cairo: laying out and stroking outlined Japanese costs far more than
// unpacking. Least recently used pictures go first once the budget is full.
#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/raster.h"

namespace platform {

// The description a picture is kept under: values appended as their bytes,
// so two keys are equal only when every input is.
class RasterKey {
 public:
  explicit RasterKey(char kind) { m_bytes.push_back(kind); }
  RasterKey& add(double v) { return raw(&v, sizeof v); }
  RasterKey& add(std::uint32_t v) { return raw(&v, sizeof v); }
  RasterKey& add(int v) { return raw(&v, sizeof v); }
  RasterKey& add(bool v) { return add(v ? 1 : 0); }
  RasterKey& add(std::string_view s);
  const std::string& bytes() const { return m_bytes; }

 private:
  RasterKey& raw(const void* p, std::size_t n);
  std::string m_bytes;
};

class RasterMemo {
 public:
  // The one the display objects share (main thread only).
  static RasterMemo& shared();

  explicit RasterMemo(std::size_t budgetBytes);

  // Fills target.pixels with the picture kept under key, if its size matches
  // target's width, height and stride.
  bool recall(const RasterKey& key, Raster& target);
  // Keeps a copy of drawn's pixels under key the second time it is drawn (too
  // large a picture is not kept).
  void keep(const RasterKey& key, const Raster& drawn);

  // Off: nothing is kept or recalled (the reference a memo is checked against);
  // what was kept stays for when it is on again.
  void setEnabled(bool on);
  bool enabled() const { return m_enabled; }
  void clear();

  std::size_t bytes() const { return m_bytes; }
  std::size_t entries() const { return m_entries.size(); }
  std::uint64_t hits() const { return m_hits; }
  std::uint64_t misses() const { return m_misses; }

 private:
  struct Entry {
    int width = 0, height = 0, stride = 0;
    std::vector<std::uint32_t> packed;
    std::list<const std::string*>::iterator age;
  };
  static std::size_t sizeOf(const std::string& key, const Entry& e);
  void evictTo(std::size_t budget);

  std::size_t m_budget;
  std::size_t m_bytes = 0;
  bool m_enabled = true;
  std::uint64_t m_hits = 0, m_misses = 0;
  std::unordered_map<std::string, Entry> m_entries;
  std::unordered_set<std::size_t> m_seen;  // keys drawn once, not kept yet
  std::list<const std::string*> m_ages;  // the map's keys, most recently used first
};

}  // namespace platform
