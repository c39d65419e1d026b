/*
 * Keeps an ordered, owning list of children in step with each child's raw pointer back to its
 * parent, so that a child sits in one list at a time. Insertions of new children go through
 * addChildAt, which detaches the child from its former parent first. Bounds and hit tests are
 * worked out on request by mapping between each child's space and this one.
 */
#include "platform/display/container.h"

#include <algorithm>

namespace platform {

// A child also held elsewhere outlives the container, so its parent pointer is cleared here or it
// would dangle.
Container::~Container() {
  for (auto& c : m_children) c->m_parent = nullptr;
}

DisplayObject* Container::addChild(std::shared_ptr<DisplayObject> child) {
  if (!child) return nullptr;
  int top = numChildren();
  // Detaching shortens the list by one: with three children, re-adding the first inserts at 2, the
  // end of the remaining two.
  if (child->m_parent == this) top -= 1;
  return addChildAt(std::move(child), top);
}

DisplayObject* Container::addChildAt(std::shared_ptr<DisplayObject> child, int index) {
  if (!child || child.get() == this) return nullptr;
  // Refuses an ancestor of this container, which would close a loop of parents that own each
  // other.
  if (child->isContainer() && static_cast<Container*>(child.get())->contains(this)) return nullptr;
  if (child->m_parent) child->m_parent->removeChild(child.get());
  // The index counts positions after the child has left its old place, so the clamp has to follow
  // the removal.
  index = std::clamp(index, 0, numChildren());
  child->m_parent = this;
  m_children.insert(m_children.begin() + index, child);
  return child.get();
}

std::shared_ptr<DisplayObject> Container::removeChild(DisplayObject* child) {
  int i = getChildIndex(child);
  if (i < 0) return nullptr;
  return removeChildAt(i);
}

std::shared_ptr<DisplayObject> Container::removeChildAt(int index) {
  if (index < 0 || index >= numChildren()) return nullptr;
  auto c = m_children[index];
  m_children.erase(m_children.begin() + index);
  c->m_parent = nullptr;
  return c;
}

void Container::removeChildren() {
  auto old = std::move(m_children);
  m_children.clear();
  for (auto& c : old) c->m_parent = nullptr;
}

DisplayObject* Container::getChildAt(int index) const {
  if (index < 0 || index >= numChildren()) return nullptr;
  return m_children[index].get();
}

std::shared_ptr<DisplayObject> Container::childPtr(const DisplayObject* child) const {
  int i = getChildIndex(child);
  return i < 0 ? nullptr : m_children[i];
}

int Container::getChildIndex(const DisplayObject* child) const {
  for (int i = 0; i < numChildren(); ++i)
    if (m_children[i].get() == child) return i;
  return -1;
}

void Container::setChildIndex(DisplayObject* child, int index) {
  int from = getChildIndex(child);
  if (from < 0) return;
  index = std::clamp(index, 0, numChildren() - 1);
  if (from == index) return;
  auto c = m_children[from];
  m_children.erase(m_children.begin() + from);
  // The index is the final position: moving A to 2 in A B C D leaves B C D, then gives B C A D.
  m_children.insert(m_children.begin() + index, c);
}

bool Container::contains(const DisplayObject* obj) const {
  for (const DisplayObject* o = obj; o; o = o->parent())
    if (o == this) return true;
  return false;
}

DisplayObject* Container::getChildByName(std::string_view childName) const {
  for (auto& c : m_children)
    if (c->name == childName) return c.get();
  return nullptr;
}

DisplayObject* Container::find(std::string_view path) const {
  const Container* here = this;
  DisplayObject* found = nullptr;
  while (!path.empty()) {
    if (!here) return nullptr;
    auto dot = path.find('.');
    auto part = path.substr(0, dot);
    found = here->getChildByName(part);
    if (!found) return nullptr;
    if (dot == std::string_view::npos) break;
    // Only a further name needs a container to search, so the last object on the path may be of
    // any kind.
    path.remove_prefix(dot + 1);
    here = found->isContainer() ? static_cast<Container*>(found) : nullptr;
  }
  return found;
}

Rect Container::localBounds() const {
  Rect r;
  for (auto& c : m_children) {
    if (!c->visible || c->isMask()) continue;
    Rect cb = c->localMatrix().mapRect(c->localBounds());
    // The mask may sit elsewhere in the tree, so its bounds go up to the root and back down into
    // this space.
    if (c->mask()) {
      // A mask limits what shows; bounds follow what can be seen.
      Matrix toHere = concatenatedMatrix().inverted() * c->mask()->concatenatedMatrix();
      cb = cb.intersected(toHere.mapRect(c->mask()->localBounds()));
    }
    r = r.united(cb);
  }
  return r;
}

bool Container::hitTestLocal(double lx, double ly) const {
  for (auto& c : m_children) {
    if (!c->visible || c->isMask()) continue;
    Point p = c->localMatrix().inverted().apply({lx, ly});
    if (c->hitTestLocal(p.x, p.y)) return true;
  }
  return false;
}

}  // namespace platform
