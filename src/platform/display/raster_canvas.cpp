#include "platform/display/raster_canvas.h"

#include <cairo.h>

namespace platform {

RasterCanvas::RasterCanvas(Raster& target, int w, int h, double ppu, double originX, double originY)
    : m_target(target) {
  int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, w);
  // assign keeps the buffer's capacity, so a redraw of the same size allocates nothing
  m_target.pixels.assign(static_cast<std::size_t>(stride) * h, 0);
  m_target.width = w;
  m_target.height = h;
  m_target.stride = stride;
  m_target.originX = originX;
  m_target.originY = originY;
  m_target.pixelsPerUnit = ppu;
  m_target.solid = false;
  m_surface = cairo_image_surface_create_for_data(m_target.pixels.data(), CAIRO_FORMAT_ARGB32, w, h, stride);
  m_cr = cairo_create(m_surface);
  cairo_scale(m_cr, ppu, ppu);
  cairo_translate(m_cr, -originX, -originY);
}

RasterCanvas::~RasterCanvas() {
  cairo_destroy(m_cr);
  cairo_surface_flush(m_surface);
  cairo_surface_destroy(m_surface);
  m_target.version = nextRasterVersion();
}

}  // namespace platform
