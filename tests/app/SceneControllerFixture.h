/*
 * Builds the surroundings a scene controller needs without a runtime: a virtual clock, a stage, a
 * bare Main and an ad manager with a fake interstitial. Time moves only through frame(), which
 * advances the clock and then ticks the stage; idle() and untilCover() repeat it until the
 * controller or the cover reaches a given state. The registered factories make scenes that write
 * to one shared log, which a test compares as a single string. SetUp and TearDown can also be
 * called from inside a test to get a fresh controller for each row of a table.
 */
#pragma once
// A stage with Main, its ad manager and scene controller, and scene classes
// "A".."D" and "Title" that log every lifecycle call as "<class><n>.<call>".
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "app/Main.h"
#include "app/SceneController.h"
#include "platform/clip/clip_library.h"
#include "platform/display/stage.h"
#include "platform/time/virtual_clock.h"

// An interstitial that shows when a page is "ready".
class FakeInterAdMC : public InterAdMC {
 public:
  // While false, an ask is still counted in starts but shows nothing, as when no page has arrived.
  bool ready = false;
  int starts = 0;
  bool _start() override {
    ++starts;
    // The base call comes first, so nothing it does to dispFlg can undo the value set after it.
    InterAdMC::_start();
    if (ready) dispFlg = 1;
    return dispFlg == 1;
  }
};

struct SceneLog {
  std::vector<std::string> lines;
  // Instances made so far per class. They number the scenes, so a fresh SceneLog starts again at
  // A1.
  std::map<std::string, int> made;
  // Puts one space between entries, as in "A1._start A1._taiki"; an empty log gives an empty
  // string.
  std::string join() const {
    std::string s;
    for (auto& l : lines) s += (s.empty() ? "" : " ") + l;
    return s;
  }
};

class TestScene : public Scene {
 public:
  TestScene(Main& main, SceneLog& log, const std::string& cls, bool optionalOps)
      : Scene(main), m_log(log), m_optional(optionalOps) {
    name = cls + std::to_string(++log.made[cls]);
  }
  void _start() override { note("_start"); }
  void _remove() override { note("_remove"); }
  void _taiki() override { note("_taiki"); }
  void _fukki() override { note("_fukki"); }
  // Gives one answer for every operation: a scene has all the optional ones or none.
  bool has(SceneOp) const override { return m_optional; }
  void _delete() override {
    // Noted before throwing, so the log proves the call was made even when the controller swallows
    // the error.
    note("_delete");
    if (throwInOptional) throw std::runtime_error("broken _delete");
  }
  void _chudan() override {
    note("_chudan");
    if (throwInOptional) throw std::runtime_error("broken _chudan");
  }
  void _active() override { note("_active"); }

  std::function<void()> onStart;  // runs inside _start
  bool throwInOptional = false;

 private:
  void note(const std::string& call) {
    // The line is written before the hook runs, so calls the hook causes stand after the _start
    // that caused them.
    m_log.lines.push_back(name + "." + call);
    if (call == "_start" && onStart) onStart();
  }
  SceneLog& m_log;
  bool m_optional;
};

class SceneControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ClipLibrary::instance().loadDirectory(KANO_SOURCE_ASSETS "/clips");
    ASSERT_TRUE(platform::ClipLibrary::instance().has("Loading"));
    clock = std::make_shared<platform::VirtualClock>(1'767'225'600'000, 0);
    // The clock is global to the process; the old one is kept for TearDown to put back.
    previousClock = platform::setCurrentClock(clock);
    stage = std::make_shared<platform::Stage>();
    main = std::make_shared<Main>();
    stage->addChild(main);
    main->adManager = std::make_unique<AdManager>();
    inter = std::make_shared<FakeInterAdMC>();
    // Must be in place before the controller is built on this ad manager. The fixture keeps its
    // own pointer to steer the fake.
    main->adManager->interAdMC = inter;
    inter->setSceneChangeDispCnt(7);
    inter->setSceneChangeDispSec(120);
    main->sceneController = std::make_unique<SceneController>(*main, *main->adManager);
    // The cover opens once 80 percent of the content's frame rate is reached over a window of 0.25
    // seconds.
    sc().set_fps_ok_per(80);
    sc().set_fps_ok_sec(0.25);
    for (std::string cls : {"A", "B", "C", "D", "Title"}) registerScene(cls, cls != "D");
  }
  void TearDown() override {
    // The controller was built on references to Main and its ad manager, so it goes while both
    // still exist.
    main->sceneController.reset();
    platform::setCurrentClock(previousClock);
  }

  SceneController& sc() { return *main->sceneController; }

  void registerScene(const std::string& cls, bool optionalOps) {
    sc().registScence(cls, [this, cls, optionalOps](Main& m) {
      auto s = std::make_shared<TestScene>(m, log, cls, optionalOps);
      // Looked up after construction, because the instance name with its number exists only then.
      if (auto it = startHooks.find(s->name); it != startHooks.end()) s->onStart = it->second;
      return s;
    });
  }

  // One displayed frame of `ms` (the content's own rate by default).
  void frame(double ms = 0) {
    if (ms <= 0) ms = 1000.0 / main->fps;
    carry += ms;
    // The clock takes whole milliseconds, so the fraction is carried over. At 24 fps a frame is
    // 41.67 ms and comes out as 41 or 42, which keeps the average right; always cutting to 41
    // would run fast.
    auto whole = static_cast<std::int64_t>(carry);
    carry -= static_cast<double>(whole);
    clock->advance(whole);
    stage->tick();
  }
  void frames(int n, double ms = 0) {
    for (int i = 0; i < n; ++i) frame(ms);
  }
  // Frames until the change has opened the cover; how many it took.
  int idle(int limit = 400) {
    int n = 0;
    while (sc().changing() && n < limit) {
      frame();
      ++n;
    }
    // An ASSERT cannot be used in a function that returns a value, so a cover that stays shut is
    // reported and the count still returned.
    EXPECT_FALSE(sc().changing()) << "the cover never opened";
    return n;
  }
  void untilCover(int coverFrame) {
    for (int n = 0; sc().loading().currentFrame() != coverFrame && n < 100; ++n) frame();
    ASSERT_EQ(sc().loading().currentFrame(), coverFrame);
  }

  // Names of the scenes on Main, bottom first, and where the cover is.
  std::string display() {
    std::string s;
    for (auto& c : main->children()) {
      if (c.get() == &sc().loading()) continue;
      s += (s.empty() ? "" : " ") + c->name;
    }
    return s;
  }
  std::string cover() {
    return sc().loading().parent() ? std::to_string(sc().loading().currentFrame()) : "off";
  }
  // Null when there is no current scene, or when it is not a TestScene.
  TestScene* current() { return dynamic_cast<TestScene*>(sc().currentScene()); }

  std::shared_ptr<platform::VirtualClock> clock;
  std::shared_ptr<platform::Clock> previousClock;
  std::shared_ptr<platform::Stage> stage;
  std::shared_ptr<Main> main;
  std::shared_ptr<FakeInterAdMC> inter;
  SceneLog log;
  std::map<std::string, std::function<void()>> startHooks;  // by instance name, e.g. "Title1"
  double carry = 0;
};
