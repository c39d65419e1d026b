#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "platform/display/bitmap.h"
#include "platform/display/shape.h"
#include "platform/render/renderer.h"
#include "platform/render/soft_resample.h"
#include "platform/render/box_shape.h"
#include "platform/render/ramp_bitmap.h"

using namespace platform;

namespace {

// What the day draws most: pictures under a popup's shade, tinted panels, mirrored figures.
std::shared_ptr<Stage> scene(double fade) {
  auto stage = std::make_shared<Stage>();
  stage->addChild(filledBox(0, 0, 640, 960, 0xF3E2C7));
  auto opaque = ramp(true), translucent = ramp(false);
  stage->addChild(bitmap(opaque, 20, 20));
  stage->addChild(bitmap(translucent, 100, 20));
  auto mirrored = bitmap(translucent, 300, 20);
  mirrored->scaleX = -1;
  stage->addChild(mirrored);
  auto flipped = bitmap(opaque, 300, 80);
  flipped->scaleY = -1;
  stage->addChild(flipped);
  auto pressed = bitmap(opaque, 400, 20);
  pressed->colorTransform = ColorTransform::lightness(0.4);
  stage->addChild(pressed);
  auto popup = std::make_shared<Container>();
  popup->alpha = fade;
  popup->addChild(filledBox(-200, -400, 1040, 1760, 0x000000, 0.45));
  popup->addChild(filledBox(60, 200, 520, 400, 0xFFF6E5));
  auto dark = filledBox(80, 620, 200, 80, 0x2E9E5B);
  dark->colorTransform = ColorTransform::lightness(-0.3);
  popup->addChild(dark);
  auto light = filledBox(300, 620, 200, 80, 0xD9433B);
  light->colorTransform = ColorTransform::lightness(0.3);
  popup->addChild(light);
  popup->addChild(bitmap(translucent, 100, 260));
  auto masked = filledBox(100, 400, 300, 100, 0xF2B631);
  auto mask = filledBox(150, 400, 100, 100, 0xFFFFFF);
  popup->addChild(mask);
  masked->setMask(mask);
  popup->addChild(masked);
  stage->addChild(popup);
  return stage;
}

std::vector<std::uint32_t> draw(bool fast, double fade) {
  Shape::setPlainBoxFills(fast);
  auto r = Renderer::offscreen(640, 960);
  r->setFastPaths(fast);
  auto stage = scene(fade);
  r->render(*stage);
  Shape::setPlainBoxFills(true);
  return r->readPixels();
}

int channelDifference(std::uint32_t a, std::uint32_t b) {
  int worst = 0;
  for (int shift = 0; shift < 24; shift += 8)
    worst = std::max(worst, std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)));
  return worst;
}

int worstDifference(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  int worst = 0;
  for (size_t i = 0; i < a.size(); ++i) worst = std::max(worst, channelDifference(a[i], b[i]));
  return worst;
}

// The frame SDL's own draws give: the fast paths off.
std::vector<std::uint32_t> drawnBySdl(Stage& stage) {
  auto reference = Renderer::offscreen(640, 960);
  reference->setFastPaths(false);
  reference->render(stage);
  return reference->readPixels();
}
}  // namespace

// The fast paths change how a frame is drawn, not what it shows: against the
// general textured path every pixel is within 2 of 255 in every channel.
TEST(RendererFastPaths, DrawWhatTheGeneralPathDraws) {
  for (double fade : {1.0, 0.6, 0.1}) {
    auto fast = draw(true, fade), reference = draw(false, fade);
    ASSERT_EQ(fast.size(), reference.size());
    int worst = 0;
    size_t off = 0;
    for (size_t i = 0; i < fast.size(); ++i) {
      int d = channelDifference(fast[i], reference[i]);
      worst = std::max(worst, d);
      if (d > 2) ++off;
    }
    EXPECT_LE(worst, 2) << "fade " << fade << ": " << off << " pixels off";
  }
}

