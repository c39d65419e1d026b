/*
 * Draws the page through the painter into a Cairo image surface and copies the pixels into a
 * raster kept between frames. raster() draws again only when the page version or the scale differs
 * from the last draw, and setSize() raises that version. restorePixels() repaints at the last
 * scale after a release and leaves the raster's version as it was.
 */
#include "platform/web/web_page_node.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {
namespace {
constexpr int kMaxSidePixels = 4096;
}

void WebPageNode::setSize(double width, double height) {
  if (width == m_width && height == m_height) return;
  m_width = width;
  m_height = height;
  invalidate();
}

const Raster* WebPageNode::raster(double pixelsPerUnit) {
  if (m_width <= 0 || m_height <= 0) return nullptr;
  // The pixels are not looked at here, so after releasePixels() only restorePixels() or a changed
  // page or scale fills them again.
  if (m_drawnVersion == m_pageVersion && m_drawnScale == pixelsPerUnit) return &m_raster;
  paint(pixelsPerUnit);
  m_raster.version = nextRasterVersion();
  m_drawnVersion = m_pageVersion;
  m_drawnScale = pixelsPerUnit;
  ++m_draws;
  return &m_raster;
}

// Swapping with an empty vector gives up the memory, which clear() would keep as capacity.
void WebPageNode::releasePixels() { std::vector<std::uint8_t>().swap(m_raster.pixels); }

void WebPageNode::restorePixels() {
  if (!m_raster.pixels.empty() || m_drawnScale <= 0 || m_width <= 0 || m_height <= 0) return;
  paint(m_drawnScale);
}

void WebPageNode::paint(double pixelsPerUnit) {
  // Rounded up so that a part of a pixel still gets a column: 100.25 units at scale 2 give 201.
  int w = std::clamp(static_cast<int>(std::ceil(m_width * pixelsPerUnit)), 1, kMaxSidePixels);
  int h = std::clamp(static_cast<int>(std::ceil(m_height * pixelsPerUnit)), 1, kMaxSidePixels);
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(s);
  cairo_scale(cr, pixelsPerUnit, pixelsPerUnit);
  cairo_rectangle(cr, 0, 0, m_width, m_height);
  cairo_clip(cr);
  m_painter(cr, m_width, m_height);
  cairo_destroy(cr);
  // Cairo requires a flush before the surface's memory is read directly.
  cairo_surface_flush(s);
  m_raster.width = w;
  m_raster.height = h;
  m_raster.stride = cairo_image_surface_get_stride(s);
  m_raster.pixels.resize(static_cast<std::size_t>(m_raster.stride) * h);
  std::memcpy(m_raster.pixels.data(), cairo_image_surface_get_data(s), m_raster.pixels.size());
  m_raster.originX = 0;
  m_raster.originY = 0;
  m_raster.pixelsPerUnit = pixelsPerUnit;
  cairo_surface_destroy(s);
}

}  // namespace platform
