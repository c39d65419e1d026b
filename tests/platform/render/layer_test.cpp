#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/box_shape.h"
#include "platform/render/ramp_bitmap.h"
#include "platform/render/released_picture.h"
#include "platform/render/renderer.h"

using namespace platform;

namespace {
struct Scene {
  std::shared_ptr<Stage> stage = std::make_shared<Stage>();
  std::shared_ptr<Container> popup = std::make_shared<Container>();
  std::shared_ptr<Shape> panel;
  std::shared_ptr<Bitmap> walker;

  Scene() {
    stage->addChild(filledBox(0, 0, 640, 960, 0xF3E2C7));
    stage->addChild(bitmap(ramp(true), 20, 20));
    walker = bitmap(ramp(false), 40, 700);
    stage->addChild(walker);
    popup->addChild(filledBox(-200, -400, 1040, 1760, 0x000000, 0.45));
    panel = filledBox(60, 200, 520, 400, 0xFFF6E5);
    popup->addChild(panel);
    auto tinted = filledBox(300, 620, 200, 80, 0xD9433B);
    tinted->colorTransform = ColorTransform::lightness(0.3);
    popup->addChild(tinted);
    popup->addChild(bitmap(ramp(false), 100, 260));  // over the panel: its parts overlap
    auto mirrored = bitmap(ramp(false), 400, 300);
    mirrored->scaleX = -1;
    popup->addChild(mirrored);
    auto masked = filledBox(100, 400, 300, 100, 0xF2B631);
    auto mask = filledBox(150, 400, 100, 100, 0xFFFFFF);
    popup->addChild(mask);
    masked->setMask(mask);
    popup->addChild(masked);
    auto inner = std::make_shared<Container>();  // a fade inside the fade
    inner->alpha = 0.5;
    inner->addChild(filledBox(200, 520, 100, 60, 0x2E9E5B));
    inner->addChild(bitmap(ramp(true), 220, 530));
    popup->addChild(inner);
    stage->addChild(popup);
  }
};

std::vector<std::uint32_t> drawn(Stage& stage) {
  auto r = Renderer::offscreen(640, 960);
  r->render(stage);
  return r->readPixels();
}

int channel(std::uint32_t p, int shift) { return static_cast<int>((p >> shift) & 255); }

// A container at (x, y) holding `parts`, faded to `alpha`, alone on a plain stage.
std::shared_ptr<Stage> fadingOnStage(const std::shared_ptr<Container>& c, double x, double y, double alpha,
                                     const std::vector<std::shared_ptr<Bitmap>>& parts) {
  auto stage = std::make_shared<Stage>();
  stage->addChild(filledBox(0, 0, 640, 960, 0xF3E2C7));
  for (auto& p : parts) c->addChild(p);
  c->x = x, c->y = y;
  c->alpha = alpha;
  stage->addChild(c);
  return stage;
}
}  // namespace

// A fading container looks like the container drawn whole and then faded:
// every pixel is the blend of the frame without it and the frame with it
// (within 3 of 255 a channel: composing, unpremultiplying and blending each
// round, twice for the fade inside the fade).
TEST(Layers, FadeAContainerAsOnePicture) {
  Scene s;
  s.popup->visible = false;
  auto under = drawn(*s.stage);
  s.popup->visible = true;
  auto over = drawn(*s.stage);
  for (double fade : {0.6, 0.25}) {
    s.popup->alpha = fade;
    auto r = Renderer::offscreen(640, 960);
    r->render(*s.stage);
    EXPECT_EQ(r->lastFrame().composited, 2u) << "the inner fade and the popup";
    auto got = r->readPixels();
    int worst = 0;
    for (size_t i = 0; i < got.size(); ++i)
      for (int shift = 0; shift < 24; shift += 8) {
        double want = channel(under[i], shift) + fade * (channel(over[i], shift) - channel(under[i], shift));
        worst = std::max(worst, static_cast<int>(std::ceil(std::fabs(channel(got[i], shift) - want) - 0.5)));
      }
    EXPECT_LE(worst, 3) << "fade " << fade;
  }
}

