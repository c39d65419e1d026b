/*
 * Decodes PNGs into premultiplied rasters and shares them by name, on a worker when asked early
 * enough. preload() starts a decode and named() takes it over; if it is unfinished, the bitmap
 * gets its size from the file's header and keeps the future in m_again. restorePixels() later
 * fills in the pixels from that future or by decoding again, which is also how pixels dropped by
 * releasePixels() come back.
 */
#include "platform/display/bitmap.h"

#include <cairo.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <utility>

#include "platform/core/assets.h"
#include "platform/core/decode_worker.h"
#include "platform/core/log.h"

namespace platform {

namespace {
// Every raster has one pixel format, premultiplied ARGB32. The decoder gives
// that or RGB24 for nearly every file: those are taken over in one copy (a
// large picture's second buffer and its page faults cost as much as its
// decoding); anything else is painted over.
std::optional<Raster> decodePng(const std::string& path) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
  // Cairo hands out a surface object even on failure, so the status decides and the object still
  // needs destroying.
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return std::nullopt;
  }
  int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  cairo_format_t format = cairo_image_surface_get_format(s);
  if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) {
    cairo_surface_t* argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(argb);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    s = argb;
    format = CAIRO_FORMAT_ARGB32;
  }
  cairo_surface_flush(s);
  Raster r;
  r.width = w;
  r.height = h;
  r.stride = cairo_image_surface_get_stride(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  // Rows are copied whole, padding included, so Cairo's stride has to be kept with them.
  r.pixels.assign(data, data + static_cast<size_t>(r.stride) * static_cast<size_t>(h));
  cairo_surface_destroy(s);
  if (format == CAIRO_FORMAT_RGB24) {
    // Its fourth byte is unused: opaque.
    for (int yy = 0; yy < h; ++yy) {
      std::uint8_t* row = r.pixels.data() + static_cast<size_t>(yy) * static_cast<size_t>(r.stride);
      for (int xx = 0; xx < w; ++xx) {
        std::uint32_t px;
        std::memcpy(&px, row + xx * 4, 4);
        // Alpha is the top byte of the native-endian word: 0x00336699 becomes 0xFF336699. At full
        // alpha premultiplied and straight colours are equal, so the rest stays.
        px |= 0xFF000000u;
        std::memcpy(row + xx * 4, &px, 4);
      }
    }
  }
  return r;
}

// A PNG's size from its header, when the header is whole and the size one the decoder takes.
std::optional<std::pair<int, int>> pngSize(const std::string& path) {
  constexpr int kLargest = 8192;
  std::ifstream in(path, std::ios::binary);
  // Sixteen fixed bytes, then the width at 16 and the height at 20.
  unsigned char h[24];
  if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return std::nullopt;
  static const unsigned char kStart[16] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  if (std::memcmp(h, kStart, sizeof kStart) != 0) return std::nullopt;
  // PNG stores the high byte first: 00 00 04 38 gives 4 * 256 + 56 = 1080.
  auto be = [&h](int at) {
    return static_cast<std::uint32_t>(h[at]) << 24 | static_cast<std::uint32_t>(h[at + 1]) << 16 |
           static_cast<std::uint32_t>(h[at + 2]) << 8 | h[at + 3];
  };
  std::uint32_t w = be(16), ht = be(20);
  if (w == 0 || ht == 0 || w > kLargest || ht > kLargest) return std::nullopt;
  return std::pair<int, int>{static_cast<int>(w), static_cast<int>(ht)};
}

using PendingPixels = std::shared_future<std::shared_ptr<Raster>>;

PendingPixels decodeOnWorker(const std::string& file) {
  // The path is captured by value, since the job may outlive the caller's string. A failed decode
  // arrives as a null pointer.
  return DecodeWorker::shared().submit<std::shared_ptr<Raster>>([file] {
    auto r = decodePng(file);
    return r ? std::make_shared<Raster>(std::move(*r)) : nullptr;
  });
}
}  // namespace

// Starts with a size and no pixels. The stride assumes unpadded rows, 400 bytes for a width of
// 100, until restorePixels() brings the decoder's own.
BitmapData::BitmapData(int width, int height, std::string source, std::shared_future<std::shared_ptr<Raster>> pixels)
    : m_source(std::move(source)), m_again(std::move(pixels)) {
  m_raster.width = width;
  m_raster.height = height;
  m_raster.stride = width * 4;
  m_raster.version = nextRasterVersion();
}

