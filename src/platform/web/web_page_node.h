#pragma once
// What a page view puts on the stage: its rectangle, drawn by the view's
// painter at the renderer's pixel density and cached until the page or the
// size changes, so an unchanged page costs nothing per frame.
typedef struct _cairo cairo_t;

#include <functional>

#include "platform/display/display_object.h"

namespace platform {

class WebPageNode final : public DisplayObject {
 public:
  using Painter = std::function<void(cairo_t* cr, double width, double height)>;

  explicit WebPageNode(Painter painter) : m_painter(std::move(painter)) {}

  void setSize(double width, double height);
  // The page changed: the next frame draws it again.
  void invalidate() { ++m_pageVersion; }

  Rect localBounds() const override { return {0, 0, m_width, m_height}; }
  const Raster* raster(double pixelsPerUnit) override;
  void releasePixels() override;
  void restorePixels() override;
  // How often the page was drawn (benchmarks read it).
  std::uint64_t draws() const { return m_draws; }

 private:
  void paint(double pixelsPerUnit);

  Painter m_painter;
  double m_width = 0;
  double m_height = 0;
  std::uint64_t m_pageVersion = 1;
  std::uint64_t m_drawnVersion = 0;
  double m_drawnScale = 0;
  std::uint64_t m_draws = 0;
  Raster m_raster;
};

}  // namespace platform
