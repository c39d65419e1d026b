/*
 * Drives the game in one of two modes chosen at construction: a window with a sound device, paced
 * by the running clock, or a headless run whose virtual clock moves only when stepped. In both,
 * pumpEvents delivers what is due and tick then advances the stage and the tweens. With a window,
 * run() sleeps inside the window's event handling until the next deadline; headless, it calls
 * step() back to back. Each phase is guarded on its own, and a quit request is noticed at the next
 * check.
 */
#include "platform/runtime/runtime.h"


#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/core/log.h"
#include "platform/core/memory_policy.h"
#include "platform/device/app_lifecycle.h"
#include "platform/net/curl_http_client.h"
#include "platform/web/page_web_view_factory.h"
#include "platform/store/store.h"
#include "platform/time/clock.h"
#include "platform/time/random.h"
#include "platform/time/timer_queue.h"
#include "platform/tween/tween_manager.h"

namespace platform {
namespace {
Runtime* g_current = nullptr;
constexpr double kMaxFrameMs = 250;  // a stalled frame does not make motion jump
}  // namespace

Runtime* Runtime::current() { return g_current; }

// m_fps reads m_options, not the moved-from parameter; this works because m_options is declared
// before it in the class.
Runtime::Runtime(RuntimeOptions options) : m_options(std::move(options)), m_fps(m_options.fps) {
  g_current = this;
  returnLargeBuffersToSystem();
  m_stage = std::make_shared<Stage>(640, 960);
  SoundSystem::Options so;
  if (m_options.headless) {
    m_virtualClock = std::make_shared<VirtualClock>(m_options.wallStartMs, 0);
    setCurrentClock(m_virtualClock);
    setSharedRandom(std::make_shared<Random>(m_options.seed));
    so.backend = SoundSystem::Backend::Virtual;
    m_offscreen = Renderer::offscreen(m_options.outputWidth, m_options.outputHeight);
  } else {
    m_window = std::make_unique<WindowHost>(m_options.title);
    so.backend = SoundSystem::Backend::Device;
  }
  m_sound = std::make_unique<SoundSystem>(so);
  // The sound is reset before the window, so the device's thread never calls into a host that is gone.
  if (m_window) m_sound->setEventListener([host = m_window.get()] { host->wake(); });
  m_http = m_options.http ? m_options.http : std::make_shared<CurlHttpClient>();
  // The default factory is built from the HTTP client and the stage, so both must exist by now.
  m_webViews = m_options.webViews ? m_options.webViews : std::make_shared<PageWebViewFactory>(*m_http, *m_stage);
  AppLifecycle::instance().watchSignals();
}

Runtime::~Runtime() {
  m_offscreen.reset();
  m_sound.reset();
  m_window.reset();
  if (m_virtualClock) setCurrentClock(nullptr);
  // A later instance may have taken the place, and then it keeps it.
  if (g_current == this) g_current = nullptr;
}

Renderer* Runtime::renderer() { return m_window ? m_window->renderer() : m_offscreen.get(); }

void Runtime::setFrameRate(double fps) { m_fps = std::max(0.0, fps); }

// Clocks run in the order added and can't be removed, so whatever the callback captures must stay
// valid as long as ticks run.
void Runtime::addMotionClock(std::function<void(double)> advance) { m_motion.push_back(std::move(advance)); }

void Runtime::setSoundEventSink(std::function<void(const std::vector<SoundEvent>&)> sink) {
  m_soundSink = std::move(sink);
}

void Runtime::requestQuit(int exitCode) {
  m_quit = true;
  m_exitCode = exitCode;
}

bool Runtime::quitRequested() const { return m_quit || AppLifecycle::instance().quitRequested(); }

// A throw ends only the phase it came from: if a clip cue fails, the frame handlers, tweens and
// drawing of that tick still run.
template <class F>
void Runtime::guarded(const char* what, F&& fn) {
  // An exception escaping game code is logged and the game goes on.
  try {
    fn();
  } catch (const std::exception& e) {
    logError(std::string("uncaught error in ") + what + ": " + e.what());
  } catch (...) {
    logError(std::string("uncaught error in ") + what);
  }
}

void Runtime::pumpEvents() {
  guarded("app events", [] { AppLifecycle::instance().pump(); });
  guarded("timers", [] { mainTimers().runDue(); });
  guarded("network", [this] { m_http->pump(); });
  guarded("web views", [this] { m_webViews->pump(); });
  guarded("sound", [this] {
    // The mixer is pumped even without a sink; its events are then dropped.
    auto events = m_sound->pump();
    if (!events.empty() && m_soundSink) m_soundSink(events);
  });
}

void Runtime::tick(double elapsedMs) {
  ++m_ticks;
  guarded("clips", [this] { m_stage->advanceClips(); });
  guarded("frame handlers", [this] { m_stage->runFrameHandlers(); });
  // Only motion is capped: after a 1000 ms stall tweens move 250 ms, while clips advance one frame
  // as usual.
  double ms = std::min(elapsedMs, kMaxFrameMs);
  guarded("motion", [&] {
    TweenManager::instance().advance(ms);
    for (auto& m : m_motion) m(ms);
  });
  if (m_window && m_window->renderer()) guarded("render", [this] { m_window->renderer()->render(*m_stage); });
  if (m_afterTick) guarded("after tick", [this] { m_afterTick(); });
}

bool Runtime::step() {
  if (!m_virtualClock) return false;
  bool ticking = m_fps > 0;
  double rate = ticking ? m_fps : 24;
  // Carry the remainder in units of 1/rate ms so frames add up exactly (41, 42, 42, ...).
  m_frameCarry += 1000.0;
  // At 24 fps the carry goes 1000 (41 ms, 16 left), 1016 (42 ms, 8 left), 1008 (42 ms, 0 left):
  // three frames make exactly 125 ms. The 1e-9 keeps a quotient that rounding left just under a
  // whole number from losing a millisecond.
  auto whole = static_cast<std::int64_t>(std::floor(m_frameCarry / rate + 1e-9));
  m_frameCarry -= static_cast<double>(whole) * rate;
  // Clock and virtual sound output move before the pump, so what falls due within this frame is
  // delivered ahead of its tick.
  m_virtualClock->advance(whole);
  if (auto* v = m_sound->virtualOutput()) v->advanceMs(static_cast<double>(whole));
  pumpEvents();
  // Time has moved and events are delivered even when this returns false.
  if (!ticking || quitRequested()) return false;
  tick(static_cast<double>(whole));
  return true;
}

void Runtime::advanceClock(std::int64_t ms) {
  if (!m_virtualClock) return;
  m_virtualClock->advance(ms);
  pumpEvents();
}

bool Runtime::screenshot(const std::string& pngPath) {
  if (m_offscreen) {
    m_offscreen->render(*m_stage);
    if (!m_offscreen->settled()) m_offscreen->render(*m_stage);  // a still shows what stays on screen
    return m_offscreen->screenshot(pngPath);
  }
  Renderer* r = renderer();
  if (!r) return false;
  // With a window the picture is only requested here, so true doesn't mean the file is written
  // yet.
  r->requestScreenshot(pngPath);
  return true;
}

int Runtime::idleWaitMs() {
  // Nothing ticks: sleep until an event or a timer (a signal arrives as an event, a sound's end
  // through the mixer's listener). Only a mix that follows running time needs waking for its end.
  auto due = m_sound->msUntilEventDue();
  // Rounded up with one more millisecond, so the wait doesn't end before the event is due: 12.3
  // becomes 14. -1 means no limit.
  return due ? static_cast<int>(std::ceil(*due)) + 1 : -1;
}

void Runtime::deliverPointer(PointerAction action, Point p) {
  switch (action) {
    case PointerAction::Down: guarded("press", [&] { m_stage->pointerDown(p.x, p.y); }); break;
    case PointerAction::Up: guarded("release", [&] { m_stage->pointerUp(p.x, p.y); }); break;
    case PointerAction::Move: guarded("move", [&] { m_stage->pointerMove(p.x, p.y); }); break;
  }
}

int Runtime::run() {
  // Whatever the game does on exit, every open store is written before we go.
  auto exitListener = AppLifecycle::instance().addListener(AppEvent::Exiting, [this] {
    Store::flushAll();
    // Passes the current code back in, so exiting doesn't reset one set earlier.
    requestQuit(m_exitCode);
  });
  auto& clock = currentClock();
  double nextFrame = static_cast<double>(clock.runningMs());
  double lastTick = nextFrame;
  while (!quitRequested()) {
    if (m_options.headless) {
      step();
      continue;
    }
    double now = static_cast<double>(clock.runningMs());
    // The cast cuts fractions, so 41.7 waits 41 and may wake slightly early; the deadline check
    // below then skips the tick and the loop goes round again.
    int wait = m_fps > 0 ? static_cast<int>(std::max(0.0, nextFrame - now)) : idleWaitMs();
    auto limit = [&wait](int ms) { wait = wait < 0 ? ms : std::min(wait, ms); };  // below 0: no limit yet
    if (auto t = mainTimers().msUntilNext()) limit(static_cast<int>(*t));
    if (m_http->hasPending()) {
      int w = m_http->suggestedWaitMs();
      if (w >= 0) limit(w);
    }
    if (AppLifecycle::instance().hasPending()) wait = 0;
    // With ticking off, a wait of 0 is raised to 1 ms so that repeated pending work doesn't spin
    // the loop; an unlimited wait stays negative.
    if (m_fps <= 0 && wait >= 0) wait = std::max(wait, 1);
    if (m_window) m_window->handleEvents(wait, [this](PointerAction a, Point p) { deliverPointer(a, p); });
    pumpEvents();
    // Read again because handling events may have slept and pumping takes time.
    now = static_cast<double>(clock.runningMs());
    if (m_fps > 0 && now >= nextFrame && !quitRequested()) {
      tick(now - lastTick);
      lastTick = now;
      // Counted from the old deadline, not from now, so small delays don't add up: due at 1000 and
      // ticked at 1005, the next is still due at 1041.7. If that has already passed, at 1100 say,
      // the schedule restarts from now, at 1141.7.
      nextFrame += 1000.0 / m_fps;
      if (nextFrame < now) nextFrame = now + 1000.0 / m_fps;  // no catch-up
    } else if (m_fps <= 0) {
      lastTick = now;  // no jump when ticking resumes
      nextFrame = now;
    }
  }
  AppLifecycle::instance().removeListener(exitListener);
  // An exit code from the lifecycle takes precedence over one given to requestQuit.
  if (AppLifecycle::instance().quitRequested()) m_exitCode = AppLifecycle::instance().exitCode();
  return m_exitCode;
}

}  // namespace platform
