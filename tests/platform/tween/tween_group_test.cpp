#include <string>
#include <vector>

#include "tween_fixture.h"

using platform::Prop;
using platform::Tween;
using platform::TweenGroup;

TEST_F(TweenTest, SerialGroupRunsItsMembersOneAfterAnother) {
  auto g = bind(TweenGroup::serial({Tween::to(target, 1.0, {{Prop::X, 100}}),  //
                                    Tween::to(target, 0.5, {{Prop::Y, 50}})}));
  EXPECT_EQ(g->durationMs(), 1500);
  g->play();
  clock.advance(500);
  EXPECT_DOUBLE_EQ(target->x(), 50);
  EXPECT_EQ(target->y(), 0);
  clock.advance(700);  // 1.2 s: the first has ended exactly, the second is 0.2 s in
  EXPECT_EQ(target->x(), 100);
  EXPECT_DOUBLE_EQ(target->y(), 20);
  clock.advance(300);
  EXPECT_EQ(target->y(), 50);
  EXPECT_FALSE(g->isPlaying());
}

TEST_F(TweenTest, SerialToTweensOfOnePropertyChainTheirStarts) {
  // The second starts from where the first left the value, found when it runs.
  target->setProp(Prop::Y, 500);
  auto g = bind(TweenGroup::serial({Tween::to(target, 5.0 / 24, {{Prop::Y, 380}, {Prop::Alpha, 0}}),
                                    Tween::to(target, 5.0 / 24, {{Prop::Y, 300}, {Prop::Alpha, 1}})}));
  g->play();
  clock.advance(5000);  // one advance past everything still lands each member on its end
  EXPECT_EQ(target->y(), 300);
  EXPECT_EQ(target->getProp(Prop::Alpha), 1);
  g->restart();
  clock.advance(104);  // half-way through the first: it rewound to its own start
  EXPECT_DOUBLE_EQ(target->y(), 500 - 120 * (104.0 / 208));
}

TEST_F(TweenTest, ParallelGroupLastsAsLongAsItsLongestMember) {
  auto other = std::make_shared<FakeTarget>();
  int done = 0;
  auto g = bind(TweenGroup::parallel({Tween::to(target, 1.0, {{Prop::X, 100}}),  //
                                      Tween::to(other, 0.25, {{Prop::X, 10}})}));
  g->setOnComplete([&] { ++done; });
  EXPECT_EQ(g->durationMs(), 1000);
  g->play();
  clock.advance(500);
  EXPECT_DOUBLE_EQ(target->x(), 50);
  EXPECT_EQ(other->x(), 10);
  EXPECT_EQ(done, 0);
  clock.advance(500);
  EXPECT_EQ(target->x(), 100);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, DelaysInsideGroups) {
  auto a = Tween::to(target, 0.5, {{Prop::X, 100}});
  a->setDelay(0.4);
  auto g = bind(TweenGroup::serial());
  g->addDelay(0.1).add(a);
  EXPECT_EQ(g->durationMs(), 1000);
  g->play();
  clock.advance(499);
  EXPECT_EQ(target->x(), 0);
  EXPECT_EQ(target->sets, 0);  // nothing touched during the waits
  clock.advance(251);
  EXPECT_DOUBLE_EQ(target->x(), 50);
}

TEST_F(TweenTest, FunctionStepsFireOnceAcrossFrameBoundaries) {
  // Steps at the start, at an exact frame boundary (83 ms), inside a frame,
  // at the end; the frames are the runtime's 41, 42, 42, ... ms.
  struct Case {
    const char* name;
    std::vector<double> gaps;  // seconds between the steps
  } cases[] = {
      {"start and end", {0, 0.5}},
      {"on a frame boundary", {0.083}},
      {"inside frames", {0.01, 0.2, 0.301}},
      {"two at one instant", {0.1, 0}},
  };
  for (auto& c : cases) {
    std::vector<int> fired(c.gaps.size(), 0);
    std::vector<std::int64_t> firedAt(c.gaps.size(), -1);
    auto g = bind(TweenGroup::serial());
    for (std::size_t i = 0; i < c.gaps.size(); ++i) {
      g->addDelay(c.gaps[i]).addCall([&, i, raw = g.get()] {
        ++fired[i];
        firedAt[i] = raw->positionMs();
      });
    }
    g->play();
    frames(30);
    clock.advance(0);
    double at = 0;
    for (std::size_t i = 0; i < c.gaps.size(); ++i) {
      at += c.gaps[i] * 1000;
      EXPECT_EQ(fired[i], 1) << c.name << " step " << i;
      EXPECT_EQ(firedAt[i], std::int64_t(at + 0.5)) << c.name << " step " << i;  // seen at its own position
    }
    EXPECT_FALSE(g->isPlaying()) << c.name;
  }
}

