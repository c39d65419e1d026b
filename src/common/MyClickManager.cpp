/*
 * Keeps the list of registrations, at most one per object, and finds them by object address.
 * Lookups go through find(), which first drops entries whose object is gone.
 */
#include "common/MyClickManager.h"

#include <algorithm>

#include "platform/display/container.h"

MyClickManager::MyClickManager(double commonDownMeido_) : commonDownMeido(commonDownMeido_) {}

MyClickManager::~MyClickManager() {
  for (auto& c : myClickArr) c->detach();
}

void MyClickManager::prune() {
  std::erase_if(myClickArr, [](const std::shared_ptr<MyClick>& c) { return c->expired(); });
}

MyClick* MyClickManager::find(const platform::DisplayObject* obj) {
  prune();
  if (!obj) return nullptr;
  for (auto& c : myClickArr)
    if (c->obj() == obj) return c.get();
  return nullptr;
}

std::size_t MyClickManager::size() {
  prune();
  return myClickArr.size();
}

MyClick* MyClickManager::addEventListener(platform::DisplayObject* obj, MyClick::Handler handler) {
  if (!obj || find(obj)) return nullptr;
  // The press tint is copied from commonDownMeido here; changing that field later affects only
  // later registrations.
  auto click = std::make_shared<MyClick>(*obj, std::move(handler), commonDownMeido);
  click->attach();
  myClickArr.push_back(click);
  return click.get();
}

void MyClickManager::removeEventListener(platform::DisplayObject* obj) {
  MyClick* c = find(obj);
  if (!c) return;
  // Detach while c is still valid: erasing the list entry may destroy it.
  c->detach();
  std::erase_if(myClickArr, [c](const std::shared_ptr<MyClick>& x) { return x.get() == c; });
}

void MyClickManager::removeEventListenerAll(platform::DisplayObject* scene) {
  prune();
  if (!scene) return;
  // Climbs from the object itself to the root, so the scene's own registration matches too, while
  // an object already taken out of the tree below the scene does not.
  auto under = [scene](const platform::DisplayObject* o) {
    for (; o; o = o->parent())
      if (o == scene) return true;
    return false;
  };
  std::vector<std::shared_ptr<MyClick>> keep;
  for (auto& c : myClickArr) {
    if (under(c->obj())) c->detach();
    else keep.push_back(c);
  }
  myClickArr = std::move(keep);
}

void MyClickManager::setDownMeido(platform::DisplayObject* obj, double v) {
  if (MyClick* c = find(obj)) c->meido = v;
}

void MyClickManager::setDefaultMeido(platform::DisplayObject* obj, double v) {
  if (MyClick* c = find(obj)) c->setDefaultMeido(v);
}
