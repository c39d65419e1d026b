/*
 * Drives tweens and tween groups through the fixture's hand-moved clock and checks what may happen
 * to them while they run. Callbacks stop, restart, reverse or release animations from inside an
 * advance, kills reach targets held in groups, and two managers keep their own time. Nothing moves
 * between calls to advance(), so each check sees a settled state. The global operator new is
 * replaced for the whole program, but it counts only while the last test has armed it.
 */
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "platform/display/display_object.h"
#include "tween_fixture.h"

using platform::Prop;
using platform::Tween;
using platform::TweenGroup;

namespace {
// Counts every allocation of this test program while armed.
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
}  // namespace

// GCC takes the malloc inside a replaced operator new for a mismatch with delete.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  if (g_counting) ++g_allocations;
  // malloc(0) may return null, which would look like running out of memory, so an empty request
  // asks for one byte.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
// The compiler may pick this sized form on its own. It must end in free() as well, because the
// memory came from malloc.
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
#pragma GCC diagnostic pop

TEST_F(TweenTest, CompletionMayKillRestartOrStartOthersDuringTheAdvance) {
  auto other = std::make_shared<FakeTarget>();
  auto a = bind(Tween::to(target, 0.1, {{Prop::X, 1}}));
  auto b = bind(Tween::to(other, 1.0, {{Prop::X, 100}}));
  auto c = bind(Tween::to(other, 1.0, {{Prop::Y, 100}}));
  int aDone = 0;
  a->setOnComplete([&] {
    ++aDone;
    // The kill has to come before c->play(): c moves the same target and would be stopped along
    // with b.
    clock.killTweensOf(other);  // b, which comes later in this very advance
    c->play();                  // starts, but first moves on the next advance
    a->restart();               // replays itself
  });
  a->play();
  b->play();
  clock.advance(100);
  EXPECT_EQ(aDone, 1);
  EXPECT_FALSE(b->isPlaying());
  EXPECT_EQ(other->x(), 0);
  EXPECT_EQ(other->y(), 0);
  EXPECT_TRUE(a->isPlaying());
  EXPECT_EQ(a->positionMs(), 0);
  // 50 ms later c has done 50 of its 1000 ms towards 100, which gives 5. The restarted a has done
  // 50 of its 100 ms towards 1, which gives 0.5.
  clock.advance(50);
  EXPECT_DOUBLE_EQ(other->y(), 5);
  EXPECT_DOUBLE_EQ(target->x(), 0.5);
}

TEST_F(TweenTest, FunctionStepStoppingItsOwnGroupLeavesThePlayheadThere) {
  std::string log;
  std::int64_t stoppedAt = -1;
  auto g = bind(TweenGroup::serial());
  // The serial timeline is "a" at 0 ms, "b" at 50 ms, "c" at 100 ms, then the tween from 100 to
  // 200 ms.
  g->addCall([&] { log += "a"; }).addDelay(0.05).addCall([&] {
    log += "b";
    stoppedAt = g->positionMs();
    g->stop();
  });
  g->addDelay(0.05).addCall([&] { log += "c"; }).add(Tween::to(target, 0.1, {{Prop::X, 10}}));
  int done = 0;
  g->setOnComplete([&] { ++done; });
  g->play();
  // 300 ms would carry the group past its end at 200 ms. The playhead staying at 50 shows that
  // stop() also discards what was left of this advance.
  clock.advance(300);
  EXPECT_EQ(log, "ab");
  EXPECT_EQ(stoppedAt, 50);
  EXPECT_EQ(g->positionMs(), 50);
  EXPECT_EQ(target->x(), 0);
  EXPECT_FALSE(g->isPlaying());
  g->play();  // on from the step that stopped it, which does not fire again
  clock.advance(300);
  EXPECT_EQ(log, "abc");
  EXPECT_EQ(target->x(), 10);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, FunctionStepMayReverseItsGroupFromItsOwnPosition) {
  std::string log;
  auto g = bind(TweenGroup::serial({Tween::to(target, 0.1, {{Prop::X, 10}})}));
  g->addCall([&] {
    log += "turn";
    g->reverse();
  });
  g->addDelay(0.1);
  g->play();
  // The tween ends at 100 ms and the step turns the group round there. The remaining 50 ms are not
  // spent on the way back, so the position is still 100; the next 40 ms bring it to 60 and x to 6.
  clock.advance(150);
  EXPECT_EQ(g->positionMs(), 100);
  EXPECT_EQ(target->x(), 10);
  clock.advance(40);
  EXPECT_DOUBLE_EQ(target->x(), 6);
  clock.advance(100);
  EXPECT_EQ(target->x(), 0);
  EXPECT_EQ(log, "turn");
}

