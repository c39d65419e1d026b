#include "platform/render/damage.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {
constexpr int kPad = 2;             // SDL truncates float rectangles; turned pictures round outwards
constexpr int kNear = 8;            // rectangles this close are drawn as one
constexpr std::size_t kMaxRegions = 8;
constexpr double kJoinedShare = 1.25;  // a union this much larger than its parts is still one pass
constexpr double kWholeShare = 0.6;  // past this share of the output one full pass is cheaper
constexpr std::size_t kMaxChanges = 64;  // joining grows with the cube of the count: past this, one full pass

PixelRect outputRect(const DrawList& l) { return {0, 0, l.outputWidth, l.outputHeight}; }

// Two rectangles close enough that one pass over their union costs less than two.
bool worthJoining(const PixelRect& a, const PixelRect& b) {
  bool near = a.x0 - kNear < b.x1 && b.x0 - kNear < a.x1 && a.y0 - kNear < b.y1 && b.y0 - kNear < a.y1;
  return near && static_cast<double>(a.unite(b).area()) <= kJoinedShare * static_cast<double>(a.area() + b.area());
}

// Joins rectangles that overlap or nearly touch until none do; overlapping ones
// that stay apart are both drawn whole, which draws their overlap twice alike.
bool mergeNear(std::vector<PixelRect>& rs) {
  bool any = false;
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t i = 0; i < rs.size() && !merged; ++i)
      for (std::size_t j = i + 1; j < rs.size(); ++j)
        if (worthJoining(rs[i], rs[j])) {
          rs[i] = rs[i].unite(rs[j]);
          rs.erase(rs.begin() + static_cast<std::ptrdiff_t>(j));
          merged = any = true;
          break;
        }
  }
  return any;
}

// Joins the pair whose union adds least until few are left.
bool reduce(std::vector<PixelRect>& rs) {
  bool any = false;
  while (rs.size() > kMaxRegions) {
    std::size_t bi = 0, bj = 1;
    long long best = -1;
    for (std::size_t i = 0; i < rs.size(); ++i)
      for (std::size_t j = i + 1; j < rs.size(); ++j) {
        long long extra = rs[i].unite(rs[j]).area() - rs[i].area() - rs[j].area();
        if (best < 0 || extra < best) best = extra, bi = i, bj = j;
      }
    rs[bi] = rs[bi].unite(rs[bj]);
    rs.erase(rs.begin() + static_cast<std::ptrdiff_t>(bj));
    any = true;
  }
  return any;
}

// A resampled picture a rectangle cuts is taken into that rectangle whole.
bool takeInResampled(std::vector<PixelRect>& rs, const DrawList& after, const PixelRect& out) {
  bool any = false;
  for (const DrawCommand& d : after.commands) {
    if (!d.resampled) continue;
    PixelRect b = commandBounds(d).intersect(out);
    if (b.empty()) continue;
    for (PixelRect& r : rs)
      if (r.intersects(b) && !r.contains(b)) {
        r = r.unite(b);
        any = true;
      }
  }
  return any;
}

void add(std::vector<PixelRect>& rs, const DrawCommand& d, const PixelRect& out) {
  PixelRect b = commandBounds(d).intersect(out);
  if (!b.empty()) rs.push_back(b);
}
}  // namespace

PixelRect PixelRect::unite(const PixelRect& o) const {
  if (empty()) return o;
  if (o.empty()) return *this;
  return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

PixelRect PixelRect::intersect(const PixelRect& o) const {
  PixelRect r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  return r.empty() ? PixelRect{} : r;
}

PixelRect commandBounds(const DrawCommand& d) {
  double left = d.x, top = d.y, right = d.x + d.w, bottom = d.y + d.h;
  if (d.angle != 0) {
    double rad = d.angle * M_PI / 180;
    double halfW = (std::fabs(d.w * std::cos(rad)) + std::fabs(d.h * std::sin(rad))) / 2;
    double halfH = (std::fabs(d.w * std::sin(rad)) + std::fabs(d.h * std::cos(rad))) / 2;
    double cx = d.x + d.w / 2.0, cy = d.y + d.h / 2.0;
    left = cx - halfW, right = cx + halfW, top = cy - halfH, bottom = cy + halfH;
  }
  PixelRect r{static_cast<int>(std::floor(left)) - kPad, static_cast<int>(std::floor(top)) - kPad,
              static_cast<int>(std::ceil(right)) + kPad, static_cast<int>(std::ceil(bottom)) + kPad};
  if (d.clip.active) r = r.intersect({d.clip.x, d.clip.y, d.clip.x + d.clip.w, d.clip.y + d.clip.h});
  return r;
}

std::vector<PixelRect> damagedRegions(const DrawList& before, const DrawList& after, const std::vector<PixelRect>& redraw) {
  PixelRect out = outputRect(after);
  if (before.background != after.background || before.outputWidth != after.outputWidth ||
      before.outputHeight != after.outputHeight)
    return {out};
  const auto& a = before.commands;
  const auto& b = after.commands;
  std::size_t shorter = std::min(a.size(), b.size());
  std::size_t head = 0;
  while (head < shorter && a[head] == b[head]) ++head;
  std::size_t tail = 0;
  while (tail < shorter - head && a[a.size() - 1 - tail] == b[b.size() - 1 - tail]) ++tail;
  std::vector<PixelRect> rs;
  std::size_t oldEnd = a.size() - tail, newEnd = b.size() - tail;
  if (oldEnd - head == newEnd - head) {
    // The same commands in the same places: only the pairs that differ drew anything new.
    for (std::size_t i = head; i < oldEnd; ++i)
      if (!(a[i] == b[i])) {
        add(rs, a[i], out);
        add(rs, b[i], out);
      }
  } else {
    for (std::size_t i = head; i < oldEnd; ++i) add(rs, a[i], out);
    for (std::size_t i = head; i < newEnd; ++i) add(rs, b[i], out);
  }
  for (const PixelRect& r : redraw)
    if (PixelRect cut = r.intersect(out); !cut.empty()) rs.push_back(cut);
  if (rs.empty()) return rs;
  if (rs.size() > kMaxChanges) return {out};
  for (bool changed = true; changed;) {
    changed = mergeNear(rs);
    changed |= reduce(rs);
    changed |= takeInResampled(rs, after, out);
  }
  long long area = 0;
  for (const PixelRect& r : rs) area += r.area();
  if (static_cast<double>(area) > kWholeShare * static_cast<double>(out.area())) return {out};
  return rs;
}

}  // namespace platform
