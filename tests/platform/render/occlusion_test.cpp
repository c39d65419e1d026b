#include <gtest/gtest.h>

#include <cairo.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <memory>
#include <vector>

#include "platform/core/pixel_buffers.h"
#include "platform/display/bitmap.h"
#include "platform/display/container.h"
#include "platform/display/shape.h"
#include "platform/render/occlusion.h"
#include "platform/render/renderer.h"
#include "platform/render/sdl_memory.h"
#include "platform/text/text_field.h"

using namespace platform;
namespace fs = std::filesystem;

// What opaque pictures above hide is left out of the frame and made ready a
// few at a time; the frame a cover opens on must look exactly as a fresh
// renderer draws it.
namespace {

Raster rasterOf(int w, int h, std::uint32_t argb) {
  Raster r;
  r.width = w;
  r.height = h;
  r.stride = w * 4;
  r.pixels.resize(static_cast<std::size_t>(r.stride) * h);
  for (int i = 0; i < w * h; ++i) std::memcpy(&r.pixels[static_cast<std::size_t>(i) * 4], &argb, 4);
  return r;
}

void setAlpha(Raster& r, int x, int y, std::uint32_t alpha) {
  std::uint32_t v = (alpha << 24) | 0x101010u;
  std::memcpy(&r.pixels[static_cast<std::size_t>(y) * r.stride + static_cast<std::size_t>(x) * 4], &v, 4);
}

// A door of the loading cover: opaque, with a stripe (so it is a picture, not a plain box) and a soft
// shadow below it, half of the output wide.
std::shared_ptr<Shape> door(double x) {
  auto s = std::make_shared<Shape>();
  s->beginFill(0xB7793E);
  s->drawRect(0, 0, 320, 1000);
  s->beginFill(0x7A4B22, 0.55);
  s->drawRect(0, 400, 320, 8);
  s->beginFill(0x000000, 0.3);
  s->drawRect(0, 1000, 320, 12);
  s->x = x;
  s->y = -20;
  return s;
}

std::shared_ptr<Shape> panel(double x, double y, std::uint32_t top, std::uint32_t bottom) {
  auto s = std::make_shared<Shape>();
  s->beginGradientFill({{0, top, 1}, {1, bottom, 0.8}});
  s->drawRoundRect(0, 0, 600, 400, 30);
  s->x = x;
  s->y = y;
  return s;
}

struct CoveredStage {
  std::shared_ptr<Stage> stage = std::make_shared<Stage>(640, 960);
  std::shared_ptr<Container> scene = std::make_shared<Container>();
  std::shared_ptr<Shape> left = door(0), right = door(320);
  std::shared_ptr<Container> leaving;  // kept alive over the change, as the scene controller keeps a left scene

  CoveredStage() {
    stage->addChild(scene);
    stage->addChild(left);
    stage->addChild(right);
  }
  // What a scene change builds under the closed cover.
  void buildNewScene() {
    stage->removeChild(scene.get());
    leaving = scene;
    scene = std::make_shared<Container>();
    for (int i = 0; i < 6; ++i)
      scene->addChild(panel(20 + i * 3, 10 + i * 90, 0x204060u + i * 0x101010u, 0xE0C080u - i * 0x080808u));
    auto label = std::make_shared<TextField>();
    TextFormat format;
    format.size = 30;
    label->setDefaultTextFormat(format);
    label->setSize(400, 60);
    label->setText("本日の営業 9:00");
    label->x = 100;
    label->y = 800;
    scene->addChild(label);
    stage->addChildAt(scene, 0);
  }
  void open() {
    left->x = -400;
    right->x = 720;
  }
};

std::vector<std::uint32_t> fresh(Stage& stage) {
  auto r = Renderer::offscreen(640, 960);
  r->render(stage);
  return r->readPixels();
}

// The closed cover over an old scene, then the new scene built under it; returns the renderer.
std::unique_ptr<Renderer> closedOverNewScene(CoveredStage& s) {
  auto r = Renderer::offscreen(640, 960);
  s.scene->addChild(panel(0, 0, 0x102030, 0x304050));
  r->render(*s.stage);
  r->render(*s.stage);
  s.buildNewScene();
  return r;
}
}  // namespace

