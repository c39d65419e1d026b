#pragma once
// Drags a list container up and down with inertia and spring-back inside
// its view, hides the children that lie outside the view, and keeps a
// scroll bar in step (the bar can also be slid by the pointer).
#include <memory>
#include <optional>
#include <vector>

#include "platform/display/container.h"
#include "platform/display/event.h"
#include "zukan/ScrollMotion.h"

class MyScroll {
 public:
  // Bar parts may be null (no bar). The container's mask, if any, is its view.
  MyScroll(platform::Container& container, platform::DisplayObject* track, platform::DisplayObject* thumb,
           platform::DisplayObject* eventArea);
  ~MyScroll();
  MyScroll(const MyScroll&) = delete;
  MyScroll& operator=(const MyScroll&) = delete;

  void run() { m_running = true; }
  // Once per tick, by the owner.
  void play_loop();
  void OrderDepth(double percents);
  void _remove();

  const ScrollMotion& motion() const { return m_motion; }
  double thumbCentre() const;

 private:
  struct Listener {
    std::weak_ptr<platform::DisplayObject> on;
    platform::ListenerId id;
  };
  void follow(platform::DisplayObject& on, const char* type, platform::Listener fn);
  void checkMySize();
  void _visibleCheck();
  void synchroDepth(double p);
  void _barMove(double stageY);
  // The thumb's centre at the list's top and at its end, in the track's parent.
  double barUpper() const;
  double barLower() const;

  std::weak_ptr<platform::Container> m_container;
  std::weak_ptr<platform::DisplayObject> m_track, m_thumb, m_eventArea;
  std::vector<Listener> m_listeners;
  ScrollMotion m_motion;
  bool m_running = false;
  bool m_hasView = false;
  double VIEW_AREA_MIN_Y = 0, VIEW_AREA_MAX_Y = 0;
  // None until the first culling pass, so the first pass always runs.
  std::optional<double> TargetMementoY;
  std::vector<std::weak_ptr<platform::DisplayObject>> m_children;
  std::optional<double> m_lastDepth;
};
