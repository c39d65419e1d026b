/*
 * Draws small scenes of flat boxes and bitmaps into an offscreen renderer and checks the result.
 * Two of the tests read the frame back and sample single pixels well inside or outside a box, so
 * edge rounding plays no part. The third looks at the texture count and at raster versions instead
 * of pixels. Each test builds its own renderer and stage, so no cached picture carries over
 * between them.
 */
#include <gtest/gtest.h>

#include "platform/display/bitmap.h"
#include "platform/display/shape.h"
#include "platform/render/renderer.h"
#include "platform/render/box_shape.h"

using namespace platform;

namespace {
struct Rgb {
  int r, g, b;
};
// Rows are packed with no padding, so `w` must be the output's width, not the stage's: 1280 in the
// wide test. Alpha is dropped, and coordinates are not checked.
Rgb at(const std::vector<std::uint32_t>& px, int w, int x, int y) {
  std::uint32_t p = px[static_cast<size_t>(y) * w + x];
  return {int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255)};
}
// Half of 255 is 127.5, which may round either way at each blending step, hence the tolerance of 3
// per channel.
void expectNear(Rgb got, Rgb want, const char* what) {
  EXPECT_NEAR(got.r, want.r, 3) << what;
  EXPECT_NEAR(got.g, want.g, 3) << what;
  EXPECT_NEAR(got.b, want.b, 3) << what;
}
}  // namespace

TEST(Renderer, TintsAlphaMasksAndMirrorsCompose) {
  auto r = Renderer::offscreen(640, 960);
  ASSERT_NE(r, nullptr);
  auto stage = std::make_shared<Stage>();
  stage->addChild(filledBox(0, 0, 100, 100, 0xff0000));
  auto dark = filledBox(100, 0, 100, 100, 0xff0000);
  dark->colorTransform = ColorTransform::lightness(-0.5);
  stage->addChild(dark);
  // Black stays black under any multiplier, so reaching 128 shows that lightening adds to the
  // channels.
  auto light = filledBox(200, 0, 100, 100, 0x000000);
  light->colorTransform = ColorTransform::lightness(0.5);
  stage->addChild(light);
  auto half = filledBox(300, 0, 100, 100, 0x0000ff);
  half->alpha = 0.5;
  stage->addChild(half);
  // A tinted parent tints its child too.
  auto group = std::make_shared<Container>();
  group->colorTransform = ColorTransform::lightness(-0.5);
  group->addChild(filledBox(400, 0, 100, 100, 0x00ff00));
  stage->addChild(group);
  auto masked = filledBox(0, 200, 200, 100, 0xffffff);
  // Covers x 50 to 100 of a box spanning 0 to 200, so x = 25 must stay black and x = 75 white.
  auto mask = filledBox(50, 200, 50, 100, 0xffffff);
  stage->addChild(mask);
  masked->setMask(mask);
  stage->addChild(masked);
  // A mirrored child stays within its box.
  auto mirrored = filledBox(300, 300, 100, 50, 0xffff00);
  // Flips about the box's own origin at x = 300, so its 100 pixels land on 200 to 300.
  mirrored->scaleX = -1;
  stage->addChild(mirrored);
  r->render(*stage, 0x000000);
  auto px = r->readPixels();
  // Must hold before sampling, since `at` indexes unchecked.
  ASSERT_EQ(px.size(), 640u * 960u);
  expectNear(at(px, 640, 50, 50), {255, 0, 0}, "plain");
  expectNear(at(px, 640, 150, 50), {128, 0, 0}, "darkened");
  expectNear(at(px, 640, 250, 50), {128, 128, 128}, "lightened");
  expectNear(at(px, 640, 350, 50), {0, 0, 128}, "half alpha");
  expectNear(at(px, 640, 450, 50), {0, 128, 0}, "tint from the parent");
  expectNear(at(px, 640, 25, 250), {0, 0, 0}, "outside the mask");
  expectNear(at(px, 640, 75, 250), {255, 255, 255}, "inside the mask");
  expectNear(at(px, 640, 250, 320), {255, 255, 0}, "mirrored lies left of its origin");
  expectNear(at(px, 640, 350, 320), {0, 0, 0}, "nothing right of a mirrored origin");
}

TEST(Renderer, ScalesToFitAndCentres) {
  auto r = Renderer::offscreen(1280, 960);  // wider than 2:3: margins left and right
  auto stage = std::make_shared<Stage>();
  stage->addChild(filledBox(0, 0, 640, 960, 0xffffff));
  stage->addChild(filledBox(-100, 0, 100, 100, 0x00ff00));  // beyond the design area: still drawn
  r->render(*stage);
  auto px = r->readPixels();
  EXPECT_DOUBLE_EQ(r->view().scale, 1.0);
  // Height limits the scale to 960 / 960 = 1, leaving (1280 - 640) / 2 = 320 on each side. Output
  // x = 250 is thus design x = -70, within the green box.
  EXPECT_DOUBLE_EQ(r->view().offsetX, 320);
  expectNear(at(px, 1280, 330, 10), {255, 255, 255}, "design area");
  expectNear(at(px, 1280, 250, 10), {0, 255, 0}, "margin content");
  expectNear(at(px, 1280, 100, 500), {0, 0, 0}, "empty margin");
  Point back = r->view().toDesign({330, 10});
  EXPECT_DOUBLE_EQ(back.x, 10);
}

TEST(Renderer, UnchangedPicturesAreNotUploadedAgain) {
  auto r = Renderer::offscreen(640, 960);
  auto stage = std::make_shared<Stage>();
  auto s = filledBox(0, 0, 10, 10, 0xff0000);
  stage->addChild(s);
  auto b = std::make_shared<Bitmap>(BitmapData::placeholder());
  auto b2 = std::make_shared<Bitmap>(BitmapData::placeholder());
  stage->addChild(b);
  stage->addChild(b2);
  r->render(*stage);
  EXPECT_EQ(r->cachedTextures(), 1u);  // the two bitmaps share one picture; the box needs none
  const Raster* first = s->raster(1);
  // Copied as a number, so the later comparisons do not depend on what `first` points to after a
  // redraw.
  std::uint64_t v = first->version;
  r->render(*stage);
  EXPECT_EQ(s->raster(1)->version, v);
  s->beginFill(0x00ff00);
  // Lies within the old 10 x 10 box, so the bounds alone would not reveal the change; the version
  // has to.
  s->drawRect(0, 0, 5, 5);
  EXPECT_NE(s->raster(1)->version, v);
}
