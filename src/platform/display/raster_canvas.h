#pragma once
// Draws with Cairo straight into a Raster's pixels: the canvas is scaled so
// callers draw in local units, and closing it stamps the raster with its
// placement and a new version.
#include "platform/core/raster.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace platform {

class RasterCanvas {
 public:
  // A w x h pixel canvas whose pixel (0,0) lies at local (originX, originY).
  RasterCanvas(Raster& target, int w, int h, double pixelsPerUnit, double originX, double originY);
  ~RasterCanvas();
  RasterCanvas(const RasterCanvas&) = delete;
  RasterCanvas& operator=(const RasterCanvas&) = delete;

  cairo_t* context() const { return m_cr; }

 private:
  Raster& m_target;
  cairo_surface_t* m_surface;
  cairo_t* m_cr;
};

}  // namespace platform