TEST(RendererFastPaths, AnUnchangedFrameIsNeitherDrawnNorPresented) {
  auto r = Renderer::offscreen(640, 960);
  auto stage = scene(1);
  auto figure = bitmap(ramp(false), 10, 500);
  stage->addChild(figure);
  // A parked popup's spinner far off the output turns without making a frame new.
  auto parked = bitmap(ramp(true), -3000, -2500);
  stage->addChild(parked);
  auto& panel = static_cast<Shape&>(*static_cast<Container&>(*stage->children()[6]).children()[1]);
  struct Change {
    const char* what;
    std::function<void()> apply;
    bool draws;
  };
  std::vector<Change> changes = {
      {"nothing", [] {}, false},
      {"turned off the output", [&] { parked->rotation += 45; }, false},
      {"moved", [&] { figure->x += 1; }, true},
      {"faded", [&] { figure->alpha = 0.5; }, true},
      {"tinted", [&] { figure->colorTransform = ColorTransform::lightness(0.2); }, true},
      {"hidden", [&] { figure->visible = false; }, true},
      {"new picture", [&] {
         figure->visible = true;
         figure->setBitmapData(ramp(true));
       }, true},
      {"redrawn box", [&] {
         panel.beginFill(0x000000);
         panel.drawRect(0, 0, 10, 10);
       }, true},
      {"exposed", [&] { r->invalidate(); }, true},
  };
  EXPECT_TRUE(r->render(*stage));
  for (auto& c : changes) {
    c.apply();
    EXPECT_EQ(r->render(*stage), c.draws) << c.what;
    EXPECT_FALSE(r->render(*stage)) << "after " << c.what;
  }
  auto shown = r->readPixels();
  std::uint64_t presented = r->framesPresented();
  r->render(*stage);
  EXPECT_EQ(r->framesPresented(), presented);
  EXPECT_EQ(r->readPixels(), shown) << "a skipped frame keeps what was drawn";
}

// Turned and scaled pictures are blended from copies SDL resampled once,
// and placed alike on later frames: they look as SDL's own turned and scaled
// draws, on the output and inside a fading layer.
TEST(RendererFastPaths, TurnedAndScaledAsSdlDrawsThem) {
  auto stage = std::make_shared<Stage>();
  stage->addChild(filledBox(0, 0, 640, 960, 0x3B6EA5));
  auto card = std::make_shared<Container>();
  auto add = [&](Container& parent, double x, double y, double rotation, double scale, bool tinted) {
    auto b = bitmap(ramp(false), x, y);
    b->rotation = rotation;
    b->scaleX = b->scaleY = scale;
    if (tinted) b->colorTransform = ColorTransform::lightness(-0.3), b->alpha = 0.7;
    parent.addChild(b);
    return b;
  };
  add(*stage, 40, 40, -12, 1, false);
  add(*stage, 200, 60, 30, 2.3, false);
  add(*stage, 420, 40, 0, 1.7, true);
  auto mirrored = add(*stage, 200, 300, 15, 1, true);
  mirrored->scaleX = -1.4;
  add(*stage, 630, 900, 40, 2, false);  // half off the output
  card->addChild(filledBox(100, 500, 300, 200, 0xFFF6E5));
  add(*card, 150, 560, -12, 1.5, false);
  add(*card, 260, 540, 0, 0.8, false);
  card->alpha = 0.6;
  stage->addChild(card);
  auto want = drawnBySdl(*stage);
  auto r = Renderer::offscreen(640, 960);
  r->render(*stage);  // placed anew: resampled by us, drawn again from SDL's copies once they hold still
  EXPECT_FALSE(r->settled());
  for (int frame = 1; frame < 3; ++frame) {
    if (frame > 1) r->invalidate();
    r->render(*stage);
    EXPECT_TRUE(r->settled()) << "frame " << frame;
    EXPECT_LE(worstDifference(r->readPixels(), want), 2) << "frame " << frame;
  }
}

