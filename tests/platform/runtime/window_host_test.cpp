#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>
#include <vector>

#include "platform/device/app_lifecycle.h"
#include "platform/device/signal_watcher.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/window_host.h"
#include "platform/sound/sound_system.h"

using namespace platform;

// The tests run on SDL's dummy video driver: a real window host, no display.
namespace {
struct Seen {
  PointerAction action;
  Point p;
};

void pushButton(Uint32 type, Uint8 button, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  SDL_PushEvent(&e);
}
}  // namespace

TEST(WindowHost, PressesArriveInDesignUnitsAndOnlyTheLeftButtonCounts) {
  WindowHost host("test");
  ASSERT_NE(host.renderer(), nullptr);
  Stage stage(640, 960);
  host.renderer()->render(stage);  // fixes the view the pointer goes back through
  const ViewTransform& view = host.renderer()->view();
  Point out = view.toOutput({100, 200});
  int x = static_cast<int>(out.x), y = static_cast<int>(out.y);
  pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x, y);
  pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, x, y);
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = x;
  move.motion.y = y;
  SDL_PushEvent(&move);
  pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x, y);
  std::vector<Seen> seen;
  host.handleEvents(0, [&](PointerAction a, Point p) { seen.push_back({a, p}); });
  std::vector<PointerAction> actions;
  for (auto& s : seen) {
    actions.push_back(s.action);
    EXPECT_NEAR(s.p.x, 100, 1 / view.scale + 1e-9);
    EXPECT_NEAR(s.p.y, 200, 1 / view.scale + 1e-9);
  }
  // Real mouse motion from the dummy driver may come in between; the order holds.
  std::erase(actions, PointerAction::Move);
  EXPECT_EQ(actions, (std::vector<PointerAction>{PointerAction::Down, PointerAction::Up}));
}

TEST(WindowHost, ClosingTheWindowAndLosingFocusBecomeLifecycleEvents) {
  WindowHost host("test");
  std::vector<std::string> log;
  auto& life = AppLifecycle::instance();
  auto a = life.addListener(AppEvent::Deactivate, [&] { log.push_back("deactivate"); });
  auto b = life.addListener(AppEvent::Exiting, [&] { log.push_back("exiting"); });
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&focus);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  host.handleEvents(0, [](PointerAction, Point) {});
  life.pump();
  life.removeListener(a);
  life.removeListener(b);
  EXPECT_EQ(log, (std::vector<std::string>{"deactivate", "exiting"}));
}

TEST(WindowHost, AHeadlessRuntimeOpensNoVideo) {
  RuntimeOptions o;
  o.headless = true;
  Runtime rt(o);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  ASSERT_NE(rt.renderer(), nullptr);
  EXPECT_TRUE(rt.step());
}

// At frame rate 0 the loop waits without limit; a SIGTERM must still end that wait.
TEST(WindowHost, ASignalEndsAWaitWithoutLimit) {
  ASSERT_TRUE(AppLifecycle::instance().watchSignals());
  WindowHost host("test");
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  raise(SIGTERM);
  host.handleEvents(-1, [](PointerAction, Point) {});
  EXPECT_TRUE(SignalWatcher::take());
}

// A sound's end arrives on the audio thread; the window's wait without limit must end for it, and not before.
TEST(WindowHost, ASoundThatEndsEndsAWaitWithoutLimit) {
  WindowHost host("test");
  SoundSystem sound(SoundSystem::Options{.backend = SoundSystem::Backend::Virtual});
  std::atomic<int> wakes{0};
  sound.setEventListener([&] {
    ++wakes;
    host.wake();
  });
  auto samples = std::make_shared<SoundData>();
  samples->samples.assign(static_cast<size_t>(SoundData::msToFrames(100)) * SoundData::kChannels, 0.0f);
  sound.mixer().play(samples, {});
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  std::atomic<bool> waiting{false};
  std::thread device([&] {
    while (!waiting) std::this_thread::yield();
    for (int block = 0; block < 20; ++block) {  // 20 blocks of 10 ms, as a device would pull them
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      if (block < 9) {
        EXPECT_EQ(wakes, 0) << block;
      }
      sound.mixer().skip(SoundData::msToFrames(10));
    }
  });
  waiting = true;
  host.handleEvents(-1, [](PointerAction, Point) {});
  EXPECT_GE(wakes, 1);
  device.join();
  EXPECT_EQ(wakes, 1);
  auto events = sound.pump();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events.back().kind, SoundEvent::Kind::Ended);
}