bool BitmapData::decodingPixels() const {
  // The zero wait only asks. After the decode this is false even though the pixels stay in the
  // future until restorePixels() takes them.
  return m_again.valid() && m_raster.pixels.empty() &&
         m_again.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

std::shared_ptr<const BitmapData> BitmapData::loadPng(const std::string& path) {
  auto r = decodePng(path);
  if (!r) return nullptr;
  return std::make_shared<BitmapData>(std::move(*r), path);
}

void BitmapData::releasePixels() const {
  // clear() would keep the capacity; the swap frees it. Without a source the pixels could not be
  // read again, so they stay.
  if (!m_source.empty()) std::vector<std::uint8_t>().swap(m_raster.pixels);
}

bool BitmapData::preloadPixels() const {
  // A decode already held in m_again counts as started, so repeated calls queue one job and only
  // the first returns true.
  if (m_source.empty() || !m_raster.pixels.empty() || m_raster.empty() || m_again.valid()) return false;
  m_again = decodeOnWorker(m_source);
  return true;
}

void BitmapData::forgetPixelPreload() const { m_again = {}; }

void BitmapData::restorePixels() const {
  // Taken out first, so m_again is empty whichever way this returns, and a preload that is no
  // longer needed is dropped.
  std::shared_future<std::shared_ptr<Raster>> pending = std::exchange(m_again, {});
  if (m_source.empty() || !m_raster.pixels.empty() || m_raster.empty()) return;
  std::optional<Raster> again;
  if (pending.valid()) {
    // get() waits for the worker, so the caller pays for whatever decoding is left.
    if (const std::shared_ptr<Raster>& r = pending.get()) again = std::move(*r);  // this was its one taker
  } else {
    again = decodePng(m_source);
  }
  // The size must match the one already given out: if a 64x64 file is now 32x32, the bitmap stays
  // 64x64 and becomes a clear box.
  if (again && again->width == m_raster.width && again->height == m_raster.height) {
    m_raster.pixels = std::move(again->pixels);
    m_raster.stride = again->stride;
    return;
  }
  // The file changed or went while the game ran: a clear box of the same size, not a crash.
  logError("cannot read bitmap " + m_source + " again");
  m_raster.stride = m_raster.width * 4;
  m_raster.pixels.assign(static_cast<size_t>(m_raster.stride) * m_raster.height, 0);
}

std::shared_ptr<const BitmapData> BitmapData::placeholder() {
  static std::shared_ptr<const BitmapData> ph = [] {
    Raster r;
    r.width = r.height = 64;
    r.stride = 64 * 4;
    r.pixels.resize(64 * 64 * 4);
    for (int yy = 0; yy < 64; ++yy)
      for (int xx = 0; xx < 64; ++xx) {
        // Squares of 16 pixels: (20, 5) gives 1 + 0, odd, so magenta; (20, 20) gives 1 + 1, even,
        // so dark grey.
        std::uint32_t px = ((xx / 16 + yy / 16) % 2) ? 0xFFFF00FFu : 0xFF202020u;
        std::memcpy(&r.pixels[yy * r.stride + xx * 4], &px, 4);
      }
    return std::make_shared<BitmapData>(std::move(r));
  }();
  return ph;
}

namespace {
// Main thread only, as the display is; the worker only fills futures.
struct NamedBitmaps {
  struct Decoding {
    std::string file;
    PendingPixels pixels;
  };
  std::map<std::string, std::shared_ptr<const BitmapData>> cache;
  // Holds a name from preload() until named() or dropPreload() takes it out.
  std::map<std::string, Decoding> decoding;
};

NamedBitmaps& namedBitmaps() {
  static NamedBitmaps n;
  return n;
}

std::optional<std::filesystem::path> findNamed(const std::string& name) {
  return AssetPaths::find("bitmaps/" + name + ".png");
}
}  // namespace

void BitmapData::preload(const std::string& name) {
  auto& n = namedBitmaps();
  if (n.cache.contains(name) || n.decoding.contains(name)) return;
  auto path = findNamed(name);
  if (!path) return;  // named() tells of it when it is asked for
  n.decoding.emplace(name, NamedBitmaps::Decoding{path->string(), decodeOnWorker(path->string())});
}

void BitmapData::dropPreload(const std::string& name) { namedBitmaps().decoding.erase(name); }

bool BitmapData::preloading(const std::string& name) { return namedBitmaps().decoding.contains(name); }
bool BitmapData::held(const std::string& name) { return namedBitmaps().cache.contains(name); }

// Looks in the cache, then among running preloads, then decodes on the spot. The result is cached
// even when it is the placeholder, so a missing file is searched for and warned about once.
std::shared_ptr<const BitmapData> BitmapData::named(const std::string& name) {
  auto& n = namedBitmaps();
  auto it = n.cache.find(name);
  if (it != n.cache.end()) return it->second;
  std::shared_ptr<const BitmapData> data;
  if (auto pending = n.decoding.find(name); pending != n.decoding.end()) {
    NamedBitmaps::Decoding d = std::move(pending->second);
    n.decoding.erase(pending);
    // Building a screen needs a picture's size, not its pixels: the tick does not wait for the worker.
    bool done = d.pixels.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    // With no size from the header, the get() below waits for the worker after all.
    std::optional<std::pair<int, int>> size = done ? std::nullopt : pngSize(d.file);
    if (size) {
      data = std::make_shared<BitmapData>(size->first, size->second, d.file, std::move(d.pixels));
    } else if (const std::shared_ptr<Raster>& r = d.pixels.get()) {
      data = std::make_shared<BitmapData>(std::move(*r), d.file);  // this was its one taker
    }
  } else if (auto path = findNamed(name)) {
    data = loadPng(path->string());
  }
  if (!data) {
    logWarn("missing bitmap '" + name + "'");
    data = placeholder();
  }
  n.cache.emplace(name, data);
  return data;
}

Rect Bitmap::localBounds() const {
  if (!m_data) return {};
  return {0, 0, static_cast<double>(m_data->width()), static_cast<double>(m_data->height())};
}

const Raster* Bitmap::raster(double) {
  // Raster::empty() asks about the size, not the pixels, so it does not tell whether they have
  // been released or are still being decoded.
  if (!m_data || m_data->raster().empty()) return nullptr;
  return &m_data->raster();
}

}  // namespace platform
