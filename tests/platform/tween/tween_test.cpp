/*
 * Checks the ease curves as plain functions, then single tweens as the fixture's clock is moved by
 * hand. The tween tests follow one pattern: set the target, bind and play the tween, advance by a
 * known time and compare the property with the value worked out for that moment. End values are
 * mostly compared exactly, because a tween has to land on the number it was given, while values on
 * the way allow for rounding. Start values are read at the first run and kept for replays, and
 * several tests depend on that.
 */
#include <cmath>
#include <vector>

#include "platform/display/display_object.h"
#include "platform/tween/ease.h"
#include "tween_fixture.h"

using platform::Ease;
using platform::Prop;
using platform::Tween;

TEST(Ease, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
  // Curves are walked by their number, so this relies on ElasticOut being the last one. A curve
  // declared after it needs a new bound here.
  for (int e = 0; e <= static_cast<int>(Ease::ElasticOut); ++e) {
    auto ease = static_cast<Ease>(e);
    EXPECT_EQ(platform::applyEase(ease, 0.0), 0.0) << e;
    EXPECT_EQ(platform::applyEase(ease, 1.0), 1.0) << e;
    // Times outside 0 to 1 are held at the ends, also for the curves that overshoot on the way.
    EXPECT_EQ(platform::applyEase(ease, -0.5), 0.0) << e;
    EXPECT_EQ(platform::applyEase(ease, 1.5), 1.0) << e;
  }
}

TEST(Ease, KnownPointsAndOvershoot) {
  // The expected values come from the closed forms: QuintOut(0.5) = 1 - 0.5^5 = 0.96875,
  // CubicInOut(0.25) = 4 * 0.25^3 = 0.0625, SineOut(1/3) = sin(30 degrees) = 0.5, ExpoOut(0.1) = 1
  // - 2^-1 = 0.5.
  struct Case {
    Ease ease;
    double t;
    double expected;
  } cases[] = {
      {Ease::Linear, 0.3, 0.3},         {Ease::QuadIn, 0.5, 0.25},     {Ease::QuadOut, 0.5, 0.75},
      {Ease::CubicInOut, 0.25, 0.0625}, {Ease::QuartOut, 0.5, 0.9375}, {Ease::QuintOut, 0.5, 0.96875},
      {Ease::QuintIn, 0.5, 0.03125},    {Ease::SineInOut, 0.5, 0.5},   {Ease::SineOut, 1.0 / 3, 0.5},
      {Ease::ExpoOut, 0.1, 0.5},        {Ease::ExpoInOut, 0.5, 0.5},   {Ease::QuintInOut, 0.75, 0.984375},
  };
  for (auto& c : cases) EXPECT_NEAR(platform::applyEase(c.ease, c.t), c.expected, 1e-12) << int(c.ease);
  // Back and elastic curves leave the range 0 to 1 between their ends, so a property can briefly
  // pass its start or end value.
  EXPECT_LT(platform::applyEase(Ease::BackIn, 0.2), 0.0);
  EXPECT_GT(platform::applyEase(Ease::BackOut, 0.8), 1.0);
  EXPECT_GT(platform::applyEase(Ease::ElasticOut, 0.1), 1.0);
}

TEST_F(TweenTest, LinearTweenFollowsTheClockAndEndsOnItsValues) {
  target->setProp(Prop::X, 10);
  auto tw = bind(Tween::to(target, 1.0, {{Prop::X, 110}, {Prop::Alpha, 0.5}}));
  tw->play();
  EXPECT_EQ(target->x(), 10);  // nothing moves inside play()
  // A quarter of the way: x is 10 + 100 * 0.25 = 35, and alpha is 0.125 because the fixture's
  // target starts at 0.
  clock.advance(250);
  EXPECT_DOUBLE_EQ(target->x(), 35);
  EXPECT_DOUBLE_EQ(target->getProp(Prop::Alpha), 0.125);
  clock.advance(750);
  EXPECT_EQ(target->x(), 110);
  EXPECT_EQ(target->getProp(Prop::Alpha), 0.5);
  EXPECT_FALSE(tw->isPlaying());
  EXPECT_EQ(clock.playingCount(), 0u);
}