TEST(OpaqueCore, IsTheOpaqueRunThroughTheCentreWhenEveryRowOfItIsOpaque) {
  struct Case {
    const char* what;
    void (*mark)(Raster&);
    PixelRect core;
  };
  const Case cases[] = {
      {"all opaque", [](Raster&) {}, {0, 0, 40, 30}},
      {"a clear column at the right edge",
       [](Raster& r) {
         for (int y = 0; y < 30; ++y) setAlpha(r, 39, y, 0);
       },
       {0, 0, 39, 30}},
      {"soft rows at the bottom",
       [](Raster& r) {
         for (int y = 26; y < 30; ++y)
           for (int x = 0; x < 40; ++x) setAlpha(r, x, y, 140);
       },
       {0, 0, 40, 26}},
      {"a hole off the centre lines", [](Raster& r) { setAlpha(r, 5, 5, 254); }, {}},
      {"clear at the centre", [](Raster& r) { setAlpha(r, 20, 15, 0); }, {}},
      {"mostly soft",
       [](Raster& r) {
         for (int y = 0; y < 30; ++y)
           for (int x = 0; x < 40; ++x)
             if (x < 14 || x >= 26) setAlpha(r, x, y, 100);
       },
       {}},
  };
  for (const Case& c : cases) {
    Raster r = rasterOf(40, 30, 0xFF336699u);
    c.mark(r);
    EXPECT_EQ(opaqueCore(r), c.core) << c.what;
  }
  Raster solid;
  solid.solid = true;
  solid.width = solid.height = 10;
  EXPECT_TRUE(opaqueCore(solid).empty());
}

TEST(CoveredBy, EveryPixelMustLieInSomeCover) {
  std::vector<PixelRect> halves{{0, 0, 320, 960}, {320, 0, 640, 960}};
  EXPECT_TRUE(coveredBy({0, 0, 640, 960}, halves));
  EXPECT_TRUE(coveredBy({300, 100, 340, 200}, halves));                               // across the seam
  EXPECT_FALSE(coveredBy({0, 0, 640, 960}, {{0, 0, 320, 960}, {321, 0, 640, 960}}));  // a one-pixel gap
  EXPECT_FALSE(coveredBy({0, 0, 640, 961}, halves));
  EXPECT_TRUE(coveredBy({10, 10, 20, 20}, {{0, 0, 15, 30}, {12, 0, 30, 15}, {12, 14, 30, 30}}));
  EXPECT_FALSE(coveredBy({10, 10, 20, 20}, {}));
  EXPECT_TRUE(coveredBy({}, {}));
}

TEST(Occlusion, AClosedCoverLeavesOutWhatItHidesAndOpensOnWhatAFreshRendererDraws) {
  CoveredStage s;
  auto r = closedOverNewScene(s);
  EXPECT_EQ(r->lastFrame().commands, 2u);  // the old scene was left out already
  EXPECT_EQ(r->lastFrame().hidden, 1u);
  // The new scene changes nothing that shows: the frame is not even drawn. The frame it was built in makes
  // none of it ready (that frame's time went to building it); the next one starts.
  EXPECT_FALSE(r->render(*s.stage));
  EXPECT_EQ(r->readiedPixels(), 0);
  EXPECT_FALSE(r->render(*s.stage));
  EXPECT_GT(r->readiedPixels(), 0);
  EXPECT_EQ(r->readPixels(), fresh(*s.stage));
  for (int i = 0; i < 10; ++i) r->render(*s.stage);
  std::size_t ready = r->cachedTextures();
  s.open();
  ASSERT_TRUE(r->render(*s.stage));
  EXPECT_EQ(r->lastFrame().hidden, 0u);
  EXPECT_EQ(r->lastFrame().commands, 7u);  // the doors are off the output
  EXPECT_LE(r->cachedTextures(), ready);   // nothing was left to upload (the doors may have been let go)
  EXPECT_EQ(r->readPixels(), fresh(*s.stage));
}

TEST(Occlusion, HiddenPicturesAreMadeReadyWithinABudgetAndACoverOpeningEarlyFindsTheRestDrawn) {
  CoveredStage s;
  auto r = closedOverNewScene(s);
  long long total = 0;
  int calls = 0;
  r->render(*s.stage);  // the frame it is built in
  std::size_t before = r->cachedTextures();
  for (; calls < 20; ++calls) {
    r->render(*s.stage);
    long long readied = r->readiedPixels();
    if (readied == 0) break;
    // Two 600x400 panels (a little more with their soft edges) fit a frame's budget; a third would overrun
    // it.
    EXPECT_LE(readied, 2 * 610 * 410 + 410 * 70) << "call " << calls;
    total += readied;
  }
  EXPECT_GE(calls, 3);  // spread over frames, not all in the first
  EXPECT_GE(total, 6 * 600 * 400);
  EXPECT_GE(r->cachedTextures(), before + 6);

  // Opened after two closed frames, with most of the scene not yet uploaded.
  CoveredStage early;
  auto e = closedOverNewScene(early);
  e->render(*early.stage);
  e->render(*early.stage);
  early.open();
  ASSERT_TRUE(e->render(*early.stage));
  EXPECT_EQ(e->readPixels(), fresh(*early.stage));
}

