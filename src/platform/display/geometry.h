/*
 * Provides the plain value types that placement, bounds and hit tests are computed with. A Matrix
 * built from an object's position, scale and rotation is multiplied with those of its ancestors,
 * maps points and rects, and is inverted to go back. Rects with no area count as nothing
 * throughout.
 */
#pragma once
#include <algorithm>
#include <cmath>

namespace platform {

struct Point {
  double x = 0;
  double y = 0;
};

struct Rect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;

  bool empty() const { return width <= 0 || height <= 0; }
  double right() const { return x + width; }
  double bottom() const { return y + height; }
  // The right and bottom edges are outside, so a point on the border of two adjoining rects
  // belongs to one of them.
  bool contains(double px, double py) const { return px >= x && px < x + width && py >= y && py < y + height; }
  // Union that treats an empty rect as "nothing".
  Rect united(const Rect& o) const {
    // Without this, a default rect would stretch every union to the origin.
    if (empty()) return o;
    if (o.empty()) return *this;
    double l = std::min(x, o.x), t = std::min(y, o.y);
    double r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
    return {l, t, r - l, b - t};
  }
  Rect intersected(const Rect& o) const {
    double l = std::max(x, o.x), t = std::max(y, o.y);
    double r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
    // Rects that only touch share no area and give the empty rect.
    if (r <= l || b <= t) return {};
    return {l, t, r - l, b - t};
  }
};

// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Matrix fromTransform(double x, double y, double scaleX, double scaleY, double rotationDeg) {
    Matrix m;
    // Skipping the trigonometry keeps b and c at exactly 0 for unrotated objects. Otherwise scale
    // applies first, then rotation: at 90 degrees with scaleX 2, (1, 0) goes to (0, 2).
    if (rotationDeg == 0) {
      m.a = scaleX;
      m.d = scaleY;
    } else {
      double r = rotationDeg * M_PI / 180.0;
      double cs = std::cos(r), sn = std::sin(r);
      m.a = cs * scaleX;
      m.b = sn * scaleX;
      m.c = -sn * scaleY;
      m.d = cs * scaleY;
    }
    m.tx = x;
    m.ty = y;
    return m;
  }
  // (this * o): apply o first, then this.
  Matrix operator*(const Matrix& o) const {
    Matrix m;
    m.a = a * o.a + c * o.b;
    m.b = b * o.a + d * o.b;
    m.c = a * o.c + c * o.d;
    m.d = b * o.c + d * o.d;
    m.tx = a * o.tx + c * o.ty + tx;
    m.ty = b * o.tx + d * o.ty + ty;
    return m;
  }
  Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  double determinant() const { return a * d - b * c; }
  Matrix inverted() const {
    double det = determinant();
    // A zero scale cannot be undone; the all-zero matrix avoids the division and sends every point
    // to the origin.
    if (det == 0) return Matrix{0, 0, 0, 0, 0, 0};
    Matrix m;
    m.a = d / det;
    m.b = -b / det;
    m.c = -c / det;
    m.d = a / det;
    // Uses the inverted a to d set just above. Scale 2 with tx 10 inverts to 0.5 and -5, so 30
    // goes back to 10.
    m.tx = -(m.a * tx + m.c * ty);
    m.ty = -(m.b * tx + m.d * ty);
    return m;
  }
  // Axis-aligned bounds of a transformed rect.
  Rect mapRect(const Rect& r) const {
    if (r.empty()) return {};
    // Rotation or mirroring can make any corner the outermost: a 10 by 20 rect at the origin
    // turned 90 degrees spans x -20 to 0 and y 0 to 10.
    Point p[4] = {apply({r.x, r.y}), apply({r.right(), r.y}), apply({r.x, r.bottom()}),
                  apply({r.right(), r.bottom()})};
    double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
    for (auto& q : p) {
      l = std::min(l, q.x);
      t = std::min(t, q.y);
      rr = std::max(rr, q.x);
      bb = std::max(bb, q.y);
    }
    return {l, t, rr - l, bb - t};
  }
};

}  // namespace platform