TEST_F(TweenTest, StartValuesAreThoseFoundWhenTheTweenFirstRuns) {
  // The start is taken after the delay, not at creation nor at play().
  auto tw = bind(Tween::to(target, 0.2, {{Prop::X, 100}}));
  tw->setDelay(3.0 / 24);  // 125 ms
  target->setProp(Prop::X, 20);
  tw->play();
  target->setProp(Prop::X, 40);
  clock.advance(100);
  EXPECT_EQ(target->x(), 40);  // still waiting: untouched
  target->setProp(Prop::X, 60);
  // The three values set before tell the possible start moments apart. Halfway to 100, a start of
  // 20 would give 60, a start of 40 would give 70, and only the 60 found after the delay gives 80.
  clock.advance(125);  // 225 ms: 100 ms into the move
  EXPECT_DOUBLE_EQ(target->x(), 80);
  EXPECT_TRUE(tw->hasStarted());
}

TEST_F(TweenTest, FromToAndRelativeValues) {
  target->setProp(Prop::Y, 300);
  target->setProp(Prop::X, 10);
  auto drop = bind(Tween::fromTo(target, 1.0, {{Prop::Y, 200, 300}}));
  auto lift = bind(Tween::by(target, 0.7, {{Prop::X, -50}}));
  drop->play();
  lift->play();
  // An advance by 0 is enough for the first run: it takes the start values and applies them
  // without any time passing.
  clock.advance(0);
  EXPECT_EQ(target->y(), 200);  // the from value, applied on the first run
  EXPECT_EQ(target->x(), 10);
  // At 350 ms drop has done 35% of its 100, giving 235, and lift half of its 700 ms, giving 10 -
  // 25 = -15.
  clock.advance(350);
  EXPECT_DOUBLE_EQ(target->y(), 235);
  EXPECT_DOUBLE_EQ(target->x(), -15);
  clock.advance(650);
  EXPECT_EQ(target->y(), 300);
  EXPECT_EQ(target->x(), -40);
  // A replay moves by the same amount from the same start: it does not add up.
  lift->restart();
  clock.advance(700);
  EXPECT_EQ(target->x(), -40);
}

TEST_F(TweenTest, ZeroDurationJumpsToItsEndOnTheNextAdvance) {
  target->setProp(Prop::Alpha, 1);
  int done = 0;
  auto tw = bind(Tween::to(target, 0, {{Prop::Alpha, 0}}));
  tw->setOnComplete([&] { ++done; });
  tw->play();
  EXPECT_EQ(target->getProp(Prop::Alpha), 1);
  EXPECT_TRUE(tw->isPlaying());
  // Even without a duration the jump and the completion wait for an advance, so play() itself
  // never changes the target.
  clock.advance(0);
  EXPECT_EQ(target->getProp(Prop::Alpha), 0);
  EXPECT_FALSE(tw->isPlaying());
  clock.advance(42);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(tw->durationMs(), 0);
}

TEST_F(TweenTest, SeventySecondTweenReachesItsExactEndOnTheFrameItIsDue) {
  // Neither value is exact in binary, so an end computed as start plus difference could miss by a
  // rounding. The exact comparison below needs the end value itself to be written.
  target->setProp(Prop::X, 0.1);
  auto tw = bind(Tween::to(target, 70.0, {{Prop::X, 123.456789}}, Ease::QuintOut));
  int done = 0;
  tw->setOnComplete([&] { ++done; });
  tw->play();
  // A frame is 1000/24 ms, not a whole number. After 1680 of them the fractions must add up to
  // 70,000 ms, neither a frame early nor a frame late.
  frames(1679);  // 69,958 ms
  EXPECT_TRUE(tw->isPlaying());
  EXPECT_NE(target->x(), 123.456789);
  frames(1);  // 70,000 ms
  EXPECT_EQ(target->x(), 123.456789);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(tw->positionMs(), 70000);
}

