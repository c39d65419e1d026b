/*
 * Registers taps, methods, frame handlers, timers and animations for one owner and remembers how
 * to undo them. Each registration pushes a step onto m_undo, and clear, which the destructor also
 * calls, runs the steps newest first. Taps are listed a second time in m_tapList so that a single
 * one can be undone early. Weak pointers and the manager's life token let a step skip what is
 * already gone.
 */
#include "common/Bindings.h"

#include <algorithm>

#include "common/MyClickManager.h"
#include "platform/display/stage.h"
#include "platform/runtime/runtime.h"
#include "platform/tween/animation.h"

Bindings::Bindings(platform::DisplayObject& owner, MyClickManager* taps) : m_owner(owner) { use(taps); }

Bindings::~Bindings() { clear(); }

// Change the manager only while no taps are held, because undoTap looks them up in the current
// one.
void Bindings::use(MyClickManager* taps) {
  m_taps = taps;
  m_tapsAlive = taps ? taps->lifeToken() : std::weak_ptr<const void>();
}

void Bindings::undoTap(const Tap& t) const {
  auto click = t.click.lock();
  auto obj = t.obj.lock();
  if (!click || !obj || m_tapsAlive.expired()) return;
  // Only the registration made here: another may have taken the object since.
  if (m_taps->find(obj.get()) == click.get()) m_taps->removeEventListener(obj.get());
}

bool Bindings::untap(platform::DisplayObject* obj) {
  if (!obj) return false;
  for (auto it = m_tapList.begin(); it != m_tapList.end(); ++it) {
    if ((*it)->obj.lock().get() != obj) continue;
    undoTap(**it);
    // Its undo step stays queued and now finds nothing to do.
    (*it)->obj.reset();
    (*it)->click.reset();
    m_tapList.erase(it);
    return true;
  }
  return false;
}

bool Bindings::tap(platform::DisplayObject* obj, MyClick::Handler handler) {
  if (!obj || !m_taps || m_tapsAlive.expired()) return false;
  // Replaces an earlier tap on the same object, so this list holds at most one for each.
  untap(obj);
  MyClick* click = m_taps->addEventListener(obj, std::move(handler));
  if (!click) return false;
  // Held weakly, so a registration does not keep a removed button alive.
  auto t = std::make_shared<Tap>(Tap{obj->weak_from_this(), click->weak_from_this()});
  m_tapList.push_back(t);
  m_undo.push_back([this, t] {
    undoTap(*t);
    std::erase(m_tapList, t);
  });
  return true;
}

void Bindings::offer(const std::string& name, std::function<void()> method) {
  m_owner.offerMethod(name, std::move(method));
  m_undo.push_back([this, name] { m_owner.withdrawMethod(name); });
}

platform::Stage* Bindings::findStage() const {
  // An owner that is not on a stage yet falls back to the runtime's stage; with neither, frame
  // returns false.
  if (auto* s = m_owner.stage()) return s;
  auto* rt = platform::Runtime::current();
  return rt ? &rt->stage() : nullptr;
}

bool Bindings::frame(std::function<void()> handler) {
  platform::Stage* stage = findStage();
  if (!stage) return false;
  // The number only goes up, so a second handler gets "bindings 2" and undoing one leaves the
  // other in place.
  std::string tag = "bindings " + std::to_string(++m_frameTags);
  stage->addFrameHandler(this, std::move(handler), tag);
  std::weak_ptr<platform::DisplayObject> alive = stage->weak_from_this();
  bool tracked = !alive.expired();
  m_undo.push_back([this, stage, alive, tracked, tag] {
    // A stage not held by a shared_ptr cannot be watched; it outlives its screens.
    if (!tracked || !alive.expired()) stage->removeFrameHandler(this, tag);
  });
  return true;
}

bool Bindings::hasFrameHandler() const {
  platform::Stage* stage = findStage();
  if (!stage) return false;
  // Tries every tag handed out so far, since the count does not show which handlers were undone.
  for (std::uint64_t i = 1; i <= m_frameTags; ++i)
    if (stage->hasFrameHandler(this, "bindings " + std::to_string(i))) return true;
  return false;
}

void Bindings::ownAnimation(const std::shared_ptr<platform::Animation>& animation) {
  if (!animation) return;
  m_undo.push_back([animation] { animation->stop(); });
}

platform::TimerId Bindings::timer(std::int64_t delayMs, std::function<void()> callback, platform::TimerQueue& queue) {
  auto id = queue.addOnce(delayMs, std::move(callback));
  // The queue is held by reference and must outlive these bindings or their last clear.
  m_undo.push_back([&queue, id] { queue.cancel(id); });
  return id;
}

platform::TimerId Bindings::repeat(std::int64_t intervalMs, std::function<void()> callback,
                                   platform::TimerQueue& queue) {
  auto id = queue.addRepeating(intervalMs, std::move(callback));
  m_undo.push_back([&queue, id] { queue.cancel(id); });
  return id;
}

void Bindings::clear() {
  // Taken out first: an undo step that clears again finds nothing left.
  while (!m_undo.empty()) {
    auto undo = std::move(m_undo.back());
    m_undo.pop_back();
    undo();
  }
  m_tapList.clear();
}
