/*
 * Checks that everything a screen hooks up through its bindings (taps, offered methods, frame
 * handlers, tweens and timers) works while the owner lives and stops once the bindings are cleared
 * or destroyed. Office supplies the stage, tap manager, tween manager and timer queue, and its
 * frame() moves them all by one step. TestPop registers one piece of each kind, and each piece
 * bumps its own counter in Calls, so a teardown is proved by counters that stay at zero. The later
 * tests cover ownership: bindings undo only their own registrations and survive the manager and
 * stage they were used with.
 */
#include "common/Bindings.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "common/MyClickManager.h"
#include "platform/display/movie_clip.h"
#include "platform/display/shape.h"
#include "platform/display/stage.h"
#include "platform/time/virtual_clock.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_manager.h"

using platform::Prop;
using platform::Tween;

namespace {

// What each bound piece did after it should have gone quiet.
struct Calls {
  int tap = 0, method = 0, frame = 0, tweenStep = 0, tweenDone = 0, timer = 0, repeat = 0;
  int total() const { return tap + method + frame + tweenStep + tweenDone + timer + repeat; }
};

// A popup as a screen builds one: a button, a cue method, a running tween, a
// frame handler and timers, all through its bindings.
class TestPop : public platform::MovieClip {
 public:
  // Calls is held by reference, so it must outlive the popup; in the tests it belongs to an Office
  // declared before the popup.
  TestPop(MyClickManager& taps, Calls& calls) : bindings(*this, &taps), m_calls(calls) {}

  // Once the popup is held by a shared_ptr (its tween targets it).
  void open(platform::TweenManager& tweens, platform::TimerQueue& timers) {
    button = std::make_shared<platform::Shape>();
    button->name = "close_btn";
    // The filled 100x100 rectangle gives the shape an area that the tap at (50, 50) can hit.
    button->beginFill(0xFFFFFF);
    button->drawRect(0, 0, 100, 100);
    button->endFill();
    addChild(button);
    bindings.tap(button.get(), [this](platform::Event&) {
      ++m_calls.tap;
      // Runs inside the tap handler, which lets a case clear the bindings while one of their own
      // callbacks is still on the stack.
      if (onTap) onTap();
    });
    bindings.offer("animationEnd", [this] { ++m_calls.method; });
    bindings.frame([this] { ++m_calls.frame; });
    // Two seconds are about 48 frames, so the tween is still running at every teardown.
    auto tw = Tween::to(shared_from_this(), 2.0, {{Prop::Alpha, 0.5}});
    tw->setManager(tweens).setOnComplete([this] { ++m_calls.tweenDone; });
    bindings.own(tw)->play();
    bindings.timer(500, [this] { ++m_calls.timer; }, timers);
    bindings.repeat(100, [this] { ++m_calls.repeat; }, timers);
  }

  // A member, so destroying the popup destroys the bindings too; the "destroyed" case relies on
  // this instead of calling clear().
  Bindings bindings;
  std::shared_ptr<platform::Shape> button;
  std::function<void()> onTap;

 private:
  Calls& m_calls;
};

struct Office {
  std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>();
  MyClickManager taps;
  platform::TweenManager tweens;
  platform::VirtualClock clock;
  platform::TimerQueue timers{clock};
  Calls calls;

  // One frame of the game: clips and handlers, tweens, then due timers.
  void frame() {
    stage->tick();
    tweens.advance(1000.0 / 24);
    // The clock takes whole milliseconds, so it moves 42 where the tweens move 1000 / 24, about
    // 41.7. A 40 ms timer is therefore due in the first frame.
    clock.advance(42);
    timers.runDue();
  }
  void tapAt(double x, double y) {
    stage->pointerDown(x, y);
    stage->pointerUp(x, y);
  }
};

}  // namespace

