#pragma once
// Vector drawing: a list of filled and stroked paths, rasterised with Cairo
// when the renderer asks for it and cached until the drawing changes.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/display/display_object.h"

typedef struct _cairo cairo_t;

namespace platform {

struct GradientStop {
  double offset;   // 0..1
  std::uint32_t color;  // 0xRRGGBB
  double alpha;
};

class Shape : public DisplayObject {
 public:
  Shape();
  ~Shape() override;

  void clear();
  void beginFill(std::uint32_t rgb, double alpha = 1);
  // A vertical (angle 90) or horizontal (angle 0) linear gradient across the next shapes' box.
  void beginGradientFill(std::vector<GradientStop> stops, double angleDeg = 90);
  void endFill();
  // thickness 0 or below turns the outline off.
  void lineStyle(double thickness, std::uint32_t rgb = 0, double alpha = 1);

  void drawRect(double x, double y, double w, double h);
  void drawRoundRect(double x, double y, double w, double h, double radius);
  void drawCircle(double cx, double cy, double r);
  void drawEllipse(double x, double y, double w, double h);
  void moveTo(double x, double y);
  void lineTo(double x, double y);
  void curveTo(double cx, double cy, double x, double y);  // quadratic
  void closePath();

  // Off: one-colour boxes are rasterised like any other path (the reference
  // their fills are compared against). On by default.
  static void setPlainBoxFills(bool on);

  Rect localBounds() const override;
  bool hitTestLocal(double lx, double ly) const override;
  const Raster* raster(double pixelsPerUnit) override;
  void releasePixels() override;
  void restorePixels() override;

 private:
  enum class Op { Move, Line, Curve, Close, Rect, RoundRect, Ellipse };
  struct Cmd {
    Op op;
    double a = 0, b = 0, c = 0, d = 0, e = 0;
  };
  struct Style {
    bool fill = false;
    std::uint32_t fillRgb = 0;
    double fillAlpha = 1;
    std::vector<GradientStop> gradient;
    double gradientAngle = 90;
    double line = 0;
    std::uint32_t lineRgb = 0;
    double lineAlpha = 1;
  };
  struct Path {
    Style style;
    std::vector<Cmd> cmds;
    Rect box;  // geometry without stroke
    bool hasBox = false;
  };
  Path& current();
  void addCmd(Cmd c, Rect box);
  void changed();
  bool isPlainBox() const;
  void describeBox();
  void draw(double pixelsPerUnit);
  void drawPaths(cairo_t* cr) const;

  Style m_style;
  std::vector<Path> m_paths;
  bool m_openPath = false;
  Raster m_raster;
  double m_rasterScale = 0;
  std::uint64_t m_rasterFor = 0;
};

}  // namespace platform
