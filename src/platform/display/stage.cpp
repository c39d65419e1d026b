/*
 * Drives a display tree: it advances playing clips, runs per-tick handlers and routes pointer
 * input to the object under the pointer. Clips and handlers are gathered before any of them runs,
 * because their code may change the tree or the handler list. For pointer input, observers hear
 * first, then the target is searched from the top down, hover is updated and the event is
 * dispatched to the target.
 */
#include "platform/display/stage.h"

#include <algorithm>

#include "platform/display/movie_clip.h"

namespace platform {

Stage::Stage(double designWidth, double designHeight) : m_designWidth(designWidth), m_designHeight(designHeight) {
  name = "stage";
}

// Owner and tag together identify a handler; adding the same pair again keeps the existing
// function and drops the new one.
void Stage::addFrameHandler(const void* owner, std::function<void()> fn, const std::string& tag) {
  if (hasFrameHandler(owner, tag)) return;
  m_handlers.push_back({owner, tag, std::make_shared<std::function<void()>>(std::move(fn))});
}

void Stage::removeFrameHandler(const void* owner, const std::string& tag) {
  std::erase_if(m_handlers, [&](const Handler& h) { return h.owner == owner && h.tag == tag; });
}

void Stage::removeFrameHandlers(const void* owner) {
  std::erase_if(m_handlers, [&](const Handler& h) { return h.owner == owner; });
}

bool Stage::hasFrameHandler(const void* owner, const std::string& tag) const {
  return std::any_of(m_handlers.begin(), m_handlers.end(),
                     [&](const Handler& h) { return h.owner == owner && h.tag == tag; });
}

// Lists a clip before its descendants. Children of a stopped or single-frame clip are still
// visited, since they have timelines of their own.
void Stage::collectPlaying(DisplayObject* o, std::vector<std::weak_ptr<MovieClip>>& out) {
  if (auto* clip = o->asMovieClip()) {
    if (clip->isPlaying() && clip->totalFrames() > 1)
      out.push_back(std::static_pointer_cast<MovieClip>(clip->shared_from_this()));
  }
  if (o->isContainer())
    for (auto& c : static_cast<Container*>(o)->children()) collectPlaying(c.get(), out);
}

void Stage::advanceClips() {
  ++m_tick;
  // Reused between ticks so a steady frame allocates nothing.
  auto& playing = m_playingScratch;
  playing.clear();
  for (auto& c : children()) collectPlaying(c.get(), playing);
  for (auto& weak : playing) {
    auto clip = weak.lock();
    // A cue run earlier in this loop may have destroyed the clip or taken it off the stage; such
    // clips are skipped. Clips added by a cue wait for the next tick.
    if (clip && clip->stage() == this) clip->advance(m_tick);
  }
  playing.clear();
}

void Stage::runFrameHandlers() {
  // Reused between ticks; only the functions are copied, so a tick allocates nothing.
  auto& due = m_handlerScratch;
  due.clear();
  for (auto& h : m_handlers) due.push_back(h.fn);
  for (auto& fn : due) {
    // Skips handlers removed by an earlier one in this tick. Comparing the shared pointers means
    // that one removed and added again counts as new and waits for the next tick. The copy in due
    // also keeps a function alive while it removes itself.
    bool still = std::any_of(m_handlers.begin(), m_handlers.end(), [&](const Handler& x) { return x.fn == fn; });
    if (still) (*fn)();
  }
  due.clear();
}

namespace {
// Only the parts of an object inside its mask take the pointer.
bool insideMask(const DisplayObject& o, Point stagePt) {
  if (!o.mask()) return true;
  const DisplayObject& m = *o.mask();
  // The mask may sit elsewhere in the tree, so the point is taken into its local space through its
  // full matrix.
  Point mp = m.concatenatedMatrix().inverted().apply(stagePt);
  return m.hitTestLocal(mp.x, mp.y);
}
}  // namespace

// Tells whether any visible leaf below o lies under the point, ignoring the mouse flags. A
// container has no area of its own here: without a child that is hit, it is missed.
bool Stage::geometricHit(DisplayObject* o, Point p, const Matrix& parentToStage) {
  if (!o->visible || o->isMask()) return false;
  Matrix toStage = parentToStage * o->localMatrix();
  if (!insideMask(*o, p)) return false;
  if (o->isContainer()) {
    auto& kids = static_cast<Container*>(o)->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
      if (geometricHit(it->get(), p, toStage)) return true;
    return false;
  }
  Point lp = toStage.inverted().apply(p);
  return o->hitTestLocal(lp.x, lp.y);
}

// Finds the topmost object that takes the pointer, going through children last to first because
// later ones are drawn on top. With mouseChildren off, a container answers for its whole subtree;
// with it on, only a descendant can be returned, even if the container's own mouseEnabled is off.
DisplayObject* Stage::findTarget(DisplayObject* o, Point p, const Matrix& parentToStage) {
  if (!o->visible || o->isMask()) return nullptr;
  Matrix toStage = parentToStage * o->localMatrix();
  if (!insideMask(*o, p)) return nullptr;
  if (o->isContainer()) {
    if (!o->mouseChildren) {
      if (!o->mouseEnabled) return nullptr;
      // Gets the parent's matrix, not toStage, because geometricHit applies o's local matrix
      // itself.
      return geometricHit(o, p, parentToStage) ? o : nullptr;
    }
    auto& kids = static_cast<Container*>(o)->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
      if (DisplayObject* t = findTarget(it->get(), p, toStage)) return t;
    return nullptr;
  }
  if (!o->mouseEnabled) return nullptr;
  Point lp = toStage.inverted().apply(p);
  return o->hitTestLocal(lp.x, lp.y) ? o : nullptr;
}

DisplayObject* Stage::hitTarget(double sx, double sy) {
  Matrix identity;
  auto& kids = children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it)
    if (DisplayObject* t = findTarget(it->get(), {sx, sy}, identity)) return t;
  return nullptr;
}