// A picture placed anew (a spin, a stamp shrinking in, a popup growing) is resampled straight into the
// output rather than by SDL's passes: it lands where SDL's own draw puts it and looks like it, within a
// few levels inside, SDL's edge running up to a pixel from ours. Where it then holds still, the next
// frame draws it again from SDL's own copy: what stays on screen is what SDL draws.
TEST(RendererFastPaths, AMovingPictureLooksAsSdlDrawsIt) {
  struct Case {
    const char* what;
    double rotation, scaleX, scaleY;
  };
  for (const Case& c : {Case{"turned", -67.5, 6, 6}, Case{"turned and squeezed", 157.5, 5.5, 6.5},
                        Case{"mirrored and turned", 30, -6, 6}, Case{"small and turned", -10.2, 1.5, 1.5},
                        Case{"scaled", 0, 6.3, 5.7}, Case{"small and scaled", 0, 1.7, 2.2},
                        Case{"mirrored and scaled", 0, -3.5, 3.5}}) {
    auto stage = std::make_shared<Stage>();
    stage->addChild(filledBox(0, 0, 640, 960, 0x3B6EA5));
    auto paper = std::make_shared<Container>();
    paper->addChild(bitmap(ramp(false), -32, -16));
    paper->x = 320, paper->y = 400;
    paper->rotation = c.rotation;
    paper->scaleX = c.scaleX, paper->scaleY = c.scaleY;
    stage->addChild(paper);
    auto want = drawnBySdl(*stage);
    auto r = Renderer::offscreen(640, 960);
    r->render(*stage);
    EXPECT_EQ(r->lastFrame().resampled, 0u) << c.what << ": not copied by SDL";
    auto got = r->readPixels();
    long long sum = 0, far = 0;
    for (size_t i = 0; i < got.size(); ++i) {
      int d = channelDifference(got[i], want[i]);
      sum += d;
      far += d > 8;
    }
    double perimeter = 2 * 64 * std::fabs(c.scaleX) + 2 * 32 * c.scaleY;
    EXPECT_LT(static_cast<double>(sum) / static_cast<double>(got.size()), 0.5) << c.what;
    EXPECT_LT(static_cast<double>(far), perimeter) << c.what << ": only along the edge";
    EXPECT_TRUE(r->render(*stage)) << c.what << ": drawn again, unchanged";
    // A large turned one from SDL's copy, a small one by SDL itself, as it was drawn before it moved.
    bool large = c.rotation != 0 && std::fabs(c.scaleX * c.scaleY) * 64 * 32 >= kLargeResampledArea;
    EXPECT_EQ(r->lastFrame().resampled, large ? 1u : 0u) << c.what;
    EXPECT_TRUE(r->settled()) << c.what;
    EXPECT_LE(worstDifference(r->readPixels(), want), 2) << c.what << ": as SDL draws it";
    EXPECT_FALSE(r->render(*stage)) << c.what << ": then settled";
    auto shot = Renderer::offscreen(640, 960);  // a still of its first frame shows it settled
    shot->requestScreenshot(testing::TempDir() + "moving.png");
    shot->render(*stage);
    EXPECT_LE(worstDifference(shot->readPixels(), want), 2) << c.what << ": in a screenshot";
  }
}

// One picture shown at two turned placings never gets SDL's copy (each asks in turn): an unchanged
// frame draws it again once, then stays as it is instead of drawing every frame. A small one is drawn
// by SDL from then on, as it draws it everywhere.
TEST(RendererFastPaths, APictureTurnedTwiceAFrameSettlesToo) {
  for (double scale : {5.0, 1.5}) {
    auto stage = std::make_shared<Stage>();
    stage->addChild(filledBox(0, 0, 640, 960, 0x3B6EA5));
    auto ray = ramp(false);
    for (double turn : {20.0, 110.0}) {
      auto b = bitmap(ray, 320, 300 + turn * 2);
      b->rotation = turn;
      b->scaleX = b->scaleY = scale;
      stage->addChild(b);
    }
    auto r = Renderer::offscreen(640, 960);
    std::vector<bool> drawn;
    for (int frame = 0; frame < 4; ++frame) drawn.push_back(r->render(*stage));
    EXPECT_EQ(drawn, (std::vector<bool>{true, true, false, false})) << scale;
    EXPECT_TRUE(r->settled()) << scale;
    if (scale < 2) {
      EXPECT_LE(worstDifference(r->readPixels(), drawnBySdl(*stage)), 2);
    }
  }
}