TEST_F(TweenTest, RepeatsRunTheCycleAgainWithItsStepsEachTime) {
  int calls = 0;
  auto g = bind(TweenGroup::serial({Tween::by(target, 0.1, {{Prop::X, 1}})}));
  g->addCall([&] { ++calls; });
  g->setCycles(3);
  EXPECT_EQ(g->durationMs(), 300);
  g->play();
  clock.advance(150);
  EXPECT_DOUBLE_EQ(target->x(), 0.5);  // relative amounts do not pile up over the cycles
  EXPECT_EQ(calls, 1);
  clock.advance(1000);  // two boundaries in one advance: each cycle's step fires
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(target->x(), 1);

  auto forever = bind(Tween::to(target, 0.2, {{Prop::Y, 10}}));
  forever->setCycles(platform::Animation::kForever);
  forever->play();
  clock.advance(60'050);
  EXPECT_TRUE(forever->isPlaying());
  EXPECT_DOUBLE_EQ(target->y(), 2.5);
  EXPECT_EQ(forever->duration(), std::numeric_limits<double>::infinity());
}

TEST_F(TweenTest, ShakeOfFourLegsRepeatedSixTimes) {
  target->setProp(Prop::X, 200);
  auto leg = [&](double to) { return Tween::to(target, 1.0 / 24, {{Prop::X, to}}); };
  auto shake = bind(TweenGroup::serial({leg(201), leg(200), leg(199), leg(200)}));
  shake->setCycles(6);
  EXPECT_EQ(shake->durationMs(), 6 * 4 * 42);
  shake->play();
  frames(10);
  EXPECT_GE(target->x(), 199);
  EXPECT_LE(target->x(), 201);
  frames(20);
  EXPECT_EQ(target->x(), 200);
  EXPECT_FALSE(shake->isPlaying());
}

TEST_F(TweenTest, ReversedGroupPassesItsStepsBackwardsOnce) {
  std::string log;
  auto g = bind(TweenGroup::serial());
  g->addCall([&] { log += "a"; }).add(Tween::to(target, 0.5, {{Prop::X, 100}})).addCall([&] { log += "b"; });
  g->addDelay(0.5).addCall([&] { log += "c"; });
  g->play();
  clock.advance(700);
  EXPECT_EQ(log, "ab");
  g->reverse();
  clock.advance(200);  // back to 500 ms, where b stands
  EXPECT_EQ(log, "abb");
  EXPECT_EQ(target->x(), 100);
  clock.advance(250);
  EXPECT_DOUBLE_EQ(target->x(), 50);
  g->play();  // forwards again from 250 ms
  clock.advance(250);
  EXPECT_EQ(log, "abbb");
  clock.advance(2000);
  EXPECT_EQ(log, "abbbc");
}

TEST_F(TweenTest, ReverseRightAfterAStepDoesNotFireItAgain) {
  int calls = 0;
  auto g = bind(TweenGroup::serial());
  g->addDelay(0.1).addCall([&] { ++calls; }).addDelay(0.1);
  g->play();
  clock.advance(100);  // lands exactly on the step
  EXPECT_EQ(calls, 1);
  g->reverse();
  clock.advance(50);
  EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, SeekingAppliesValuesAndFiresNoPassedSteps) {
  std::string log;
  auto g = bind(TweenGroup::serial());
  g->add(Tween::to(target, 1.0, {{Prop::X, 100}})).addCall([&] { log += "1"; });
  g->add(Tween::to(target, 1.0, {{Prop::Y, 100}})).addCall([&] { log += "2"; });
  g->setPosition(1.5);
  EXPECT_EQ(target->x(), 100);
  EXPECT_DOUBLE_EQ(target->y(), 50);
  EXPECT_EQ(log, "");
  g->play();
  clock.advance(1000);
  EXPECT_EQ(log, "2");
  // Seeking back rewinds the later member to its start; a new pass fires again.
  g->setPosition(0.5);
  EXPECT_EQ(target->y(), 0);
  EXPECT_DOUBLE_EQ(target->x(), 50);
  g->play();
  clock.advance(2000);
  EXPECT_EQ(log, "212");
  // A step exactly at the seek target fires when play passes it.
  g->setPositionMs(1000);
  g->play();
  clock.advance(10);
  EXPECT_EQ(log, "2121");
}

TEST_F(TweenTest, MembersAreDrivenByTheirGroupOnly) {
  auto member = Tween::to(target, 1.0, {{Prop::X, 100}});
  member->setManager(clock);
  member->play();
  auto g = bind(TweenGroup::serial({member}));
  EXPECT_FALSE(member->isPlaying());  // joining stopped it
  member->play();
  clock.advance(500);
  EXPECT_EQ(target->x(), 0);
  auto other = TweenGroup::serial({member});  // one group at most
  EXPECT_EQ(other->durationMs(), 0);
  g->add(g);  // nor itself
  EXPECT_EQ(g->durationMs(), 1000);
}