TEST(Layers, ComposeAgainOnlyWhenTheContentsChange) {
  Scene s;
  s.popup->visible = false;
  auto card = std::make_shared<Container>();
  auto face = filledBox(100, 100, 200, 120, 0xFFF6E5);
  card->addChild(face);
  card->addChild(bitmap(ramp(false), 120, 130));
  card->alpha = 0.5;
  s.stage->addChild(card);
  auto r = Renderer::offscreen(640, 960);
  r->render(*s.stage);
  // Contents that change fade part by part that frame and are composited once they hold still.
  struct Step {
    const char* what;
    std::function<void()> apply;
    std::size_t composited;
    bool partByPart;
  };
  auto still = [] {};
  std::vector<Step> steps = {
      {"faded further", [&] { card->alpha = 0.3; }, 0, false},
      {"moved as a whole", [&] { card->x += 7.5, card->y -= 3.25; }, 0, false},
      {"something under it moved", [&] { s.walker->x += 20; }, 0, false},
      {"a part changed", [&] { face->colorTransform = ColorTransform::lightness(0.2); }, 0, true},
      {"held still", still, 1, false},
      {"a part moved", [&] { face->x += 2; }, 0, true},
      {"moved again", [&] { face->x += 2; }, 0, true},
      {"held still", still, 1, false},
      {"cut by the output's edge", [&] { card->x = -150; }, 0, false},
      {"the popup over it fades too", [&] { s.popup->visible = true, s.popup->alpha = 0.7; }, 2, false},
  };
  for (auto& step : steps) {
    step.apply();
    r->render(*s.stage);
    EXPECT_EQ(r->lastFrame().composited, step.composited) << step.what;
    // A reused picture shows what composing it afresh shows; parts drawn one by one, what they always showed.
    auto reference = Renderer::offscreen(640, 960);
    reference->setLayers(!step.partByPart);
    reference->render(*s.stage);
    EXPECT_EQ(r->readPixels(), reference->readPixels()) << step.what;
  }
}

// A lone faded picture draws from a pre-faded copy with SDL's plain blend instead of its alpha
// modulation: the two round differently, by at most 3 of 255 a channel.
TEST(Layers, ALoneFadedPictureLooksAsItDid) {
  for (double fade : {0.6, 0.1}) {
    auto stage = std::make_shared<Stage>();
    stage->addChild(filledBox(0, 0, 640, 960, 0x3B6EA5));
    auto opaque = bitmap(ramp(true), 20, 20), translucent = bitmap(ramp(false), 120, 20);
    auto mirrored = bitmap(ramp(false), 300, 20), scaled = bitmap(ramp(false), 20, 200);
    mirrored->scaleX = -1;
    scaled->scaleX = scaled->scaleY = 2.5;
    for (auto& b : {opaque, translucent, mirrored, scaled}) {
      b->alpha = fade;
      stage->addChild(b);
    }
    auto layered = Renderer::offscreen(640, 960), plain = Renderer::offscreen(640, 960);
    plain->setLayers(false);
    layered->render(*stage);
    EXPECT_EQ(layered->lastFrame().composited, 4u);
    plain->render(*stage);
    plain->render(*stage);  // the scaled one placed anew, drawn again from SDL's copy
    auto a = layered->readPixels(), b = plain->readPixels();
    int worst = 0;
    for (size_t i = 0; i < a.size(); ++i)
      for (int shift = 0; shift < 24; shift += 8) worst = std::max(worst, std::abs(channel(a[i], shift) - channel(b[i], shift)));
    EXPECT_LE(worst, 3) << "fade " << fade;
  }
}