TEST(Occlusion, AHalfOpenCoverHidesOnlyWhatLiesWhollyUnderIt) {
  CoveredStage s;
  auto r = closedOverNewScene(s);
  r->render(*s.stage);
  s.left->x = -200;  // a 200-pixel gap shows the left of every panel
  ASSERT_TRUE(r->render(*s.stage));
  EXPECT_EQ(r->lastFrame().hidden, 0u);
  EXPECT_EQ(r->readPixels(), fresh(*s.stage));
  s.left->x = 0;  // closed again
  ASSERT_TRUE(r->render(*s.stage));
  EXPECT_EQ(r->lastFrame().hidden, 7u);
  EXPECT_EQ(r->readPixels(), fresh(*s.stage));
  r->setOcclusion(false);
  r->render(*s.stage);
  EXPECT_EQ(r->lastFrame().hidden, 0u);
  EXPECT_EQ(r->lastFrame().commands, 9u);
}

TEST(Occlusion, MemoryIsHandedOnWhileAScenesBackdropsAreMadeReadyAndLetGoOnceItIsReady) {
  // Backdrops larger than the output, as a movie's sky: their rasters and textures are large blocks.
  auto backdrop = [](std::uint32_t top, std::uint32_t bottom) {
    auto s = std::make_shared<Shape>();
    s->beginGradientFill({{0, top, 1}, {1, bottom, 1}});
    s->drawRect(0, 0, 840, 1360);
    s->x = -100;
    s->y = -200;
    return s;
  };
  CoveredStage s;
  auto r = Renderer::offscreen(640, 960);
  s.scene->addChild(backdrop(0x102030, 0x304050));
  r->render(*s.stage);
  s.left->x = 0;
  r->render(*s.stage);
  s.buildNewScene();
  s.scene->addChildAt(backdrop(0x7CC3E8, 0xF0E0C0), 0);
  s.scene->addChildAt(backdrop(0x203060, 0x60A0E0), 1);
  r->render(*s.stage);  // the frame it is built in
  s.leaving.reset();    // the old scene goes, as the scene controller lets it go a frame later
  bool handedOn = false;
  for (int i = 0; i < 20; ++i) {
    r->render(*s.stage);
    handedOn = handedOn || recycledSdlBytes() > 0 || PixelBuffers::keptBytes() > (1u << 20);
    if (r->readiedPixels() == 0) break;
  }
  EXPECT_TRUE(handedOn);
  // Ready: nothing stays held beside the scene.
  EXPECT_EQ(recycledSdlBytes(), 0u);
  EXPECT_LE(PixelBuffers::keptBytes(), 1u << 20);
  s.open();
  ASSERT_TRUE(r->render(*s.stage));
  EXPECT_EQ(r->readPixels(), fresh(*s.stage));
}

// A picture of the new scene that gave its pixels back (shown in an earlier scene) decodes them on the
// worker while the cover stays closed: no frame waits for its file, and it is made ready once decoded.
TEST(Occlusion, AHiddenPictureThatGaveItsPixelsBackDecodesOnTheWorkerWhileFramesGoOn) {
  fs::path dir = fs::temp_directory_path() / ("kano_occlusion_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::path png = dir / "backdrop.png";
  {
    cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 300, 200);
    cairo_t* cr = cairo_create(img);
    cairo_set_source_rgba(cr, 0.2, 0.5, 0.8, 0.9);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_write_to_png(img, png.c_str());
    cairo_surface_destroy(img);
  }
  auto data = BitmapData::loadPng(png.string());
  {
    // Shown once elsewhere: uploaded, its pixels given back.
    Stage earlier(640, 960);
    earlier.addChild(std::make_shared<Bitmap>(data));
    Renderer::offscreen(640, 960)->render(earlier);
  }
  ASSERT_TRUE(data->raster().pixels.empty());

  CoveredStage s;
  auto r = closedOverNewScene(s);
  auto picture = std::make_shared<Bitmap>(data);
  picture->x = 100;
  picture->y = 300;
  s.scene->addChild(picture);
  r->render(*s.stage);  // the frame it is built in
  for (int calls = 0; calls < 10 && !data->preloadingPixels(); ++calls) r->render(*s.stage);
  ASSERT_TRUE(data->preloadingPixels()) << "its decode started on the worker";
  EXPECT_TRUE(data->raster().pixels.empty()) << "not waited for";
  for (int i = 0; i < 200 && data->decodingPixels(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_FALSE(data->decodingPixels());
  for (int calls = 0; calls < 10 && data->preloadingPixels(); ++calls) r->render(*s.stage);
  EXPECT_FALSE(data->preloadingPixels()) << "collected under the cover";
  s.open();
  ASSERT_TRUE(r->render(*s.stage));
  EXPECT_EQ(r->readPixels(), fresh(*s.stage));
  fs::remove_all(dir);
}