TEST_F(TweenTest, CallbackMayDropTheLastHandleOfWhatIsRunning) {
  // The step owns the holder and the holder owns the group, a ring that would keep all of them
  // alive. The reset inside the step breaks it.
  auto holder = std::make_shared<std::shared_ptr<TweenGroup>>();
  *holder = bind(TweenGroup::serial());
  (*holder)->addCall([holder] { holder->reset(); });  // the group's own handle goes
  (*holder)->add(Tween::to(target, 0.05, {{Prop::X, 5}}));
  (*holder)->play();
  clock.advance(10);
  EXPECT_EQ(*holder, nullptr);
  clock.advance(100);  // still playing, kept alive by the clock
  EXPECT_EQ(target->x(), 5);
  EXPECT_EQ(clock.playingCount(), 0u);
}

TEST_F(TweenTest, KillTweensOfStopsItsTweensAndGroupsHoldingThemOnly) {
  auto cup1 = std::make_shared<FakeTarget>();
  auto cup2 = std::make_shared<FakeTarget>();
  int done = 0;
  auto own = bind(Tween::to(cup1, 1.0, {{Prop::X, 100}}));
  // One member moves cup1 and the other cup2. Killing the tweens of cup1 stops the whole group, so
  // it never completes and only the unrelated tween adds to done.
  auto swap = bind(TweenGroup::parallel({Tween::to(cup1, 1.0, {{Prop::Y, 100}}),  //
                                         Tween::to(cup2, 1.0, {{Prop::Y, 100}})}));
  auto unrelated = bind(Tween::to(cup2, 1.0, {{Prop::X, 100}}));
  for (auto* a : {static_cast<platform::Animation*>(own.get()), static_cast<platform::Animation*>(swap.get()),
                  static_cast<platform::Animation*>(unrelated.get())}) {
    a->setOnComplete([&] { ++done; });
    a->play();
  }
  clock.advance(100);
  clock.killTweensOf(cup1.get());
  EXPECT_FALSE(own->isPlaying());
  EXPECT_FALSE(swap->isPlaying());
  EXPECT_TRUE(unrelated->isPlaying());
  clock.advance(900);
  EXPECT_DOUBLE_EQ(cup1->x(), 10);
  EXPECT_EQ(cup2->x(), 100);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, GroupGoesOnWhenOneMembersTargetIsDestroyed) {
  auto gone = std::make_shared<platform::DisplayObject>();
  int done = 0;
  auto g = bind(TweenGroup::parallel({Tween::to(gone, 1.0, {{Prop::X, 100}}),  //
                                      Tween::to(target, 1.0, {{Prop::X, 100}})}));
  g->setOnComplete([&] { ++done; });
  g->play();
  clock.advance(100);
  // A tween does not keep its target alive. The member without a target drops out, and the other
  // still brings the group to its completion at 1000 ms.
  gone.reset();
  clock.advance(900);
  EXPECT_EQ(target->x(), 100);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, ManagersAreSeparateClocks) {
  platform::TweenManager second;
  auto tw = Tween::to(target, 1.0, {{Prop::X, 100}});
  // The manager is set by hand here instead of through bind(), so this tween listens to the second
  // clock and not to the fixture's.
  tw->setManager(second).setDelay(0);
  tw->play();
  clock.advance(500);
  EXPECT_EQ(target->x(), 0);
  second.advance(500);
  EXPECT_DOUBLE_EQ(target->x(), 50);
  EXPECT_EQ(clock.playingCount(), 0u);
  EXPECT_EQ(second.playingCount(), 1u);
  second.stopAll();
  EXPECT_EQ(second.playingCount(), 0u);
}

TEST_F(TweenTest, SteadyAdvanceAllocatesNothing) {
  std::vector<std::shared_ptr<FakeTarget>> targets;
  for (int i = 0; i < 50; ++i) {
    targets.push_back(std::make_shared<FakeTarget>());
    auto g = bind(TweenGroup::serial({Tween::to(targets.back(), 10.0, {{Prop::X, 100}, {Prop::Y, 5}})}));
    g->addCall([] {});
    g->setCycles(platform::Animation::kForever);
    g->play();
    bind(Tween::bezier(targets.back(), 60.0, {.controlX = 1, .controlY = 2, .endX = 3, .endY = 4}))->play();
  }
  // The first frames run before counting starts, so anything allocated once at the start of an
  // animation is left out.
  frames(3);
  g_allocations = 0;
  g_counting = true;
  // 300 frames of 1/24 s make 12.5 s: each 10 s group wraps once, while the 60 s curves are still
  // under way.
  frames(300);  // crosses several cycle ends and their steps
  // Counting stops before the checks, which may allocate themselves.
  g_counting = false;
  EXPECT_EQ(g_allocations, 0);
  // 50 groups and 50 curves; a tween inside a group is not counted on its own. The loop kept no
  // handles, so the clock alone keeps them alive.
  EXPECT_EQ(clock.playingCount(), 100u);
}
