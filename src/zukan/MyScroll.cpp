/*
 * Scrolls a container by dragging or by a bar. Pointer events feed m_motion, and play_loop
 * advances it, writes the new y to the container, hides children outside the mask and moves the
 * thumb to match. The bar works the other way: the thumb's place sets the depth through
 * OrderDepth. Display objects are held weakly, so they may go before the scroller does.
 */
#include "zukan/MyScroll.h"

#include <algorithm>

using platform::DisplayObject;

namespace {
template <class T>
std::weak_ptr<T> weakOf(T* o) {
  if (!o) return {};
  return std::dynamic_pointer_cast<T>(o->shared_from_this());
}
}  // namespace

MyScroll::MyScroll(platform::Container& container, DisplayObject* track, DisplayObject* thumb,
                   DisplayObject* eventArea)
    : m_container(weakOf(&container)), m_track(weakOf(track)), m_thumb(weakOf(thumb)), m_eventArea(weakOf(eventArea)) {
  follow(container, platform::events::MouseDown, [this](platform::Event& e) { m_motion.press(e.stageY); });
  follow(container, platform::events::MouseMove, [this](platform::Event& e) {
    auto c = m_container.lock();
    if (!c) return;
    // The container's own y is taken first, so a position set from elsewhere is not overwritten by
    // a stale one.
    m_motion.y = c->y;
    m_motion.move(e.stageY);
    c->y = m_motion.y;
  });
  follow(container, platform::events::MouseUp, [this](platform::Event&) { m_motion.release(); });
  follow(container, platform::events::RollOut, [this](platform::Event&) { m_motion.release(); });
  // The bar is optional; with any of its three parts absent, dragging still works.
  if (track && thumb && eventArea) {
    track->mouseEnabled = false;
    thumb->mouseEnabled = false;
    follow(*eventArea, platform::events::MouseMove, [this](platform::Event& e) { _barMove(e.stageY); });
  }
  checkMySize();
}

MyScroll::~MyScroll() { _remove(); }

// Keeps each listener's id with its object, because the callbacks capture this and _remove must
// detach them before the scroller is gone.
void MyScroll::follow(DisplayObject& on, const char* type, platform::Listener fn) {
  m_listeners.push_back({weakOf(&on), on.addEventListener(type, std::move(fn))});
}

// Measures in the parent's space, so it does nothing for a container not yet placed; call it again
// after placing it or changing its content or mask.
void MyScroll::checkMySize() {
  auto c = m_container.lock();
  if (!c || !c->parent()) return;
  const auto b = c->getBounds(c->parent());
  double maskHeight = 0;
  if (const auto& m = c->mask()) {
    const auto v = m->getBounds(c->parent());
    VIEW_AREA_MIN_Y = v.y;
    VIEW_AREA_MAX_Y = v.y + v.height;
    maskHeight = v.height;
    m_hasView = true;
  }
  m_motion.setLimits(c->y, b.y, b.height, maskHeight);
  m_motion.y = c->y;
}

void MyScroll::play_loop() {
  auto c = m_container.lock();
  if (!m_running || !c) return;
  m_motion.y = c->y;
  m_motion.tick();
  c->y = m_motion.y;
  _visibleCheck();
  if (m_motion.DISTANCE != 0) synchroDepth(m_motion.depth());
}

void MyScroll::_visibleCheck() {
  auto c = m_container.lock();
  // Skips the walk over the children while the container has not moved since the last check.
  if (!c || !m_hasView || (TargetMementoY && *TargetMementoY == c->y)) return;
  TargetMementoY = c->y;
  if (static_cast<int>(m_children.size()) != c->numChildren()) {
    m_children.clear();
    for (int i = 0; i < c->numChildren(); ++i) m_children.push_back(weakOf(c->getChildAt(i)));
  }
  for (auto& w : m_children) {
    auto o = w.lock();
    if (!o) continue;
    const double h = o->height();
    // With a view of 100 to 500 and the container at -300, a child at 350 of height 40 ends at 90
    // and is hidden. Below, it is kept until its top is more than one height past the edge.
    if (o->y + c->y + h < VIEW_AREA_MIN_Y) o->visible = false;
    else if (o->y + c->y - h > VIEW_AREA_MAX_Y) o->visible = false;
    else o->visible = true;
  }
}

// The thumb's y counts as its centre, so its travel stops half a thumb short of each end: a track
// from 100 to 500 with a thumb of 40 gives 120 to 480.
double MyScroll::barUpper() const {
  auto track = m_track.lock();
  auto thumb = m_thumb.lock();
  if (!track || !thumb || !track->parent()) return 0;
  return track->getBounds(track->parent()).y + thumb->height() / 2;
}

double MyScroll::barLower() const {
  auto track = m_track.lock();
  auto thumb = m_thumb.lock();
  if (!track || !thumb || !track->parent()) return 0;
  const auto b = track->getBounds(track->parent());
  return b.y + b.height - thumb->height() / 2;
}

double MyScroll::thumbCentre() const {
  auto thumb = m_thumb.lock();
  return thumb ? thumb->y : 0;
}

void MyScroll::synchroDepth(double p) {
  auto thumb = m_thumb.lock();
  if (!thumb || (m_lastDepth && *m_lastDepth == p)) return;
  m_lastDepth = p;
  const double lower = barLower(), upper = barUpper();
  // A thumb as tall as its track has no travel: it stays put.
  if (lower <= upper) return;
  // Depth 1 is the top and 0 the bottom: between 120 and 480, depth 0.25 puts the thumb at 390.
  // _barMove does the reverse.
  thumb->y = std::clamp(lower - (lower - upper) * p, upper, lower);
}

void MyScroll::_barMove(double stageY) {
  auto thumb = m_thumb.lock();
  if (!thumb || !thumb->parent()) return;
  const double lower = barLower(), upper = barUpper();
  if (lower <= upper) return;
  const double y = thumb->parent()->globalToLocal({0, stageY}).y;
  thumb->y = std::clamp(y, upper, lower);
  OrderDepth((lower - thumb->y) / (lower - upper));
}

void MyScroll::OrderDepth(double p) {
  auto c = m_container.lock();
  if (!c) return;
  m_motion.orderDepth(p);
  c->y = m_motion.y;
}

// Safe to repeat, as the destructor does: the second pass finds no listeners, and play_loop stops
// at once.
void MyScroll::_remove() {
  for (auto& l : m_listeners)
    if (auto o = l.on.lock()) o->removeEventListener(l.id);
  m_listeners.clear();
  m_motion = ScrollMotion{};
  TargetMementoY.reset();
  m_lastDepth.reset();
  m_children.clear();
  m_container.reset();
  m_track.reset();
  m_thumb.reset();
  m_eventArea.reset();
  m_running = false;
}
