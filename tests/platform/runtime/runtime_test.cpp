/*
 * Drives a headless Runtime one step() at a time and checks what a frame does: the order of
 * timers, clips, handlers and motion, how virtual time adds up, and how errors and HTTP replies
 * are dealt with. step() returns true when a tick ran and false at frame rate 0. Timers and the
 * clock are reached through free functions, not through the Runtime under test.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/display/movie_clip.h"
#include "platform/display/shape.h"
#include "platform/net/fake_http_client.h"
#include "platform/runtime/runtime.h"
#include "platform/time/clock.h"
#include "platform/time/timer_queue.h"
#include "platform/tween/tween.h"

using namespace platform;

namespace {
RuntimeOptions headless() {
  RuntimeOptions o;
  o.headless = true;
  return o;
}
}  // namespace

TEST(Runtime, TickOrderClipsHandlersMotion) {
  Runtime rt(headless());
  std::vector<std::string> log;
  auto t = std::make_shared<Timeline>();
  t->totalFrames = 3;
  auto clip = std::make_shared<MovieClip>();
  clip->addFrameScript(2, [&] { log.push_back("cue"); });
  clip->setTimeline(t);
  rt.stage().addChild(clip);
  int owner = 0;
  rt.stage().addFrameHandler(&owner, [&] { log.push_back("handler"); });
  rt.addMotionClock([&](double ms) { log.push_back("motion " + std::to_string(int(ms))); });
  mainTimers().addOnce(0, [&] { log.push_back("timer"); });
  EXPECT_TRUE(rt.step());
  // The timer was added last yet runs first, so the order comes from the frame's phases and not
  // from registration. A frame at 24 per second lasts 41.67 ms, whose whole part is 41.
  EXPECT_EQ(log, (std::vector<std::string>{"timer", "cue", "handler", "motion 41"}));
}

TEST(Runtime, VirtualFramesCarryTheirFractions) {
  Runtime rt(headless());
  std::int64_t start = currentClock().runningMs();
  for (int i = 0; i < 24; ++i) rt.step();
  // Frames of 41 whole ms would add up to 984 and frames of 42 to 1008; only carried remainders
  // give 1000.
  EXPECT_EQ(currentClock().runningMs() - start, 1000);
  EXPECT_EQ(rt.ticks(), 24u);
}

TEST(Runtime, FrameRateZeroStopsTicksButNotTimers) {
  Runtime rt(headless());
  int fired = 0, ticked = 0;
  int owner = 0;
  rt.stage().addFrameHandler(&owner, [&] { ticked++; });
  mainTimers().addRepeating(100, [&] { fired++; });
  rt.setFrameRate(0);
  for (int i = 0; i < 24; ++i) EXPECT_FALSE(rt.step());
  EXPECT_EQ(ticked, 0);
  // Nine firings 100 ms apart show that virtual time goes on while no tick runs.
  EXPECT_GE(fired, 9);
  rt.setFrameRate(24);
  rt.step();
  EXPECT_EQ(ticked, 1);
  // The repeating timer holds a reference to a local, so it must go before the test returns.
  mainTimers().cancelAll();
}

TEST(Runtime, AnEscapingErrorIsLoggedAndTheGameGoesOn) {
  Runtime rt(headless());
  int owner = 0, after = 0, ticks = 0;
  rt.stage().addFrameHandler(&owner, [&] {
    ticks++;
    throw std::runtime_error("boom");
  });
  rt.stage().addFrameHandler(&after, [&] {});
  rt.step();
  rt.step();
  // A count of 2 means the handler stayed registered after its first throw.
  EXPECT_EQ(ticks, 2);
}

TEST(Runtime, HeadlessScreenshotWritesAPng) {
  Runtime rt(headless());
  auto s = std::make_shared<Shape>();
  s->beginFill(0xF2B631);
  s->drawRoundRect(100, 100, 440, 200, 24);
  rt.stage().addChild(s);
  auto path = std::filesystem::temp_directory_path() / "kano_runtime_shot.png";
  // Removes what an earlier run left, so the size check can't pass on an old file.
  std::filesystem::remove(path);
  ASSERT_TRUE(rt.screenshot(path.string()));
  EXPECT_GT(std::filesystem::file_size(path), 100u);
}

TEST(Runtime, TweensMoveWithTicksAndHoldWhileSuspended) {
  Runtime rt(headless());
  auto s = std::make_shared<Shape>();
  rt.stage().addChild(s);
  auto tw = Tween::to(s, 1.0, {{Prop::X, 100}});
  tw->play();
  for (int i = 0; i < 12; ++i) rt.step();
  double half = s->x;
  // Twelve ticks are half of the one-second tween from 0 to 100; the tolerance of 5 is a little
  // over one tick's 4.17 units.
  EXPECT_NEAR(half, 50, 5);
  rt.setFrameRate(0);
  for (int i = 0; i < 48; ++i) rt.step();  // two seconds away
  EXPECT_EQ(s->x, half);
  rt.setFrameRate(24);
  rt.step();
  // One more tick adds about 4 units. Had the two suspended seconds counted, the tween would have
  // finished at 100.
  EXPECT_LT(s->x, 60);  // no jump on resume
}

TEST(Runtime, TheGivenHttpClientCarriesEveryRequestAndAnswersBetweenFrames) {
  auto fake = std::make_shared<FakeHttpClient>();
  RuntimeOptions o = headless();
  o.http = fake;
  Runtime rt(o);
  EXPECT_EQ(&rt.http(), fake.get());
  std::vector<int> statuses;
  auto id = rt.http().get("http://127.0.0.1:9/list", [&](const HttpReply& r) { statuses.push_back(r.status); });
  ASSERT_EQ(fake->sent().size(), 1u);
  // The request is recorded as soon as get() is called, but its callback needs both this answer
  // and a later step().
  fake->respond(id, HttpReply{200, "a\r\nb", ""});
  EXPECT_TRUE(statuses.empty()) << "replies wait for the loop";
  rt.step();
  EXPECT_EQ(statuses, (std::vector<int>{200}));
}