TEST(Bindings, EveryBoundPieceRunsWhileItsOwnerLives) {
  Office o;
  {
    auto pop = std::make_shared<platform::MovieClip>();
    o.stage->addChild(pop);
    Bindings b(*pop, &o.taps);
    auto btn = std::make_shared<platform::Shape>();
    btn->beginFill(0xFFFFFF);
    btn->drawRect(0, 0, 100, 100);
    btn->endFill();
    pop->addChild(btn);
    EXPECT_TRUE(b.tap(btn.get(), [&](platform::Event&) { ++o.calls.tap; }));
    b.offer("animationEnd", [&] { ++o.calls.method; });
    EXPECT_TRUE(b.frame([&] { ++o.calls.frame; }));
    auto tw = Tween::to(pop, 0.1, {{Prop::X, 10}});
    tw->setManager(o.tweens).setOnComplete([&] { ++o.calls.tweenDone; });
    b.own(tw)->play();
    b.timer(40, [&] { ++o.calls.timer; }, o.timers);
    b.repeat(40, [&] { ++o.calls.repeat; }, o.timers);

    o.tapAt(50, 50);
    EXPECT_TRUE(pop->callMethod("animationEnd"));
    // Five frames move the clock 5 * 42 = 210 ms and the tweens about 208 ms. That passes the 0.1
    // s tween and the 40 ms timer, which must each fire just once, and leaves room for at least
    // four 40 ms repeats.
    for (int i = 0; i < 5; ++i) o.frame();
    EXPECT_EQ(o.calls.tap, 1);
    EXPECT_EQ(o.calls.method, 1);
    EXPECT_EQ(o.calls.frame, 5);
    EXPECT_EQ(o.calls.tweenDone, 1);
    EXPECT_EQ(o.calls.timer, 1);
    EXPECT_GE(o.calls.repeat, 4);
    EXPECT_TRUE(b.hasFrameHandler());
  }
}

