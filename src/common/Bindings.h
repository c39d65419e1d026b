#pragma once
// Everything a screen hooks into the running game, held in one place so that
// it all comes undone when the screen goes. Every scene and popup owns one
// (`Scene::bindings`, `Popup::bindings`) and registers through it only:
//
//   bindings.tap(find("close_btn"), [this](platform::Event&) { _close_btn(); });
//   bindings.offer("animationEnd", [this] { animationEnd(); });  // a cue method of the owner
//   bindings.frame([this] { play_loop(); });                     // once per tick
//   bindings.own(Tween::to(...))->play();                        // stopped when the screen goes
//   bindings.timer(500, [this] { ... });                         // one-shot, ms of running time
//
// clear() undoes every registration in the reverse order it was made: taps
// come off the tap manager, offered methods are withdrawn, frame handlers
// leave the stage, owned tweens stop (no completion call), timers are
// cancelled. It is safe to call twice, from inside any of the bound handlers,
// and the destructor calls it, so nothing bound can outlive its screen.
// After clear() the bindings can be used again (a popup opened a second time).
//
// What it never touches: registrations it did not make. A tap on an object
// that someone else already made tappable is refused (the first registration
// wins, as in the tap manager) and not undone later.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/MyClick.h"
#include "platform/time/timer_queue.h"

class MyClickManager;
namespace platform {
class Animation;
class DisplayObject;
class Stage;
}  // namespace platform

class Bindings {
 public:
  // `owner` is the screen: it receives the offered methods, and its stage
  // carries the frame handlers. `taps` may be given later with use().
  explicit Bindings(platform::DisplayObject& owner, MyClickManager* taps = nullptr);
  ~Bindings();
  Bindings(const Bindings&) = delete;
  Bindings& operator=(const Bindings&) = delete;

  // The tap manager later tap() calls go through (nullptr: taps are refused).
  void use(MyClickManager* taps);
  MyClickManager* taps() const { return m_taps; }

  // Makes obj tappable. A second tap() on the same object through these
  // bindings replaces the handler. False (and nothing bound) for a null
  // object, no tap manager, or an object another owner already registered.
  bool tap(platform::DisplayObject* obj, MyClick::Handler handler);
  // Takes one tap registration off before clear(); false when none was bound here.
  bool untap(platform::DisplayObject* obj);

  // A method the owner's drawn content calls by name from a frame cue.
  void offer(const std::string& name, std::function<void()> method);

  // Runs once per tick after the clips advance, in the order handlers were
  // attached. Goes to the owner's stage, or the running runtime's when the
  // owner is not on one yet; false when there is no stage at all.
  bool frame(std::function<void()> handler);
  bool hasFrameHandler() const;

  // Keeps the animation and stops it on clear(). Returns it for chaining.
  template <class A>
  std::shared_ptr<A> own(std::shared_ptr<A> animation) {
    ownAnimation(animation);
    return animation;
  }

  // Fires once after delayMs, or every intervalMs, on the queue's clock. The
  // queue must outlive the bindings (the main loop's queue always does).
  platform::TimerId timer(std::int64_t delayMs, std::function<void()> callback,
                          platform::TimerQueue& queue = platform::mainTimers());
  platform::TimerId repeat(std::int64_t intervalMs, std::function<void()> callback,
                           platform::TimerQueue& queue = platform::mainTimers());

  void clear();
  // Undo steps waiting for clear(); 0 right after it.
  std::size_t size() const { return m_undo.size(); }

 private:
  struct Tap {
    std::weak_ptr<platform::DisplayObject> obj;
    std::weak_ptr<MyClick> click;
  };

  void ownAnimation(const std::shared_ptr<platform::Animation>& animation);
  void undoTap(const Tap& t) const;
  platform::Stage* findStage() const;

  platform::DisplayObject& m_owner;
  MyClickManager* m_taps = nullptr;
  // The tap manager goes away with Main; this tells the bindings it has.
  std::weak_ptr<const void> m_tapsAlive;
  std::vector<std::function<void()>> m_undo;
  std::vector<std::shared_ptr<Tap>> m_tapList;
  std::uint64_t m_frameTags = 0;
};
