#pragma once
// The base of everything on screen. Objects are always held by shared_ptr
// (create them with std::make_shared); a parent owns its children.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/core/prop.h"
#include "platform/core/raster.h"
#include "platform/display/color_transform.h"
#include "platform/display/event.h"
#include "platform/display/geometry.h"

namespace platform {

class Container;
class MovieClip;
class Stage;

class DisplayObject : public Tweenable, public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
 public:
  DisplayObject();
  ~DisplayObject() override;
  DisplayObject(const DisplayObject&) = delete;
  DisplayObject& operator=(const DisplayObject&) = delete;

  std::string name;
  // Free for the game: screens tag tappable clips with a number.
  int id = 0;

  double x = 0;
  double y = 0;
  double scaleX = 1;  // negative mirrors
  double scaleY = 1;
  double rotation = 0;  // degrees
  double alpha = 1;
  bool visible = true;
  bool mouseEnabled = true;
  bool mouseChildren = true;
  // Its own picture's texture, once made, stays while the object lives, however long it goes unseen
  // (a cover shown at every scene change): it is never rasterised and uploaded again.
  bool keepTexture = false;
  ColorTransform colorTransform;

  Container* parent() const { return m_parent; }
  // The stage this object is on, or nullptr when it is not on the display.
  Stage* stage() const;
  bool onStage() const { return stage() != nullptr; }
  // The topmost ancestor (this object when it has no parent).
  DisplayObject* root();

  // Any display object can mask another: only the parts of this object that
  // lie inside the mask are drawn and hit. A mask is never drawn itself.
  void setMask(std::shared_ptr<DisplayObject> mask);
  const std::shared_ptr<DisplayObject>& mask() const { return m_mask; }
  bool isMask() const { return m_maskUsers > 0; }

  // Size in the parent's coordinates; setting it scales the object.
  double width() const;
  double height() const;
  void setWidth(double w);
  void setHeight(double h);

  // Bounds of the content in this object's own coordinates (visible parts).
  virtual Rect localBounds() const { return {}; }
  // Bounds in the coordinate space of `space` (nullptr: the stage/root).
  Rect getBounds(const DisplayObject* space) const;
  // Whether a point in local coordinates lies on this object's own content.
  virtual bool hitTestLocal(double lx, double ly) const { return localBounds().contains(lx, ly); }
  // The object's picture for the renderer, cached; nullptr when it draws nothing itself.
  virtual const Raster* raster(double /*pixelsPerUnit*/) { return nullptr; }
  // The renderer holds the raster's pixels in a texture now: an object that
  // can make the same pixels again gives its copy back (with a software
  // renderer the texture is itself CPU memory, so keeping both doubles it).
  virtual void releasePixels() {}
  // Makes released pixels again, the same picture under the same version,
  // for a texture that must be uploaded again (swept, mirrored, a silhouette).
  virtual void restorePixels() {}
  // Starts making released pixels again off the main thread where the object can (a picture read from
  // a file), for restorePixels to collect; whether it started now.
  virtual bool preloadPixels() { return false; }
  // Whether its pixels are still being decoded off the main thread: restorePixels would wait for them.
  virtual bool decodingPixels() const { return false; }

  Matrix localMatrix() const { return Matrix::fromTransform(x, y, scaleX, scaleY, rotation); }
  // From local coordinates to the root's coordinates (the stage when on it).
  Matrix concatenatedMatrix() const;
  Point localToGlobal(Point p) const { return concatenatedMatrix().apply(p); }
  Point globalToLocal(Point p) const { return concatenatedMatrix().inverted().apply(p); }

  // Removes this object from its parent, if any.
  void removeFromParent();

  // Dispatches e with this object as target; a bubbling event then visits
  // every ancestor. The path is fixed when dispatch starts.
  void dispatchEvent(Event& e);

  // Methods callable by name from drawn content (frame cues). A call walks up
  // from this object to the first one that offers the name.
  void offerMethod(const std::string& methodName, std::function<void()> fn);
  void withdrawMethod(const std::string& methodName);
  bool offersMethod(const std::string& methodName) const { return m_methods.count(methodName) > 0; }
  // True when some object on the way up ran the method.
  bool callMethod(const std::string& methodName);

  double getProp(Prop p) const override;
  void setProp(Prop p, double v) override;

  virtual bool isContainer() const { return false; }
  // The clip this object is, if it is one (the tick asks every node; a cast costs more).
  virtual MovieClip* asMovieClip() { return nullptr; }

 protected:
  // Subclasses call this when their picture changes.
  void invalidateContent() { m_contentVersion = nextRasterVersion(); }
  std::uint64_t contentVersion() const { return m_contentVersion; }

 private:
  friend class Container;
  Container* m_parent = nullptr;
  std::shared_ptr<DisplayObject> m_mask;
  int m_maskUsers = 0;
  std::unordered_map<std::string, std::function<void()>> m_methods;
  std::uint64_t m_contentVersion = 0;
};

}  // namespace platform
