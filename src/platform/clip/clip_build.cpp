// Building display trees from the symbols read, and readying their pictures ahead.
#include <algorithm>

#include "platform/clip/clip_library.h"
#include "platform/clip/clip_spec.h"
#include "platform/clip/json_fields.h"
#include "platform/core/log.h"
#include "platform/display/bitmap.h"
#include "platform/display/shape.h"

namespace platform {
namespace {

void applyProps(DisplayObject& o, const ChildProps& p) {
  o.x = p.x;
  o.y = p.y;
  o.scaleX = p.scaleX;
  o.scaleY = p.scaleY;
  o.rotation = p.rotation;
  o.alpha = p.alpha;
  // Flags keep what the builder chose unless the file says otherwise.
  o.visible = p.visible.value_or(o.visible);
  o.mouseEnabled = p.mouseEnabled.value_or(o.mouseEnabled);
  o.mouseChildren = p.mouseChildren.value_or(o.mouseChildren);
  o.id = p.id;
  if (p.tint) o.colorTransform = ColorTransform::lightness(*p.tint);
}

// Replays the operations in order on one shape, so a fill or line set earlier applies to the
// figures after it. An unknown operation, or one with too few arguments, matches no branch and is
// skipped; a gradient without an argument uses 90.
void drawShape(Shape& s, const std::vector<ShapeOp>& ops) {
  for (auto& op : ops) {
    const auto& a = op.args;
    if (op.op == "fill") s.beginFill(op.color, op.alpha);
    else if (op.op == "gradient") s.beginGradientFill(op.stops, a.empty() ? 90 : a[0]);
    else if (op.op == "line" && !a.empty()) s.lineStyle(a[0], op.color, op.alpha);
    else if (op.op == "noLine") s.lineStyle(0);
    else if (op.op == "endFill") s.endFill();
    else if (op.op == "close") s.closePath();
    else if (op.op == "rect" && a.size() >= 4) s.drawRect(a[0], a[1], a[2], a[3]);
    else if (op.op == "roundRect" && a.size() >= 5) s.drawRoundRect(a[0], a[1], a[2], a[3], a[4]);
    else if (op.op == "circle" && a.size() >= 3) s.drawCircle(a[0], a[1], a[2]);
    else if (op.op == "ellipse" && a.size() >= 4) s.drawEllipse(a[0], a[1], a[2], a[3]);
    else if (op.op == "move" && a.size() >= 2) s.moveTo(a[0], a[1]);
    else if (op.op == "lineTo" && a.size() >= 2) s.lineTo(a[0], a[1]);
    else if (op.op == "curve" && a.size() >= 4) s.curveTo(a[0], a[1], a[2], a[3]);
    else if (op.op == "poly" && a.size() >= 4) {
      s.moveTo(a[0], a[1]);
      // Reads x, y pairs and drops an odd last value: with 7 numbers it draws to points 2 and 3
      // and ignores the seventh.
      for (size_t i = 2; i + 1 < a.size(); i += 2) s.lineTo(a[i], a[i + 1]);
      s.closePath();
    }
  }
}

}  // namespace

// Builds one child by kind, then gives it the spec's name and properties. Each branch must leave
// obj set, since the shared lines at the end use it unchecked.
std::shared_ptr<DisplayObject> ClipLibrary::buildChild(const ChildSpec& spec, int depth) {
  std::shared_ptr<DisplayObject> obj;
  if (spec.kind == "shape") {
    auto s = std::make_shared<Shape>();
    drawShape(*s, spec.shape);
    obj = s;
  } else if (spec.kind == "bitmap") {
    obj = std::make_shared<Bitmap>(BitmapData::named(spec.bitmap));
  } else if (spec.kind == "clip") {
    std::shared_ptr<MovieClip> clip;
    // A plain build treats every symbol as unbound, so no bound class is created.
    auto cls = m_plainBuild ? m_classes.end() : m_classes.find(spec.symbol);
    clip = cls != m_classes.end() ? cls->second() : std::make_shared<MovieClip>();
    // Only a clip without a bound class is filled here; a bound class has to build its own
    // children, and filling it here too would add them a second time.
    if (depth < kMaxDepth && cls == m_classes.end()) buildInto(*clip, spec.symbol);
    obj = clip;
  } else if (spec.kind == "container") {
    auto c = std::make_shared<Container>();
    buildChildren(*c, spec.children, depth + 1);
    obj = c;
  } else {
    auto k = m_kinds.find(spec.kind);
    if (k != m_kinds.end()) obj = k->second(spec.raw);
    // A registered builder may return null as well as be absent; an empty container stands in
    // either way, so the rest of the tree still builds.
    if (!obj) {
      logWarn("no builder for child kind '" + spec.kind + "' (" + spec.name + ")");
      obj = std::make_shared<Container>();
    }
  }
  obj->name = spec.name;
  applyProps(*obj, spec.props);
  // Width is applied to shapes and bitmaps, but not to clips, containers or kinds with a
  // registered builder.
  if (spec.props.width && spec.kind != "clip" && spec.kind != "container" && m_kinds.find(spec.kind) == m_kinds.end())
    obj->setWidth(*spec.props.width);
  return obj;
}

void ClipLibrary::preloadPictures(const std::string& symbol) const {
  std::vector<std::string> seen;
  auto it = m_symbols.find(symbol);
  if (it == m_symbols.end()) return;
  // The starting symbol counts as seen, so a clip that leads back to it is not walked again.
  seen.push_back(symbol);
  preloadChildren(it->second->children, seen);
}

// Walks the specs depth first, sharing one seen list across the recursion. A symbol used by five
// clips is followed once, and symbols that contain each other cannot loop.
void ClipLibrary::preloadChildren(const std::vector<ChildSpec>& specs, std::vector<std::string>& symbolsSeen) const {
  for (const ChildSpec& spec : specs) {
    if (spec.kind == "bitmap") BitmapData::preload(spec.bitmap);
    preloadChildren(spec.children, symbolsSeen);
    if (spec.kind != "clip" || std::find(symbolsSeen.begin(), symbolsSeen.end(), spec.symbol) != symbolsSeen.end())
      continue;
    symbolsSeen.push_back(spec.symbol);
    if (auto it = m_symbols.find(spec.symbol); it != m_symbols.end()) preloadChildren(it->second->children, symbolsSeen);
  }
}

void ClipLibrary::buildChildren(Container& into, const std::vector<ChildSpec>& specs, int depth) {
  for (auto& spec : specs) into.addChild(buildChild(spec, depth));
  // Masks are set in a second pass because a mask may be listed after the child it covers.
  for (auto& spec : specs) {
    if (spec.mask.empty()) continue;
    auto* target = into.getChildByName(spec.name);
    auto maskObj = into.childPtr(into.getChildByName(spec.mask));
    if (target && maskObj) target->setMask(maskObj);
    else logWarn("mask '" + spec.mask + "' of '" + spec.name + "' is not a sibling");
  }
}

void ClipLibrary::buildInto(MovieClip& clip, const std::string& symbol) {
  auto it = m_symbols.find(symbol);
  if (it == m_symbols.end()) {
    logError("unknown symbol '" + symbol + "'");
    return;
  }
  if (clip.name.empty()) clip.name = symbol;
  buildChildren(clip, it->second->children, 0);
  clip.setTimeline(it->second->timeline);
}

std::shared_ptr<MovieClip> ClipLibrary::instantiatePlain(const std::string& symbol) {
  // The old value is put back afterwards, so a plain build started inside another does not end the
  // outer one's mode.
  bool was = m_plainBuild;
  m_plainBuild = true;
  auto clip = std::make_shared<MovieClip>();
  buildInto(*clip, symbol);
  m_plainBuild = was;
  return clip;
}

std::shared_ptr<MovieClip> ClipLibrary::instantiate(const std::string& symbol) {
  auto cls = m_classes.find(symbol);
  // A bound class is returned as its factory made it, with nothing built into it here.
  if (cls != m_classes.end()) return cls->second();
  auto clip = std::make_shared<MovieClip>();
  buildInto(*clip, symbol);
  return clip;
}

}  // namespace platform
