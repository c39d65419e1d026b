#pragma once
// Draws with Cairo straight into a Raster's pixels: the canvas is scaled so
// callers draw in local units, and closing it stamps the raster with its
// placement and a new version.
#include <functional>

#include "platform/core/raster.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace platform {

class RasterKey;

class RasterCanvas {
 public:
  // A w x h pixel canvas whose pixel (0,0) lies at local (originX, originY).
  RasterCanvas(Raster& target, int w, int h, double pixelsPerUnit, double originX, double originY);
  ~RasterCanvas();
  RasterCanvas(const RasterCanvas&) = delete;
  RasterCanvas& operator=(const RasterCanvas&) = delete;

  cairo_t* context() const { return m_cr; }

  // Draws through `paint` on such a canvas, unless the shared memo holds the
  // picture made from the same key; either way the raster gets a new version.
  // The key must name everything draw's pixels depend on besides the canvas's
  // size and placement, which are added to it.
  static void paint(Raster& target, int w, int h, double pixelsPerUnit, double originX, double originY,
                    const RasterKey& key, const std::function<void(cairo_t*)>& draw);

 private:
  Raster& m_target;
  cairo_surface_t* m_surface;
  cairo_t* m_cr;
};

}  // namespace platform