// A composited popup keeps its parts' textures while it fades: a large
// picture whose pixels went after upload (past the budget for textures not
// shown) is not made again every frame.
TEST(Layers, AFadingLayerKeepsItsPartsUploaded) {
  auto stage = std::make_shared<Stage>();
  stage->addChild(filledBox(0, 0, 640, 960, 0xF3E2C7));
  auto popup = std::make_shared<Container>();
  popup->addChild(filledBox(-200, -400, 1040, 1760, 0x000000, 0.45));
  auto part = std::make_shared<ReleasedPicture>(1200, 900);  // more than that budget on its own
  part->x = -100;
  popup->addChild(part);
  popup->addChild(bitmap(ramp(true), 200, 300));
  stage->addChild(popup);
  auto r = Renderer::offscreen(640, 960);
  for (double fade : {0.9, 0.8, 0.7, 0.6, 0.5, 0.4}) {
    popup->alpha = fade;
    r->render(*stage);
  }
  EXPECT_EQ(part->restored, 0);
}

// A stamp shown for every customer: its turned parts are copied into its layer once, and that
// copy comes back with the next showing although the stamp's rest draws made copies of their own.
TEST(Layers, ATurnedPartsLayerCopyComesBackWithTheNextShowing) {
  auto stage = std::make_shared<Stage>();
  stage->addChild(filledBox(0, 0, 640, 960, 0xF3E2C7));
  auto ring = ramp(false), word = ramp(false);
  auto stamp = [&] {
    auto s = std::make_shared<Container>();
    for (auto& [data, y] : {std::pair{ring, 0.0}, std::pair{word, 20.0}}) {
      auto part = bitmap(data, 0, y);  // the two overlap
      part->rotation = -12;
      s->addChild(part);
    }
    s->x = 200, s->y = 300;
    s->scaleX = s->scaleY = 1.6;
    s->alpha = 0.2;
    return s;
  };
  auto r = Renderer::offscreen(640, 960);
  auto first = stamp();
  stage->addChild(first);
  r->render(*stage);
  EXPECT_EQ(r->lastFrame().composited, 1u);
  EXPECT_EQ(r->lastFrame().resampled, 2u);
  auto shownFirst = r->readPixels();
  first->scaleX = first->scaleY = 1;  // at rest: drawn, and copied for the frames it stays
  first->alpha = 1;
  for (int frame = 0; frame < 3; ++frame) {
    r->invalidate();
    r->render(*stage);
  }
  stage->removeChild(first.get());
  stage->addChild(stamp());
  r->render(*stage);
  EXPECT_EQ(r->lastFrame().composited, 1u);
  EXPECT_EQ(r->lastFrame().resampled, 0u);
  EXPECT_EQ(r->readPixels(), shownFirst);
}

// A large lone picture spinning as it fades in is drawn turned and faded part by part while it
// turns; composing it every frame would cost more. Once it holds still it is composited again, from
// SDL's copy, and looks as a fresh renderer draws it once that one has settled.
TEST(Layers, ASpinningLargePictureIsNotCompositedWhileItTurns) {
  auto paper = std::make_shared<Container>();
  auto picture = bitmap(ramp(false), -192, -96);
  picture->scaleX = picture->scaleY = 6;  // 384 x 192
  auto stage = fadingOnStage(paper, 320, 480, 0.3, {picture});
  auto r = Renderer::offscreen(640, 960);
  std::vector<std::size_t> composited;
  for (double turn : {-533.0, -413.0, -293.0, -173.0, -53.0, -53.0}) {  // the last frame holds still
    paper->rotation = turn;
    paper->alpha += 0.1;
    r->render(*stage);
    composited.push_back(r->lastFrame().composited);
  }
  EXPECT_EQ(composited, (std::vector<std::size_t>{1, 0, 0, 0, 0, 1}));
  EXPECT_TRUE(r->settled());
  auto fresh = Renderer::offscreen(640, 960);
  fresh->render(*stage);
  EXPECT_FALSE(fresh->settled()) << "its first frame composes our resampling";
  fresh->render(*stage);
  EXPECT_EQ(fresh->lastFrame().composited, 1u) << "and the next one SDL's copy";
  EXPECT_TRUE(fresh->settled());
  EXPECT_EQ(r->readPixels(), fresh->readPixels());
}

