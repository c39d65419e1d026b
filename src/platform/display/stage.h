#pragma once
// The root of the display tree and the first two phases of every tick:
// playing clips advance one frame (running their cues), then the per-frame
// handlers run in the order they were attached. Pointer input enters here.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/container.h"

namespace platform {

class MovieClip;

class Stage : public Container {
 public:
  Stage(double designWidth = 640, double designHeight = 960);

  double designWidth() const { return m_designWidth; }
  double designHeight() const { return m_designHeight; }

  // Attaching the same (owner, tag) twice keeps one handler; attaching or
  // detaching while handlers run is safe (a new one first runs next tick).
  void addFrameHandler(const void* owner, std::function<void()> fn, const std::string& tag = "");
  void removeFrameHandler(const void* owner, const std::string& tag = "");
  void removeFrameHandlers(const void* owner);
  bool hasFrameHandler(const void* owner, const std::string& tag = "") const;

  // Phase 1 and 2 of a tick.
  void advanceClips();
  void runFrameHandlers();
  void tick() {
    advanceClips();
    runFrameHandlers();
  }
  std::uint64_t tickCount() const { return m_tick; }

  // Pointer input in stage coordinates (design units).
  void pointerDown(double sx, double sy);
  void pointerUp(double sx, double sy);
  void pointerMove(double sx, double sy);
  // The front-most object that takes the pointer at a stage point.
  DisplayObject* hitTarget(double sx, double sy);

  // Sees every press, move and release before the objects do (the idle
  // watch of the ads needs any touch).
  using PointerObserver = std::function<void(const std::string& type, double sx, double sy)>;
  void addPointerObserver(const void* owner, PointerObserver fn);
  void removePointerObserver(const void* owner);

  // Content about to show (a popup filled while it waits off screen): the renderer makes its pictures
  // ahead, a few a frame, so that the frame it appears in does not make them all.
  void readyAhead(const std::shared_ptr<DisplayObject>& o) { m_readyAhead.push_back(o); }
  std::vector<std::weak_ptr<DisplayObject>> takeReadyAhead() { return std::exchange(m_readyAhead, {}); }

 private:
  struct Handler {
    const void* owner;
    std::string tag;
    std::shared_ptr<std::function<void()>> fn;
  };
  void collectPlaying(DisplayObject* o, std::vector<std::weak_ptr<MovieClip>>& out);
  DisplayObject* findTarget(DisplayObject* o, Point stagePt, const Matrix& parentToStage);
  bool geometricHit(DisplayObject* o, Point stagePt, const Matrix& parentToStage);
  void dispatchPointer(const char* type, DisplayObject* target, double sx, double sy);
  void updateHover(DisplayObject* target);
  void notifyObservers(const std::string& type, double sx, double sy);

  double m_designWidth;
  double m_designHeight;
  std::uint64_t m_tick = 0;
  std::vector<Handler> m_handlers;
  std::vector<std::shared_ptr<std::function<void()>>> m_handlerScratch;
  std::vector<std::weak_ptr<MovieClip>> m_playingScratch;
  std::vector<std::pair<const void*, PointerObserver>> m_observers;
  std::vector<std::weak_ptr<DisplayObject>> m_hoverChain;
  std::uint64_t m_pressSerial = 0;
  std::vector<std::weak_ptr<DisplayObject>> m_readyAhead;
};

}  // namespace platform