TEST_F(TweenTest, FractionsOfAMillisecondAreCarriedForward) {
  auto tw = bind(Tween::to(target, 0.01, {{Prop::X, 10}}));
  tw->play();
  // Twelve quarters make 3 ms. The position is in whole milliseconds, so cutting each step down on
  // its own would leave it at 0.
  for (int i = 0; i < 12; ++i) clock.advance(0.25);
  EXPECT_EQ(tw->positionMs(), 3);
  EXPECT_DOUBLE_EQ(target->x(), 3);
  clock.advance(-5);  // a clock going back moves nothing
  // NaN compares false with every number, so a plain test for negative steps would let it through
  // and spoil the position.
  clock.advance(std::nan(""));
  EXPECT_EQ(tw->positionMs(), 3);
}

TEST_F(TweenTest, BezierPathPassesItsEndPointsAndMidpoint) {
  // With the start at 0 the path is x = 2u(1-u) * 100 + u*u * 200 and y = -200u(1-u), where u is
  // the eased time. At u = 0.5 that gives 50 + 50 = 100 and -50.
  struct Case {
    double at;  // seconds
    Ease ease;
    double x;
    double y;
  };
  // From (0, 0) towards (100, -100), ending at (200, 0); 1 s.
  const Case cases[] = {
      {0.0, Ease::Linear, 0, 0},
      {0.5, Ease::Linear, 100, -50},
      {1.0, Ease::Linear, 200, 0},
      // Eased parameter: QuintOut(0.5) = 31/32.
      {0.5, Ease::QuintOut, 2 * 31.0 / 32 * 100 * (1.0 / 32) + 200 * (31.0 / 32) * (31.0 / 32),
       -200 * (1.0 / 32) * (31.0 / 32)},
  };
  for (auto& c : cases) {
    // A fresh target for each case, starting at (0, 0), so a tween left unfinished by an earlier
    // case cannot move it.
    auto t = std::make_shared<FakeTarget>();
    auto tw =
        bind(Tween::bezier(t, 1.0, {.controlX = 100, .controlY = -100, .endX = 200, .endY = 0}, c.ease));
    tw->play();
    clock.advance(c.at * 1000);
    EXPECT_NEAR(t->x(), c.x, 1e-9) << c.at;
    EXPECT_NEAR(t->y(), c.y, 1e-9) << c.at;
  }
}

TEST_F(TweenTest, FlightStartsFromWhereTheFigureStandsAfterItsDelay) {
  auto figure = std::make_shared<platform::DisplayObject>();
  figure->x = 100;
  figure->y = 600;
  auto fly = bind(Tween::bezier(figure, 3.0, {.controlX = 170, .controlY = 150, .endX = 320, .endY = 50},
                                Ease::QuintOut));
  fly->setDelay(3.0 / 24);
  fly->play();
  frames(2);  // 83 ms: still in the delay; the walk still moves it
  figure->x = 110;
  frames(1);  // 125 ms: the flight begins here
  // The delay has just run out and the flight is at position 0, so the figure stands at the 110 it
  // was moved to, not at the 100 it had when play() was called.
  EXPECT_EQ(figure->x, 110);
  frames(72);  // 3,125 ms
  EXPECT_EQ(figure->x, 320);
  EXPECT_EQ(figure->y, 50);
  EXPECT_FALSE(fly->isPlaying());
}

