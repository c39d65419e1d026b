#pragma once
// The frame loop. Each tick, in this order: playing clips advance one frame
// (running their cues), per-frame handlers run in attach order, the motion
// clock (tweens) advances by the frame's time, and the frame is drawn. Between
// ticks the loop delivers timers, network replies, sound events and app
// lifecycle events on this thread. A late tick is just late: no catch-up. At
// frame rate 0 nothing ticks or draws, but everything else is still delivered.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/stage.h"
#include "platform/net/http_client.h"
#include "platform/render/renderer.h"
#include "platform/sound/sound_system.h"
#include "platform/runtime/window_host.h"
#include "platform/time/virtual_clock.h"
#include "platform/web/web_view.h"

namespace platform {

struct RuntimeOptions {
  bool headless = false;  // no window, no audio device, virtual clock, offscreen drawing
  double fps = 24;
  std::uint32_t seed = 1;  // headless random source
  std::string title = "Kanomeria";
  // Offscreen size in pixels for headless runs (the design size by default).
  int outputWidth = 640;
  int outputHeight = 960;
  // Headless: the wall clock the virtual clock starts at (Unix ms).
  std::int64_t wallStartMs = 1'767'225'600'000;  // 2026-01-01
  // Every request of the game goes through this client; null: libcurl.
  // Tests and the loopback service put their own here.
  std::shared_ptr<HttpClient> http;
  // Makes the web views of the game; null: pages fetched through the HTTP
  // client and laid out here, drawn above everything on the stage.
  std::shared_ptr<WebViewFactory> webViews;
};

class Runtime {
 public:
  explicit Runtime(RuntimeOptions options);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The one running instance (nullptr when none).
  static Runtime* current();

  Stage& stage() { return *m_stage; }
  SoundSystem& sound() { return *m_sound; }
  HttpClient& http() { return *m_http; }
  WebViewFactory& webViews() { return *m_webViews; }
  Renderer* renderer();
  bool headless() const { return m_options.headless; }
  // The virtual clock of a headless run (nullptr with a window).
  VirtualClock* virtualClock() { return m_virtualClock.get(); }

  double frameRate() const { return m_fps; }
  // 0 stops ticking and drawing; events are still handled.
  void setFrameRate(double fps);

  // The shared tween clock advances by the frame's elapsed ms after the
  // per-frame handlers; further motion clocks follow it.
  void addMotionClock(std::function<void(double ms)> advance);
  // Receives the sound events of each pump (the game's sound service).
  void setSoundEventSink(std::function<void(const std::vector<SoundEvent>&)> sink);
  // Runs after every tick (tools watch the game through it).
  void setAfterTick(std::function<void()> fn) { m_afterTick = std::move(fn); }

  // Runs until a quit is requested; returns the exit code.
  int run();
  void requestQuit(int exitCode = 0);
  bool quitRequested() const;

  // Headless: moves the virtual clock one frame on, delivers what is due and
  // ticks (when the frame rate is above 0). Returns whether it ticked.
  bool step();
  // Headless: moves the clock on by ms without ticking (the app is away).
  void advanceClock(std::int64_t ms);
  // Draws the current stage now (headless) and writes it as PNG.
  bool screenshot(const std::string& pngPath);
  std::uint64_t ticks() const { return m_ticks; }

  // Delivers lifecycle events, timers, network replies and sound events.
  void pumpEvents();
  // One tick: clips, handlers, motion, and a draw if there is a window.
  void tick(double elapsedMs);

 private:
  void deliverPointer(PointerAction action, Point p);
  int idleWaitMs();
  template <class F>
  void guarded(const char* what, F&& fn);

  RuntimeOptions m_options;
  double m_fps;
  std::shared_ptr<Stage> m_stage;
  std::shared_ptr<VirtualClock> m_virtualClock;
  std::unique_ptr<SoundSystem> m_sound;
  std::shared_ptr<HttpClient> m_http;
  std::shared_ptr<WebViewFactory> m_webViews;
  std::unique_ptr<Renderer> m_offscreen;  // headless drawing
  std::unique_ptr<WindowHost> m_window;
  std::vector<std::function<void(double)>> m_motion;
  std::function<void(const std::vector<SoundEvent>&)> m_soundSink;
  std::function<void()> m_afterTick;
  std::uint64_t m_ticks = 0;
  double m_frameCarry = 0;
  bool m_quit = false;
  int m_exitCode = 0;
};

}  // namespace platform
