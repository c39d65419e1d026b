#pragma once
// The desktop window: opens the SDL window and the renderer that draws into
// it, and turns SDL's events into pointer presses in design units and app
// lifecycle events. Headless runs have no host; a phone port replaces it.
#include <functional>
#include <memory>
#include <string>

#include "platform/display/geometry.h"
#include "platform/render/renderer.h"
#include "platform/runtime/signal_wake.h"

struct SDL_Window;
struct SDL_Renderer;

namespace platform {

enum class PointerAction { Down, Up, Move };

class WindowHost {
 public:
  using PointerSink = std::function<void(PointerAction, Point)>;

  explicit WindowHost(const std::string& title);
  ~WindowHost();
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;

  // Null when the window or its renderer could not be made.
  Renderer* renderer() { return m_renderer.get(); }

  // Waits up to waitMs for the first event (0 only polls, below 0 waits
  // without limit), then hands on everything queued.
  void handleEvents(int waitMs, const PointerSink& pointer);
  // Ends the current or next wait; safe from any thread (the audio device's).
  void wake();

 private:
  void open(const std::string& title);
  void deliver(const void* sdlEvent, const PointerSink& pointer);
  Point toDesign(int x, int y) const;

  SDL_Window* m_window = nullptr;
  SDL_Renderer* m_sdlRenderer = nullptr;
  std::unique_ptr<Renderer> m_renderer;
  bool m_initialised = false;
  std::unique_ptr<SignalWake> m_signalWake;  // from the first wait without limit
};

}  // namespace platform