TEST_F(TweenTest, StopPausesWithoutCompletionAndPlayResumes) {
  int done = 0;
  auto tw = bind(Tween::to(target, 1.0, {{Prop::X, 100}}));
  tw->setOnComplete([&] { ++done; });
  tw->play();
  clock.advance(400);
  // The 400 ms that pass while stopped do not count. Playing goes on from 400, so 600 ms more
  // reach the end.
  tw->stop();
  clock.advance(400);
  EXPECT_DOUBLE_EQ(target->x(), 40);
  EXPECT_FALSE(tw->isPlaying());
  tw->play();
  clock.advance(600);
  EXPECT_EQ(target->x(), 100);
  EXPECT_EQ(done, 1);
  // play() at the end replays from the start.
  tw->play();
  clock.advance(500);
  EXPECT_DOUBLE_EQ(target->x(), 50);
  clock.advance(500);
  EXPECT_EQ(done, 2);
}

TEST_F(TweenTest, ReverseRunsBackFromWhereItStandsAndCompletesAtTheStart) {
  target->setProp(Prop::X, 0);
  int done = 0;
  auto tw = bind(Tween::to(target, 1.0, {{Prop::X, 100}}));
  tw->setOnComplete([&] { ++done; });
  tw->play();
  clock.advance(600);
  // Going back from 600 ms, 200 ms lead to position 400 and x = 40. The next 1000 ms are more than
  // the way left, so the tween halts at 0 and completes there.
  tw->reverse();
  EXPECT_TRUE(tw->isReversed());
  clock.advance(200);
  EXPECT_DOUBLE_EQ(target->x(), 40);
  clock.advance(1000);
  EXPECT_EQ(target->x(), 0);
  EXPECT_EQ(tw->positionMs(), 0);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, PulseThereAndBackStartsFromTheColoursFoundAtItsFirstRun) {
  auto img = std::make_shared<platform::DisplayObject>();
  img->colorTransform.redMultiplier = 0.9;
  auto pulse = bind(Tween::to(img, 0.5,
                              {{Prop::RedMultiplier, 0.5},
                               {Prop::GreenMultiplier, 0.5},
                               {Prop::BlueMultiplier, 0.5},
                               {Prop::RedOffset, 121},
                               {Prop::GreenOffset, 0},
                               {Prop::BlueOffset, 0}}));
  // Each leg counts as a cycle: 500 ms out and 500 ms back make the 1000 ms.
  pulse->setCycles(2).setYoyo(true);
  EXPECT_EQ(pulse->durationMs(), 1000);
  // Halfway out red is between 0.9 and 0.5, so 0.7, and the offset is half of 121. The second
  // round expects the same numbers although red was set to 0.2 in between; a start read anew would
  // give 0.35.
  for (int round = 0; round < 2; ++round) {
    pulse->restart();
    clock.advance(250);
    EXPECT_DOUBLE_EQ(img->colorTransform.redMultiplier, 0.7);
    EXPECT_DOUBLE_EQ(img->colorTransform.redOffset, 60.5);
    clock.advance(250);
    EXPECT_EQ(img->colorTransform.redOffset, 121);
    clock.advance(250);
    EXPECT_DOUBLE_EQ(img->colorTransform.greenMultiplier, 0.75);
    clock.advance(250);
    EXPECT_EQ(img->colorTransform.redMultiplier, 0.9);
    EXPECT_EQ(img->colorTransform.redOffset, 0);
    EXPECT_FALSE(pulse->isPlaying());
    img->colorTransform.redMultiplier = 0.2;  // the replay still returns to 0.9
  }
}

TEST_F(TweenTest, DestroyedTargetStopsTheTweenSilently) {
  auto obj = std::make_shared<platform::DisplayObject>();
  int done = 0;
  auto tw = bind(Tween::to(obj, 1.0, {{Prop::X, 100}}));
  tw->setOnComplete([&] { ++done; });
  tw->play();
  clock.advance(100);
  // The tween holds no ownership of its target. It finds the target gone at the next advance and
  // leaves the clock without calling its completion handler.
  obj.reset();
  clock.advance(100);
  EXPECT_FALSE(tw->isPlaying());
  clock.advance(1000);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(clock.playingCount(), 0u);
}
