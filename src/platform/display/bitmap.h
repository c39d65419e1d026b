#pragma once
#include <future>
#include <memory>
#include <string>

#include "platform/display/display_object.h"

namespace platform {

// Decoded pixels, shared read-only by every display bitmap that shows them.
class BitmapData {
 public:
  // `source`: the PNG the pixels were read from, so they can be given back
  // once uploaded and read again when needed; empty keeps them for good.
  explicit BitmapData(Raster pixels, std::string source = {})
      : m_raster(std::move(pixels)), m_source(std::move(source)) {
    m_raster.version = nextRasterVersion();
  }
  // A picture of a known size whose pixels are still decoding from `source`: it is placed and measured
  // at once, and restorePixels collects the pixels when they are first drawn.
  BitmapData(int width, int height, std::string source, std::shared_future<std::shared_ptr<Raster>> pixels);
  int width() const { return m_raster.width; }
  int height() const { return m_raster.height; }
  const Raster& raster() const { return m_raster; }
  // The decoded pixels are a copy of the file's: a picture read from one
  // drops them once the renderer holds its texture and decodes again when
  // another upload needs them (same picture, same version).
  void releasePixels() const;
  void restorePixels() const;
  // For a picture given back and about to show again: its pixels start decoding on the decode worker
  // (whether they did now), and restorePixels collects them (waiting only if they are not done).
  // forgetPixelPreload drops what was not collected.
  bool preloadPixels() const;
  void forgetPixelPreload() const;
  bool preloadingPixels() const { return m_again.valid(); }
  // Whether restorePixels would wait for the decode worker now.
  bool decodingPixels() const;
  // Loads "bitmaps/<name>.png" from the content folders once and keeps it for
  // the process's life. A missing picture gives a visible placeholder and a log line.
  // One preloaded and still decoding comes back at once with its size, its pixels to follow.
  static std::shared_ptr<const BitmapData> named(const std::string& name);
  // Starts decoding "bitmaps/<name>.png" on the decode worker and returns at
  // once; named() then collects it (waiting only if it is not done yet).
  static void preload(const std::string& name);
  // Forgets a preload named() has not collected (decoded, or still
  // decoding): a picture a screen readied and then did not use. A later
  // named() decodes it again.
  static void dropPreload(const std::string& name);
  // Whether a preload of the name waits for named() to collect it; whether named() already holds it.
  static bool preloading(const std::string& name);
  static bool held(const std::string& name);
  static std::shared_ptr<const BitmapData> loadPng(const std::string& path);
  static std::shared_ptr<const BitmapData> placeholder();

 private:
  mutable Raster m_raster;
  std::string m_source;
  mutable std::shared_future<std::shared_ptr<Raster>> m_again;
};

// Shows a BitmapData with its top-left corner at the object's origin.
class Bitmap : public DisplayObject {
 public:
  Bitmap() = default;
  explicit Bitmap(std::shared_ptr<const BitmapData> data) : m_data(std::move(data)) {}
  void setBitmapData(std::shared_ptr<const BitmapData> data) {
    m_data = std::move(data);
    invalidateContent();
  }
  const std::shared_ptr<const BitmapData>& bitmapData() const { return m_data; }

  Rect localBounds() const override;
  const Raster* raster(double pixelsPerUnit) override;
  void releasePixels() override {
    if (m_data) m_data->releasePixels();
  }
  void restorePixels() override {
    if (m_data) m_data->restorePixels();
  }
  bool preloadPixels() override { return m_data && m_data->preloadPixels(); }
  bool decodingPixels() const override { return m_data && m_data->decodingPixels(); }

 private:
  std::shared_ptr<const BitmapData> m_data;
};

}  // namespace platform
