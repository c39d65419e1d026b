/*
 * Wraps a Raster's own pixel buffer in a Cairo context and puts the shared memo in front of the
 * drawing. Painting places the target first, because recall compares its width, height and stride,
 * then unpacks a stored picture or draws a fresh one and offers it to the memo. The canvas's
 * lifetime brackets the drawing: its destructor flushes Cairo and stamps the version.
 */
#include "platform/display/raster_canvas.h"

#include <cairo.h>

#include "platform/core/pixel_buffers.h"
#include "platform/display/raster_memo.h"

namespace platform {
namespace {

void place(Raster& target, int w, int h, double ppu, double originX, double originY) {
  target.width = w;
  target.height = h;
  target.stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, w);
  target.originX = originX;
  target.originY = originY;
  target.pixelsPerUnit = ppu;
  target.solid = false;
}

}  // namespace

RasterCanvas::RasterCanvas(Raster& target, int w, int h, double ppu, double originX, double originY)
    : m_target(target) {
  place(m_target, w, h, ppu, originX, originY);
  std::size_t bytes = static_cast<std::size_t>(m_target.stride) * h;
  PixelBuffers::reserve(m_target.pixels, bytes);
  m_target.pixels.assign(bytes, 0);
  m_surface = cairo_image_surface_create_for_data(m_target.pixels.data(), CAIRO_FORMAT_ARGB32, w, h,
                                                  m_target.stride);
  m_cr = cairo_create(m_surface);
  // Scaling before translating keeps the origin in local units: with ppu 2 and originX 10, local x
  // 12 lands on pixel (12 - 10) * 2 = 4.
  cairo_scale(m_cr, ppu, ppu);
  cairo_translate(m_cr, -originX, -originY);
}

RasterCanvas::~RasterCanvas() {
  cairo_destroy(m_cr);
  cairo_surface_flush(m_surface);
  cairo_surface_destroy(m_surface);
  m_target.version = nextRasterVersion();
}

void RasterCanvas::paint(Raster& target, int w, int h, double ppu, double originX, double originY,
                         const RasterKey& key, const std::function<void(cairo_t*)>& draw) {
  RasterMemo& memo = RasterMemo::shared();
  RasterKey placed = key;
  placed.add(w).add(h).add(ppu).add(originX).add(originY);
  place(target, w, h, ppu, originX, originY);
  if (memo.recall(placed, target)) {
    target.version = nextRasterVersion();
    return;
  }
  {
    // The inner block closes the canvas, and so flushes it, before keep reads the pixels.
    RasterCanvas canvas(target, w, h, ppu, originX, originY);
    draw(canvas.context());
  }
  memo.keep(placed, target);
}

}  // namespace platform
