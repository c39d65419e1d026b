#pragma once
// The one way a clip becomes tappable. The first registration of an object
// wins; the handler runs on release over the object and receives "MY_CLICK",
// which bubbles, so a registered container also hears its registered
// children's taps (and then its own release: twice per tap on a child).
#include <memory>
#include <vector>

#include "common/MyClick.h"

class MyClickManager {
 public:
  explicit MyClickManager(double commonDownMeido = 0);
  ~MyClickManager();
  MyClickManager(const MyClickManager&) = delete;
  MyClickManager& operator=(const MyClickManager&) = delete;

  // The new registration; nullptr when obj is null or already registered.
  MyClick* addEventListener(platform::DisplayObject* obj, MyClick::Handler handler);
  void removeEventListener(platform::DisplayObject* obj);
  // Every registration of `scene` or of an object below it in the display
  // tree as it stands now.
  void removeEventListenerAll(platform::DisplayObject* scene);
  // Applied at the next press.
  void setDownMeido(platform::DisplayObject* obj, double v);
  // Applied at once.
  void setDefaultMeido(platform::DisplayObject* obj, double v);

  // nullptr when obj has no registration.
  MyClick* find(const platform::DisplayObject* obj);
  std::size_t size();

  double commonDownMeido;

  // Expires with the manager, for holders that may outlive it.
  std::weak_ptr<const void> lifeToken() const { return m_life; }

 private:
  // Registrations of destroyed objects are dropped before every lookup, so a
  // new object at a recycled address is never mistaken for an old one.
  void prune();

  std::vector<std::shared_ptr<MyClick>> myClickArr;
  std::shared_ptr<const int> m_life = std::make_shared<const int>(0);
};