// Every way a screen goes away leaves nothing of it running: a tap on its
// button, a cue calling its method, the next frames, the tween clock and the
// timer queue all find nothing.
TEST(Bindings, TornDownPopupLeavesNothingBehind) {
  struct Case {
    const char* name;
    // Tears the popup down; the popup may be destroyed by it.
    std::function<void(std::shared_ptr<TestPop>&, Office&)> tearDown;
  };
  const Case cases[] = {
      {"clear", [](std::shared_ptr<TestPop>& p, Office&) { p->bindings.clear(); }},
      {"clear twice",
       [](std::shared_ptr<TestPop>& p, Office&) {
         p->bindings.clear();
         p->bindings.clear();
       }},
      {"destroyed",
       [](std::shared_ptr<TestPop>& p, Office&) {
         p->removeFromParent();
         p.reset();
       }},
      {"cleared, then destroyed",
       [](std::shared_ptr<TestPop>& p, Office&) {
         p->bindings.clear();
         p->removeFromParent();
         p.reset();
       }},
      {"cleared from its own tap",
       [](std::shared_ptr<TestPop>& p, Office& o) {
         // Captures a raw pointer because the popup stores this function itself; a shared_ptr here
         // would make the popup own itself and never be destroyed.
         p->onTap = [raw = p.get()] { raw->bindings.clear(); };
         o.tapAt(50, 50);
         EXPECT_EQ(o.calls.tap, 1);
         // Drops the calls made before the teardown, since the final check wants a total of zero.
         o.calls = {};
       }},
      {"mid-tween, after a few frames",
       [](std::shared_ptr<TestPop>& p, Office& o) {
         // Six frames are 252 ms: the tween is partway, the 100 ms repeat has been due twice, and
         // the 500 ms timer is still waiting.
         for (int i = 0; i < 6; ++i) o.frame();
         EXPECT_GT(o.calls.frame, 0);
         o.calls = {};
         p->bindings.clear();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Office o;
    auto pop = std::make_shared<TestPop>(o.taps, o.calls);
    o.stage->addChild(pop);
    pop->open(o.tweens, o.timers);
    platform::MovieClip* raw = pop.get();
    // The case gets the shared_ptr by reference and may empty it, so the checks that need the
    // popup test pop first.
    c.tearDown(pop, o);

    if (pop) {
      EXPECT_EQ(pop->bindings.size(), 0u);
    }
    EXPECT_EQ(o.taps.size(), 0u);
    EXPECT_EQ(o.tweens.playingCount(), 0u);
    EXPECT_EQ(o.timers.pendingCount(), 0u);
    if (pop) {
      EXPECT_FALSE(raw->callMethod("animationEnd"));
    }
    o.tapAt(50, 50);
    // Sixty frames are 2520 ms, longer than the 2 s tween and the 500 ms timer, so any piece left
    // behind would have fired by the end.
    for (int i = 0; i < 60; ++i) o.frame();
    EXPECT_EQ(o.calls.total(), 0) << "tap " << o.calls.tap << " method " << o.calls.method << " frame "
                                  << o.calls.frame << " tween " << o.calls.tweenDone << " timer "
                                  << o.calls.timer << " repeat " << o.calls.repeat;
  }
}

TEST(Bindings, UndoesOnlyWhatItMade) {
  Office o;
  auto owner = std::make_shared<platform::MovieClip>();
  auto btn = std::make_shared<platform::Shape>();
  owner->addChild(btn);
  o.stage->addChild(owner);
  int theirs = 0;
  // Registered straight with the manager, before the bindings exist, so it is not theirs to
  // replace or remove.
  o.taps.addEventListener(btn.get(), [&](platform::Event&) { ++theirs; });
  owner->offerMethod("kept", [] {});
  {
    // The inner scope destroys the bindings, and that must leave both the foreign tap and the
    // method "kept" in place.
    Bindings b(*owner, &o.taps);
    // The first registration wins; the bindings take none.
    EXPECT_FALSE(b.tap(btn.get(), [](platform::Event&) {}));
    EXPECT_FALSE(b.tap(nullptr, [](platform::Event&) {}));
  }
  EXPECT_NE(o.taps.find(btn.get()), nullptr);
  EXPECT_TRUE(owner->offersMethod("kept"));
}

TEST(Bindings, RetapReplacesTheHandlerAndUntapTakesItOff) {
  Office o;
  auto owner = std::make_shared<platform::MovieClip>();
  auto btn = std::make_shared<platform::Shape>();
  btn->beginFill(0xFFFFFF);
  btn->drawRect(0, 0, 100, 100);
  btn->endFill();
  owner->addChild(btn);
  o.stage->addChild(owner);
  Bindings b(*owner, &o.taps);
  std::string heard;
  b.tap(btn.get(), [&](platform::Event&) { heard += "a"; });
  // A second tap() through the same bindings replaces the handler, whereas a registration made by
  // someone else would be refused.
  b.tap(btn.get(), [&](platform::Event&) { heard += "b"; });
  o.tapAt(50, 50);
  EXPECT_EQ(heard, "b");
  EXPECT_TRUE(b.untap(btn.get()));
  EXPECT_FALSE(b.untap(btn.get()));
  o.tapAt(50, 50);
  EXPECT_EQ(heard, "b");
  // A later registration of the same object by someone else survives the clear.
  o.taps.addEventListener(btn.get(), [&](platform::Event&) { heard += "c"; });
  // After untap the bindings no longer count the button as theirs, so clear() leaves the "c"
  // handler and the last tap is heard.
  b.clear();
  o.tapAt(50, 50);
  EXPECT_EQ(heard, "bc");
}

TEST(Bindings, OutlivedTapManagerAndStageAreLeftAlone) {
  auto owner = std::make_shared<platform::MovieClip>();
  auto btn = std::make_shared<platform::Shape>();
  owner->addChild(btn);
  // Built without a tap manager; use() supplies one later.
  Bindings b(*owner);
  {
    auto stage = std::make_shared<platform::Stage>();
    stage->addChild(owner);
    auto taps = std::make_unique<MyClickManager>();
    b.use(taps.get());
    EXPECT_TRUE(b.tap(btn.get(), [](platform::Event&) {}));
    EXPECT_TRUE(b.frame([] {}));
    // Takes the owner off the stage before the stage is destroyed. The owner lives on in the outer
    // scope, and its bindings still have a tap and a frame handler on record.
    owner->removeFromParent();
  }
  // Manager and stage are gone: clearing must not reach them.
  b.clear();
  EXPECT_EQ(b.size(), 0u);
  // With the manager gone there is nowhere to register, so tap() has to report false.
  EXPECT_FALSE(b.tap(btn.get(), [](platform::Event&) {}));
}
