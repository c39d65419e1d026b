#include "platform/runtime/window_host.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/log.h"
#include "platform/device/app_lifecycle.h"

namespace platform {

WindowHost::WindowHost(const std::string& title) { open(title); }

WindowHost::~WindowHost() {
  m_renderer.reset();
  if (m_sdlRenderer) SDL_DestroyRenderer(m_sdlRenderer);
  if (m_window) SDL_DestroyWindow(m_window);
  if (m_initialised) SDL_Quit();
}

void WindowHost::open(const std::string& title) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    logError(std::string("SDL_Init failed: ") + SDL_GetError());
    return;
  }
  m_initialised = true;
  int h = 960;
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.h > 0) h = std::min(960, mode.h * 9 / 10);
  int w = h * 2 / 3;
  m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!m_window) {
    logError(std::string("cannot open the window: ") + SDL_GetError());
    return;
  }
  m_sdlRenderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED);
  if (!m_sdlRenderer) m_sdlRenderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
  if (m_sdlRenderer) m_renderer = std::make_unique<Renderer>(m_sdlRenderer);
}

Point WindowHost::toDesign(int x, int y) const {
  Point p{double(x), double(y)};
  return m_renderer ? m_renderer->view().toDesign(p) : p;
}

void WindowHost::handleEvents(int waitMs, const PointerSink& pointer) {
  SDL_Event e;
  bool have = waitMs > 0 ? SDL_WaitEventTimeout(&e, waitMs) : waitMs < 0 ? SDL_WaitEvent(&e) : SDL_PollEvent(&e);
  while (have) {
    deliver(&e, pointer);
    have = SDL_PollEvent(&e);
  }
}

void WindowHost::deliver(const void* sdlEvent, const PointerSink& pointer) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
  auto& life = AppLifecycle::instance();
  switch (e.type) {
    case SDL_QUIT: life.post(AppEvent::Exiting); break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED: life.post(AppEvent::Deactivate); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED: life.post(AppEvent::Activate); break;
        default: break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT) pointer(PointerAction::Down, toDesign(e.button.x, e.button.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT) pointer(PointerAction::Up, toDesign(e.button.x, e.button.y));
      break;
    case SDL_MOUSEMOTION: pointer(PointerAction::Move, toDesign(e.motion.x, e.motion.y)); break;
    default: break;
  }
}

}  // namespace platform
