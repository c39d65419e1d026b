#pragma once
#include <memory>
#include <string>

#include "platform/display/display_object.h"

namespace platform {

// Decoded pixels, shared read-only by every display bitmap that shows them.
class BitmapData {
 public:
  explicit BitmapData(Raster pixels) : m_raster(std::move(pixels)) { m_raster.version = nextRasterVersion(); }
  int width() const { return m_raster.width; }
  int height() const { return m_raster.height; }
  const Raster& raster() const { return m_raster; }
  // Loads "bitmaps/<name>.png" from the content folders once and keeps it for
  // the process's life. A missing picture gives a visible placeholder and a log line.
  static std::shared_ptr<const BitmapData> named(const std::string& name);
  // Starts decoding "bitmaps/<name>.png" on the decode worker and returns at
  // once; named() then collects it (waiting only if it is not done yet).
  static void preload(const std::string& name);
  static std::shared_ptr<const BitmapData> loadPng(const std::string& path);
  static std::shared_ptr<const BitmapData> placeholder();

 private:
  Raster m_raster;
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

 private:
  std::shared_ptr<const BitmapData> m_data;
};

}  // namespace platform
