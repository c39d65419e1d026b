#include <cairo.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <unistd.h>

#include "platform/display/bitmap.h"
#include "platform/display/shape.h"
#include "platform/render/released_picture.h"
#include "platform/render/renderer.h"
#include "platform/text/text_field.h"

using namespace platform;
namespace fs = std::filesystem;

// Once uploaded, pictures, shapes and texts give their CPU pixels back; what
// must be uploaded again later (a swept texture, a mirrored copy, a colour
// offset's silhouette) is made again and must look exactly as the first time.
namespace {

// A translucent picture that shows which way it faces, as a PNG file.
fs::path writeRampPng(const fs::path& dir) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 60, 40);
  cairo_t* cr = cairo_create(s);
  cairo_pattern_t* ramp = cairo_pattern_create_linear(0, 0, 60, 40);
  cairo_pattern_add_color_stop_rgba(ramp, 0, 0.9, 0.2, 0.1, 0.3);
  cairo_pattern_add_color_stop_rgba(ramp, 1, 0.1, 0.3, 0.9, 1.0);
  cairo_set_source(cr, ramp);
  cairo_paint(cr);
  cairo_pattern_destroy(ramp);
  cairo_destroy(cr);
  fs::path file = dir / "ramp.png";
  cairo_surface_write_to_png(s, file.c_str());
  cairo_surface_destroy(s);
  return file;
}

struct Scene {
  std::shared_ptr<Stage> stage = std::make_shared<Stage>(640, 960);
  std::shared_ptr<Bitmap> picture, mirrored;
  std::shared_ptr<Shape> badge;
  std::shared_ptr<TextField> label;

  explicit Scene(const fs::path& png) {
    auto data = BitmapData::loadPng(png.string());
    picture = std::make_shared<Bitmap>(data);
    picture->x = 20;
    picture->y = 20;
    mirrored = std::make_shared<Bitmap>(data);  // the same pixels, another way round
    mirrored->x = 200;
    mirrored->y = 20;
    badge = std::make_shared<Shape>();
    badge->beginFill(0x2E9E5B, 0.8);
    badge->lineStyle(3, 0x123456);
    badge->drawRoundRect(0, 0, 120, 60, 14);
    badge->x = 40;
    badge->y = 120;
    label = std::make_shared<TextField>();
    TextFormat format;
    format.size = 28;
    label->setDefaultTextFormat(format);
    label->setSize(300, 60);
    label->setText("取引成立 12,345円");
    label->x = 40;
    label->y = 220;
    for (auto o : std::initializer_list<std::shared_ptr<DisplayObject>>{picture, mirrored, badge, label})
      stage->addChild(o);
  }
  std::vector<const Raster*> rasters() {
    return {picture->raster(1), badge->raster(1), label->raster(1)};
  }
  void turn() {
    mirrored->scaleX = -1;
    mirrored->x = 260;
    badge->scaleX = -1;
    badge->x = 160;
    picture->colorTransform.redOffset = 60;
    label->colorTransform.greenOffset = 40;
  }
};

class RasterRelease : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("kano_raster_release_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    png = writeRampPng(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  // The same scene built fresh and drawn once: its pixels were never given back.
  std::vector<std::uint32_t> reference(bool turned) {
    Scene fresh(png);
    if (turned) fresh.turn();
    auto r = Renderer::offscreen(640, 960);
    r->render(*fresh.stage);
    return r->readPixels();
  }
  fs::path dir, png;
};
}  // namespace

TEST_F(RasterRelease, UploadedPixelsAreGivenBackAndMadeAgainAlike) {
  Scene scene(png);
  auto r = Renderer::offscreen(640, 960);
  ASSERT_TRUE(r->render(*scene.stage));
  for (const Raster* raster : scene.rasters()) {
    EXPECT_TRUE(raster->pixels.empty());
    EXPECT_FALSE(raster->empty());  // still the same size, for layout and the draw list
  }
  EXPECT_EQ(r->readPixels(), reference(false));

  // Mirrored copies and silhouettes need the pixels the textures were made from.
  scene.turn();
  ASSERT_TRUE(r->render(*scene.stage));
  EXPECT_EQ(r->readPixels(), reference(true));
  for (const Raster* raster : scene.rasters()) EXPECT_TRUE(raster->pixels.empty());

  // Hidden long enough for the textures to be swept, then shown again.
  for (auto& child : scene.stage->children()) child->visible = false;
  auto ticker = std::make_shared<Shape>();
  scene.stage->addChild(ticker);
  for (int frame = 0; frame < 300; ++frame) {
    ticker->clear();
    ticker->beginFill(0x000000);
    ticker->drawCircle(320, 900, 5 + frame % 7);
    r->render(*scene.stage);
  }
  EXPECT_LE(r->cachedTextures(), 2u);
  ticker->visible = false;
  for (auto& child : scene.stage->children())
    if (child != ticker) child->visible = true;
  ASSERT_TRUE(r->render(*scene.stage));
  EXPECT_EQ(r->readPixels(), reference(true));
}

