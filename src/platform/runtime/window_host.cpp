#include "platform/runtime/window_host.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "platform/core/log.h"
#include "platform/device/app_lifecycle.h"

namespace platform {
namespace {
// GL on a CPU rasteriser (no GPU under the display) costs several times SDL's own software renderer.
bool onSoftwareRasteriser(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString) return false;
  constexpr unsigned kGlRenderer = 0x1F01;
  const char* name = reinterpret_cast<const char*>(getString(kGlRenderer));
  if (!name) return false;
  for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
    if (std::strstr(name, soft)) return true;
  return false;
}

// Without a GPU device the accelerated renderer can only be GL on a CPU rasteriser, and merely
// trying it maps the rasteriser's compiler (some 60 MB that stay resident): go straight to SDL's
// software renderer. Elsewhere (a GPU, or a system without render nodes) the renderer is tried.
bool noGpuDevice() {
#if defined(__linux__)
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error))
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return false;
  return true;
#else
  return false;
#endif
}

// The design size itself where the screen has room (no scaling to pay for), else fitted to 90 % of it.
int windowHeight() {
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0 || mode.h <= 0) return 960;
  return mode.h >= 960 ? 960 : mode.h * 9 / 10;
}
}  // namespace

WindowHost::WindowHost(const std::string& title) { open(title); }

WindowHost::~WindowHost() {
  m_signalWake.reset();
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
  int h = windowHeight();
  int w = h * 2 / 3;
  m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!m_window) {
    logError(std::string("cannot open the window: ") + SDL_GetError());
    return;
  }
  if (noGpuDevice()) {
    logInfo("no GPU device: drawing with SDL's software renderer");
  } else {
    m_sdlRenderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED);
  }
  if (m_sdlRenderer && onSoftwareRasteriser(m_sdlRenderer)) {
    logInfo("no GPU behind the window: drawing with SDL's software renderer");
    SDL_DestroyRenderer(m_sdlRenderer);
    m_sdlRenderer = nullptr;
  }
  if (!m_sdlRenderer) {
    // The software renderer presents through the window's surface; left to itself SDL would copy
    // that surface to the screen through GL, the very rasteriser (and its memory) avoided here.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    m_sdlRenderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (m_sdlRenderer) m_renderer = std::make_unique<Renderer>(m_sdlRenderer);
}

Point WindowHost::toDesign(int x, int y) const {
  Point p{double(x), double(y)};
  return m_renderer ? m_renderer->view().toDesign(p) : p;
}

void WindowHost::handleEvents(int waitMs, const PointerSink& pointer) {
  if (waitMs < 0 && !m_signalWake) m_signalWake = std::make_unique<SignalWake>();
  SDL_Event e;
  bool have = waitMs > 0 ? SDL_WaitEventTimeout(&e, waitMs) : waitMs < 0 ? SDL_WaitEvent(&e) : SDL_PollEvent(&e);
  while (have) {
    deliver(&e, pointer);
    have = SDL_PollEvent(&e);
  }
}

void WindowHost::wake() {
  SDL_Event e{};
  e.type = SDL_USEREVENT;
  SDL_PushEvent(&e);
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
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          if (m_renderer) m_renderer->invalidate();
          break;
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