// A stamp's first frame composes its large turned parts with our resampling, not SDL's passes; held
// still, the next frame composes it again from SDL's copies, and what stays is what SDL's copies give.
TEST(Layers, ALargeTurnedPartIsComposedFromSdlsCopyOnceItHoldsStill) {
  std::vector<std::shared_ptr<Bitmap>> parts;
  for (double y : {0.0, 20.0}) {  // the two overlap
    auto part = bitmap(ramp(false), -32, y - 16);
    part->rotation = -12;
    part->scaleX = part->scaleY = 4;  // 256 x 128
    parts.push_back(part);
  }
  auto stage = fadingOnStage(std::make_shared<Container>(), 320, 400, 0.4, parts);
  auto r = Renderer::offscreen(640, 960);
  r->render(*stage);
  EXPECT_EQ(r->lastFrame().composited, 1u);
  EXPECT_EQ(r->lastFrame().resampled, 0u) << "resampled by us";
  EXPECT_FALSE(r->settled());
  auto first = r->readPixels();
  EXPECT_TRUE(r->render(*stage)) << "drawn again, unchanged";
  EXPECT_EQ(r->lastFrame().composited, 1u);
  EXPECT_EQ(r->lastFrame().resampled, 0u);
  EXPECT_EQ(r->lastFrame().takenAhead, 2u) << "from SDL's copies, made meanwhile on a thread of their own";
  EXPECT_TRUE(r->settled());
  EXPECT_FALSE(r->render(*stage));
  long long sum = 0;
  auto settled = r->readPixels();
  for (size_t i = 0; i < first.size(); ++i)
    for (int shift = 0; shift < 24; shift += 8) sum += std::abs(channel(first[i], shift) - channel(settled[i], shift));
  EXPECT_LT(static_cast<double>(sum) / static_cast<double>(first.size() * 3), 0.5) << "the first frame looked alike";
}

// A stamp's next showing meets its first frame again. SDL's copies of its large turned parts, which
// would cost that frame more than any other, were made on a thread of their own after its first
// showing: the frame composes from them and has settled, whether the stamp moved on before it went
// or not.
TEST(Layers, AStampsFirstFrameComesBackComposedFromCopiesMadeMeanwhile) {
  for (bool movesOn : {true, false}) {
    std::vector<std::shared_ptr<Bitmap>> parts;
    for (double y : {0.0, 20.0}) {
      auto part = bitmap(ramp(false), -32, y - 16);
      part->rotation = -12;
      part->scaleX = part->scaleY = 4;  // 256 x 128
      parts.push_back(part);
    }
    auto stamp = std::make_shared<Container>();
    auto stage = fadingOnStage(stamp, 320, 400, 0.4, parts);
    auto r = Renderer::offscreen(640, 960);
    r->render(*stage);
    ASSERT_EQ(r->lastFrame().resampled, 0u) << "its first frame is resampled by us";
    ASSERT_FALSE(r->settled());
    if (movesOn) {
      stamp->scaleX = stamp->scaleY = 0.8;
      r->render(*stage);
    }
    stamp->visible = false;
    for (int frame = 0; frame < 3; ++frame) r->render(*stage);
    stamp->scaleX = stamp->scaleY = 1;  // shown again: its first frame
    stamp->visible = true;
    r->render(*stage);
    EXPECT_EQ(r->lastFrame().composited, 1u) << movesOn;
    EXPECT_EQ(r->lastFrame().resampled, 0u) << movesOn << ": no copy made in this frame";
    EXPECT_EQ(r->lastFrame().takenAhead, 2u) << movesOn;
    EXPECT_TRUE(r->settled()) << movesOn;
    auto fresh = Renderer::offscreen(640, 960);
    fresh->render(*stage);
    fresh->render(*stage);
    ASSERT_TRUE(fresh->settled());
    EXPECT_EQ(r->readPixels(), fresh->readPixels()) << movesOn << ": what SDL's copies give";
    EXPECT_FALSE(r->render(*stage)) << movesOn << ": nothing left to draw again";
  }
}