// A counter redrawn every frame keeps its buffer for the next redraw, and gives it back once it stays.
TEST_F(RasterRelease, APictureRedrawnEveryFrameKeepsItsPixelsUntilItStays) {
  Scene scene(png);
  auto r = Renderer::offscreen(640, 960);
  for (int n = 0; n < 3; ++n) {
    scene.label->setText("残り " + std::to_string(n) + " 件");
    r->render(*scene.stage);
  }
  EXPECT_FALSE(scene.label->raster(1)->pixels.empty());
  EXPECT_TRUE(scene.badge->raster(1)->pixels.empty());
  EXPECT_FALSE(r->render(*scene.stage));
  EXPECT_TRUE(scene.label->raster(1)->pixels.empty());
}

// A second renderer (a screenshot's, a test's) finds the pixels gone and has them made again.
TEST_F(RasterRelease, AnotherRendererDrawsTheSamePicture) {
  Scene scene(png);
  auto first = Renderer::offscreen(640, 960);
  first->render(*scene.stage);
  auto second = Renderer::offscreen(640, 960);
  second->render(*scene.stage);
  EXPECT_EQ(second->readPixels(), first->readPixels());
}

// A picture about to show again decodes its given-back pixels on the worker; the upload that needs them
// collects them, and they are the same.
TEST_F(RasterRelease, APictureShownAgainIsDecodedAheadAndCollectedByItsUpload) {
  Scene scene(png);
  auto first = Renderer::offscreen(640, 960);
  first->render(*scene.stage);
  const BitmapData& data = *scene.picture->bitmapData();
  ASSERT_TRUE(data.raster().pixels.empty());
  data.preloadPixels();
  EXPECT_TRUE(data.preloadingPixels());
  auto second = Renderer::offscreen(640, 960);
  second->render(*scene.stage);
  EXPECT_FALSE(data.preloadingPixels()) << "collected";
  EXPECT_EQ(second->readPixels(), first->readPixels());

  // Held pixels need no preload; one forgotten is decoded when asked for, as before.
  data.restorePixels();
  data.preloadPixels();
  EXPECT_FALSE(data.preloadingPixels());
  data.releasePixels();
  data.preloadPixels();
  data.forgetPixelPreload();
  EXPECT_FALSE(data.preloadingPixels());
  auto third = Renderer::offscreen(640, 960);
  third->render(*scene.stage);
  EXPECT_EQ(third->readPixels(), first->readPixels());
}