void Stage::dispatchPointer(const char* type, DisplayObject* target, double sx, double sy) {
  Event e;
  e.type = type;
  e.bubbles = true;
  e.stageX = sx;
  e.stageY = sy;
  // The serial rises only on a press, so the moves and the release that follow carry the same
  // number as their press.
  e.tapSerial = m_pressSerial;
  target->dispatchEvent(e);
}

// Sends RollOut to objects that were under the pointer and no longer are. Moving from one button
// to another in the same panel notifies the first button but not the panel; a null target notifies
// the whole old chain. The new chain is stored before any event goes out, so a listener that
// triggers another update starts from the current state.
void Stage::updateHover(DisplayObject* target) {
  std::vector<std::shared_ptr<DisplayObject>> chain;
  for (DisplayObject* o = target; o && o != this; o = o->parent()) chain.push_back(o->shared_from_this());
  std::vector<std::weak_ptr<DisplayObject>> old = std::move(m_hoverChain);
  m_hoverChain.clear();
  for (auto& c : chain) m_hoverChain.push_back(c);
  for (auto& w : old) {
    auto o = w.lock();
    if (!o) continue;
    bool stillIn = std::any_of(chain.begin(), chain.end(), [&](auto& c) { return c == o; });
    if (stillIn) continue;
    Event e;
    e.type = events::RollOut;
    e.tapSerial = m_pressSerial;
    o->dispatchEvent(e);
  }
}

void Stage::notifyObservers(const std::string& type, double sx, double sy) {
  // Iterates over a copy so that an observer can add or remove observers during the call.
  auto due = m_observers;
  for (auto& [owner, fn] : due) fn(type, sx, sy);
}

void Stage::pointerDown(double sx, double sy) {
  // Raised before anything is sent, so RollOut and MouseDown from this press both carry the new
  // serial.
  ++m_pressSerial;
  notifyObservers(events::MouseDown, sx, sy);
  // Searched after the observers have run, so changes they make to the tree count.
  DisplayObject* t = hitTarget(sx, sy);
  updateHover(t);
  if (t) dispatchPointer(events::MouseDown, t, sx, sy);
}

void Stage::pointerUp(double sx, double sy) {
  notifyObservers(events::MouseUp, sx, sy);
  DisplayObject* t = hitTarget(sx, sy);
  updateHover(t);
  if (t) dispatchPointer(events::MouseUp, t, sx, sy);
}

void Stage::pointerMove(double sx, double sy) {
  notifyObservers(events::MouseMove, sx, sy);
  DisplayObject* t = hitTarget(sx, sy);
  updateHover(t);
  if (t) dispatchPointer(events::MouseMove, t, sx, sy);
}

// Each owner has at most one observer; registering again replaces it and moves it to the end of
// the order.
void Stage::addPointerObserver(const void* owner, PointerObserver fn) {
  removePointerObserver(owner);
  m_observers.emplace_back(owner, std::move(fn));
}

void Stage::removePointerObserver(const void* owner) {
  std::erase_if(m_observers, [&](auto& o) { return o.first == owner; });
}

}  // namespace platform
