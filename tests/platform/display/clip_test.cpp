/*
 * Checks how a clip moves along its timeline and how the stage's tick drives clips and frame
 * handlers. The clip tests build a timeline with cues, labels or tracks, hand it to a clip, then
 * call tick() or gotoAndPlay() and read the frame, the properties or a log filled by callbacks.
 * Entering a frame runs what is attached to it, frame 1 included, so scripts go on before
 * setTimeline() where frame 1 counts.
 */
#include <gtest/gtest.h>

#include "platform/display/movie_clip.h"
#include "platform/display/stage.h"

using namespace platform;

namespace {
std::shared_ptr<Timeline> frames(int n) {
  auto t = std::make_shared<Timeline>();
  t->totalFrames = n;
  return t;
}
CueAction act(CueAction::Kind k) {
  CueAction a;
  a.kind = k;
  return a;
}
}  // namespace

// setTimeline() puts the clip on frame 1, so one tick enters frame 2 and runs its script before
// the handlers; hence "a:2". The third registration has the same owner address as the first and is
// dropped.
TEST(MovieClip, TickOrderIsClipsThenHandlersInAttachOrder) {
  auto stage = std::make_shared<Stage>();
  auto t = frames(5);
  std::vector<std::string> log;
  auto clip = std::make_shared<MovieClip>();
  clip->addFrameScript(2, [&] { log.push_back("cue2"); });
  clip->setTimeline(t);
  stage->addChild(clip);
  int a = 0, b = 0;
  stage->addFrameHandler(&a, [&] { log.push_back("a:" + std::to_string(clip->currentFrame())); });
  stage->addFrameHandler(&b, [&] { log.push_back("b"); });
  stage->addFrameHandler(&a, [&] { log.push_back("a-again"); });  // same owner: kept once
  stage->tick();
  EXPECT_EQ(log, (std::vector<std::string>{"cue2", "a:2", "b"}));
}

// In the first tick a removes b before its turn, so b does not run, and c, added in the same
// dispatch, waits for the second tick. There the repeated add of c changes nothing.
TEST(MovieClip, HandlersAttachedOrDetachedDuringDispatch) {
  auto stage = std::make_shared<Stage>();
  std::vector<std::string> log;
  int a = 0, b = 0, c = 0;
  stage->addFrameHandler(&a, [&] {
    log.push_back("a");
    stage->removeFrameHandler(&b);
    stage->addFrameHandler(&c, [&] { log.push_back("c"); });
  });
  stage->addFrameHandler(&b, [&] { log.push_back("b"); });
  stage->tick();
  stage->tick();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "a", "c"}));
}

TEST(MovieClip, GotoRunsTheDestinationCueInsideTheCall) {
  auto t = frames(18);
  CueAction hide = act(CueAction::Kind::Hide);
  CueAction park = act(CueAction::Kind::SetPosition);
  park.x = -3000;
  // Stop does not hold back the hide and the move listed after it in the same frame.
  t->cues[1] = {act(CueAction::Kind::Stop), hide, park};
  CueAction show = act(CueAction::Kind::Show);
  CueAction place = act(CueAction::Kind::SetPosition);
  place.x = 320;
  place.y = 480;
  t->cues[2] = {show, place};
  // Passing the timeline to the constructor enters frame 1 at once, so its three cues have taken
  // effect before the first check.
  auto clip = std::make_shared<MovieClip>(t);
  EXPECT_FALSE(clip->isPlaying());
  EXPECT_FALSE(clip->visible);
  EXPECT_EQ(clip->x, -3000);
  clip->gotoAndPlay(2);
  EXPECT_TRUE(clip->visible);  // no tick needed
  EXPECT_EQ(clip->x, 320);
  EXPECT_EQ(clip->y, 480);
}