// Made ahead, a picture that gave its pixels back has them decoded on the worker in one render call and
// collects them in a later one.
TEST_F(RasterRelease, APictureMadeAheadDecodesOnTheWorkerFirst) {
  Scene scene(png);
  Renderer::offscreen(640, 960)->render(*scene.stage);
  const BitmapData& data = *scene.picture->bitmapData();
  ASSERT_TRUE(data.raster().pixels.empty());
  auto stage = std::make_shared<Stage>(640, 960);
  auto popup = std::make_shared<Container>();
  popup->addChild(std::make_shared<Bitmap>(scene.picture->bitmapData()));
  popup->visible = false;
  stage->addChild(popup);
  auto r = Renderer::offscreen(640, 960);
  stage->readyAhead(popup);
  r->render(*stage);
  r->render(*stage);
  EXPECT_TRUE(data.preloadingPixels());
  EXPECT_EQ(r->aheadWaiting(), 1u);
  // Collected by the first call after it is decoded (one while it decodes goes on without it).
  for (int i = 0; i < 400 && data.decodingPixels(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  r->render(*stage);
  EXPECT_FALSE(data.preloadingPixels());
  EXPECT_EQ(r->aheadWaiting(), 0u);
  std::size_t textures = r->cachedTextures();
  popup->visible = true;
  r->render(*stage);
  EXPECT_EQ(r->cachedTextures(), textures);
  auto fresh = Renderer::offscreen(640, 960);
  fresh->render(*stage);
  EXPECT_EQ(r->readPixels(), fresh->readPixels());
}

// A picture whose file went away while the game ran draws as a clear box, not a crash.
TEST_F(RasterRelease, APictureThatCannotBeReadAgainDrawsClear) {
  Scene scene(png);
  auto r = Renderer::offscreen(640, 960);
  r->render(*scene.stage);
  fs::remove(png);
  scene.turn();
  EXPECT_TRUE(r->render(*scene.stage));
  const Raster* picture = scene.picture->raster(1);
  EXPECT_EQ(picture->width, 60);
}

// A scene that goes takes its textures with it at the next frame, not when they would have aged out.
TEST_F(RasterRelease, TexturesOfRastersThatAreGoneAreDroppedAtOnce) {
  auto r = Renderer::offscreen(640, 960);
  auto stage = std::make_shared<Stage>(640, 960);
  auto scene = std::make_unique<Scene>(png);
  stage->addChild(scene->stage);
  r->render(*stage);
  EXPECT_EQ(r->cachedTextures(), 3u);  // the picture (drawn twice), the badge, the label
  stage->removeChild(scene->stage.get());
  scene.reset();
  auto kept = std::make_shared<Shape>();
  kept->beginFill(0x336699, 0.5);
  kept->drawCircle(100, 100, 40);
  stage->addChild(kept);
  r->render(*stage);
  EXPECT_EQ(r->cachedTextures(), 1u);
}

// Something small that keeps moving while the pictures under test wait unseen, so frames are drawn.
static std::shared_ptr<Shape> addWalker(Stage& stage) {
  auto walker = std::make_shared<Shape>();
  walker->beginFill(0x2E9E5B);
  walker->drawRect(0, 0, 20, 20);
  stage.addChild(walker);
  return walker;
}

// A popup shown for every customer keeps its textures while it waits parked,
// beside other textures past the budget for those not shown: from its third
// showing on its pictures are neither made nor uploaded again. One shown once
// still goes with the budget.
TEST(TextureLifetime, APictureThatKeepsComingBackStaysUploaded) {
  auto stage = std::make_shared<Stage>(640, 960);
  auto walker = addWalker(*stage);
  auto popup = std::make_shared<ReleasedPicture>(1200, 900);  // more than that budget on its own
  auto once = std::make_shared<ReleasedPicture>(1200, 900);
  stage->addChild(popup);
  stage->addChild(once);
  once->visible = false;
  auto r = Renderer::offscreen(640, 960);
  std::vector<int> restoredAfter;
  for (int show = 0; show < 4; ++show) {
    popup->visible = true;
    once->visible = show == 1;
    for (int i = 0; i < 3; ++i) r->render(*stage);
    restoredAfter.push_back(popup->restored);
    popup->visible = once->visible = false;
    for (int i = 0; i < 200; ++i) {  // something keeps moving, so frames are drawn
      walker->x = i % 50;
      r->render(*stage);
    }
  }
  EXPECT_EQ(restoredAfter, (std::vector<int>{0, 1, 1, 1}));
  once->visible = true;
  r->render(*stage);
  EXPECT_EQ(once->restored, 1) << "shown once, its texture went";
}

// A cover shown at every scene change asks to keep its texture: through a long stretch unseen, past
// the budget for textures not shown and the sweeps, it is not made again, where the same picture
// unmarked is. Its texture still goes with it.
TEST(TextureLifetime, APictureMarkedToKeepItsTextureIsNotMadeAgainAfterALongTimeUnseen) {
  auto stage = std::make_shared<Stage>(640, 960);
  auto walker = addWalker(*stage);
  auto door = std::make_shared<ReleasedPicture>(1200, 900);
  auto plain = std::make_shared<ReleasedPicture>(1200, 900);
  door->keepTexture = true;
  stage->addChild(door);
  stage->addChild(plain);
  auto r = Renderer::offscreen(640, 960);
  for (int show = 0; show < 2; ++show) {
    door->visible = plain->visible = true;
    for (int i = 0; i < 3; ++i) r->render(*stage);
    door->visible = plain->visible = false;
    for (int i = 0; i < 1000; ++i) {
      walker->x = i % 50;
      r->render(*stage);
    }
  }
  EXPECT_EQ(door->restored, 0);
  EXPECT_EQ(plain->restored, 1);

  const std::size_t before = r->cachedTextures();
  stage->removeChild(door.get());
  door.reset();
  r->render(*stage);
  EXPECT_EQ(r->cachedTextures(), before - 1);
}
