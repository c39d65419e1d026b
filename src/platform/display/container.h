#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/display_object.h"

namespace platform {

// A display object with ordered children; the last child is drawn in front.
class Container : public DisplayObject {
 public:
  ~Container() override;

  // Adds on top; a child already here moves to the top, a child of another
  // parent is taken from it first.
  DisplayObject* addChild(std::shared_ptr<DisplayObject> child);
  DisplayObject* addChildAt(std::shared_ptr<DisplayObject> child, int index);
  // Returns the removed child (nullptr when it was not a child).
  std::shared_ptr<DisplayObject> removeChild(DisplayObject* child);
  std::shared_ptr<DisplayObject> removeChildAt(int index);
  void removeChildren();

  int numChildren() const { return static_cast<int>(m_children.size()); }
  DisplayObject* getChildAt(int index) const;
  std::shared_ptr<DisplayObject> childPtr(const DisplayObject* child) const;
  int getChildIndex(const DisplayObject* child) const;  // -1 when not a child
  // Moves a child to index; the children between shift by one.
  void setChildIndex(DisplayObject* child, int index);
  // Whether obj is this container or lies anywhere below it.
  bool contains(const DisplayObject* obj) const;
  DisplayObject* getChildByName(std::string_view childName) const;
  // Dotted path of child names, e.g. "_animation._in.close_btn".
  DisplayObject* find(std::string_view path) const;
  template <class T>
  T* findAs(std::string_view path) const {
    return dynamic_cast<T*>(find(path));
  }
  const std::vector<std::shared_ptr<DisplayObject>>& children() const { return m_children; }

  Rect localBounds() const override;
  bool hitTestLocal(double lx, double ly) const override;
  bool isContainer() const override { return true; }

 private:
  std::vector<std::shared_ptr<DisplayObject>> m_children;
};

}  // namespace platform