TEST(MovieClip, AdvancesExactlyOneFramePerTickAndOnlyOnStage) {
  auto stage = std::make_shared<Stage>();
  auto t = frames(4);
  std::vector<int> seen;
  auto clip = std::make_shared<MovieClip>();
  for (int f = 1; f <= 4; ++f) clip->addFrameScript(f, [&, f] { seen.push_back(f); });
  clip->setTimeline(t);
  for (int i = 0; i < 3; ++i) stage->tick();  // off the stage: holds
  EXPECT_EQ(clip->currentFrame(), 1);
  stage->addChild(clip);
  for (int i = 0; i < 5; ++i) stage->tick();
  // The leading 1 comes from setTimeline(); the five ticks on stage add 2, 3, 4, then wrap to 1
  // and 2.
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 1, 2}));
}

TEST(MovieClip, AClipJumpedByAnEarlierCueDoesNotAlsoAdvance) {
  auto stage = std::make_shared<Stage>();
  auto parentT = frames(3);
  CueAction jump = act(CueAction::Kind::GotoAndPlay);
  jump.target = "child";
  jump.frame = 5;
  parentT->cues[2] = {jump};
  auto parent = std::make_shared<MovieClip>();
  auto child = std::make_shared<MovieClip>();
  child->name = "child";
  parent->addChild(child);
  stage->addChild(parent);
  parent->setTimeline(parentT);
  child->setTimeline(frames(10));
  // The parent enters frame 2 and its cue sends the child to 5. The child's own advance in this
  // tick must be skipped, or it would end on 6.
  stage->tick();
  EXPECT_EQ(child->currentFrame(), 5);  // entered 5 by the cue, not 6
  stage->tick();
  EXPECT_EQ(child->currentFrame(), 6);
}

TEST(MovieClip, LabelsKeyframesAndStoppingCues) {
  auto t = frames(40);
  t->labels = {{"openFrame", 2}, {"closeFrame", 30}};
  CueAction stop = act(CueAction::Kind::Stop);
  CueAction call = act(CueAction::Kind::Call);
  call.method = "animationEnd";
  t->cues[29] = {stop};
  t->cues[40] = {stop, call};
  Track tr;
  tr.child = "panel";
  Keyframe k1;
  k1.frame = 2;
  k1.props.alpha = 0;
  k1.tween = true;
  Keyframe k2;
  k2.frame = 12;
  k2.props.alpha = 1;
  tr.keys = {k1, k2};
  t->tracks = {tr};
  auto host = std::make_shared<Container>();
  int ended = 0;
  host->offerMethod("animationEnd", [&] { ended++; });
  auto stage = std::make_shared<Stage>();
  stage->addChild(host);
  auto clip = std::make_shared<MovieClip>();
  auto panel = std::make_shared<Container>();
  panel->name = "panel";
  clip->addChild(panel);
  host->addChild(clip);
  clip->setTimeline(t);
  clip->gotoAndPlay("openFrame");
  EXPECT_DOUBLE_EQ(panel->alpha, 0);
  for (int i = 0; i < 5; ++i) stage->tick();
  // Five ticks from frame 2 reach frame 7, and (7 - 2) / (12 - 2) is 0.5.
  EXPECT_DOUBLE_EQ(panel->alpha, 0.5);
  // More ticks than the 22 left to frame 29, whose Stop cue keeps the clip from running into the
  // closing part at 30.
  for (int i = 0; i < 40; ++i) stage->tick();
  EXPECT_EQ(clip->currentFrame(), 29);
  EXPECT_EQ(clip->currentLabel(), "openFrame");
  panel->alpha = 0.25;  // code owns the child between keys
  clip->gotoAndPlay("closeFrame");
  // Ten ticks reach frame 40 and the other ten find the clip stopped, so animationEnd, found on
  // the clip's parent, is called once.
  for (int i = 0; i < 20; ++i) stage->tick();
  EXPECT_EQ(clip->currentFrame(), 40);
  EXPECT_EQ(ended, 1);
  EXPECT_DOUBLE_EQ(panel->alpha, 0.25);
}
