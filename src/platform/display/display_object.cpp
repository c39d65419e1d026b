/*
 * Implements what display objects share: placement, masks, event dispatch, methods called by name
 * and numeric properties. Most of it works by walking the parent pointers: matrices multiply up to
 * the root, a bubbling event visits the ancestors, and a named call stops at the first object that
 * offers the method. Dispatching and calling run foreign code that may change the tree, so both
 * hold references to the objects involved.
 */
#include "platform/display/display_object.h"

#include <cmath>
#include <vector>

#include "platform/core/log.h"
#include "platform/display/container.h"
#include "platform/display/stage.h"

namespace platform {

DisplayObject::DisplayObject() : m_contentVersion(nextRasterVersion()) {}

// The mask may outlive this object, so its user count has to drop here or it would go on counting
// as a mask and stay undrawn.
DisplayObject::~DisplayObject() {
  if (m_mask) m_mask->m_maskUsers--;
}

DisplayObject* DisplayObject::root() {
  DisplayObject* o = this;
  while (o->m_parent) o = o->m_parent;
  return o;
}

Stage* DisplayObject::stage() const {
  const DisplayObject* o = this;
  while (o->m_parent) o = o->m_parent;
  return dynamic_cast<Stage*>(const_cast<DisplayObject*>(o));
}

// Counting users lets one mask serve several objects: it becomes drawable again when the last one
// lets go. Setting the same mask again leaves the count as it was.
void DisplayObject::setMask(std::shared_ptr<DisplayObject> mask) {
  if (m_mask) m_mask->m_maskUsers--;
  m_mask = std::move(mask);
  if (m_mask) m_mask->m_maskUsers++;
}

double DisplayObject::width() const { return localMatrix().mapRect(localBounds()).width; }
double DisplayObject::height() const { return localMatrix().mapRect(localBounds()).height; }

// Scales from the unscaled content width and keeps the mirroring: content 50 wide at scaleX -2,
// set to 200, gets scaleX -4. Empty content has nothing to scale, so the call does nothing.
void DisplayObject::setWidth(double w) {
  double base = localBounds().width;
  if (base <= 0) return;
  scaleX = (scaleX < 0 ? -1 : 1) * w / base;
}

void DisplayObject::setHeight(double h) {
  double base = localBounds().height;
  if (base <= 0) return;
  scaleY = (scaleY < 0 ? -1 : 1) * h / base;
}

Matrix DisplayObject::concatenatedMatrix() const {
  Matrix m = localMatrix();
  // Each ancestor multiplies on the left because its transform applies after the child's. The
  // root's own matrix is included.
  for (const DisplayObject* p = m_parent; p; p = p->m_parent) m = p->localMatrix() * m;
  return m;
}

Rect DisplayObject::getBounds(const DisplayObject* space) const {
  Matrix toRoot = concatenatedMatrix();
  // Both matrices are combined before the rect is mapped once; boxing it at the root and again in
  // the target space could enlarge it under rotation.
  Matrix m = space ? space->concatenatedMatrix().inverted() * toRoot : toRoot;
  return m.mapRect(localBounds());
}

// If the parent held the last reference, this object is destroyed before the call returns.
void DisplayObject::removeFromParent() {
  if (m_parent) m_parent->removeChild(this);
}

void DisplayObject::dispatchEvent(Event& e) {
  std::vector<std::shared_ptr<DisplayObject>> path;
  // The strong references keep each node alive while listeners detach objects. shared_from_this
  // throws unless the object is already held by a shared_ptr.
  path.push_back(shared_from_this());
  if (e.bubbles)
    for (DisplayObject* p = m_parent; p; p = p->m_parent) path.push_back(p->shared_from_this());
  e.target = this;
  for (auto& node : path) {
    e.currentTarget = node.get();
    node->invokeListeners(e);
  }
}

void DisplayObject::offerMethod(const std::string& methodName, std::function<void()> fn) {
  m_methods[methodName] = std::move(fn);
}

void DisplayObject::withdrawMethod(const std::string& methodName) { m_methods.erase(methodName); }

bool DisplayObject::callMethod(const std::string& methodName) {
  for (DisplayObject* o = this; o; o = o->m_parent) {
    auto it = o->m_methods.find(methodName);
    if (it != o->m_methods.end()) {
      // The method may drop the last reference to the object offering it, so that object is held
      // until the call ends.
      auto keep = o->weak_from_this().lock();
      auto fn = it->second;  // the method may withdraw itself
      fn();
      return true;
    }
  }
  logWarn("no method '" + methodName + "' above '" + name + "'");
  return false;
}

double DisplayObject::getProp(Prop p) const {
  switch (p) {
    case Prop::X: return x;
    case Prop::Y: return y;
    case Prop::ScaleX: return scaleX;
    case Prop::ScaleY: return scaleY;
    case Prop::Alpha: return alpha;
    case Prop::Width: return width();
    case Prop::Height: return height();
    case Prop::Rotation: return rotation;
    case Prop::RedMultiplier: return colorTransform.redMultiplier;
    case Prop::GreenMultiplier: return colorTransform.greenMultiplier;
    case Prop::BlueMultiplier: return colorTransform.blueMultiplier;
    case Prop::AlphaMultiplier: return colorTransform.alphaMultiplier;
    case Prop::RedOffset: return colorTransform.redOffset;
    case Prop::GreenOffset: return colorTransform.greenOffset;
    case Prop::BlueOffset: return colorTransform.blueOffset;
    case Prop::AlphaOffset: return colorTransform.alphaOffset;
  }
  return 0;
}

void DisplayObject::setProp(Prop p, double v) {
  switch (p) {
    case Prop::X: x = v; break;
    case Prop::Y: y = v; break;
    case Prop::ScaleX: scaleX = v; break;
    case Prop::ScaleY: scaleY = v; break;
    case Prop::Alpha: alpha = v; break;
    // Width and height have no field of their own; they are turned into a scale, so a tween of
    // either changes scaleX or scaleY.
    case Prop::Width: setWidth(v); break;
    case Prop::Height: setHeight(v); break;
    case Prop::Rotation: rotation = v; break;
    case Prop::RedMultiplier: colorTransform.redMultiplier = v; break;
    case Prop::GreenMultiplier: colorTransform.greenMultiplier = v; break;
    case Prop::BlueMultiplier: colorTransform.blueMultiplier = v; break;
    case Prop::AlphaMultiplier: colorTransform.alphaMultiplier = v; break;
    case Prop::RedOffset: colorTransform.redOffset = v; break;
    case Prop::GreenOffset: colorTransform.greenOffset = v; break;
    case Prop::BlueOffset: colorTransform.blueOffset = v; break;
    case Prop::AlphaOffset: colorTransform.alphaOffset = v; break;
  }
}

}  // namespace platform
