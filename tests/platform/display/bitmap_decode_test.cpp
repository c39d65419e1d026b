#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <future>
#include <string>

#include "platform/core/assets.h"
#include "platform/core/decode_worker.h"
#include "platform/display/bitmap.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// A picture with opaque, translucent and clear parts, written in the file format a surface of `format` gives.
fs::path writePng(cairo_format_t format, const fs::path& file) {
  cairo_surface_t* s = cairo_image_surface_create(format, 37, 23);
  cairo_t* cr = cairo_create(s);
  cairo_pattern_t* ramp = cairo_pattern_create_linear(0, 0, 37, 23);
  cairo_pattern_add_color_stop_rgba(ramp, 0, 0.9, 0.2, 0.1, 0.25);
  cairo_pattern_add_color_stop_rgba(ramp, 1, 0.1, 0.7, 0.9, 1.0);
  cairo_set_source(cr, ramp);
  cairo_rectangle(cr, 3, 2, 30, 19);
  cairo_fill(cr);
  cairo_pattern_destroy(ramp);
  cairo_destroy(cr);
  EXPECT_EQ(cairo_surface_write_to_png(s, file.c_str()), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(s);
  return file;
}

// What the file shows, painted onto a premultiplied ARGB32 surface of its size.
std::vector<std::uint32_t> painted(const fs::path& file, int& w, int& h) {
  cairo_surface_t* png = cairo_image_surface_create_from_png(file.c_str());
  w = cairo_image_surface_get_width(png);
  h = cairo_image_surface_get_height(png);
  cairo_surface_t* argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(argb);
  cairo_set_source_surface(cr, png, 0, 0);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(argb);
  std::vector<std::uint32_t> out(static_cast<size_t>(w) * h);
  int stride = cairo_image_surface_get_stride(argb);
  for (int y = 0; y < h; ++y)
    std::memcpy(&out[static_cast<size_t>(y) * w], cairo_image_surface_get_data(argb) + y * stride, w * 4u);
  cairo_surface_destroy(argb);
  cairo_surface_destroy(png);
  return out;
}

}  // namespace

// Opaque files come without alpha (colour or grey), translucent ones premultiplied: each must read as
// the same premultiplied pixels, opaque ones with full alpha.
TEST(BitmapDecode, EveryFileKindReadsAsItsPremultipliedPixels) {
  fs::path dir = fs::temp_directory_path() / ("kano_bitmap_decode_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  struct Case {
    const char* name;
    cairo_format_t format;
    bool opaque;
  };
  for (const Case& c : {Case{"rgb", CAIRO_FORMAT_RGB24, true}, Case{"rgba", CAIRO_FORMAT_ARGB32, false},
                        Case{"grey", CAIRO_FORMAT_A8, true}}) {
    SCOPED_TRACE(c.name);
    fs::path file = writePng(c.format, dir / (std::string(c.name) + ".png"));
    int w = 0, h = 0;
    std::vector<std::uint32_t> want = painted(file, w, h);
    auto data = BitmapData::loadPng(file.string());
    ASSERT_TRUE(data);
    const Raster& r = data->raster();
    ASSERT_EQ(r.width, w);
    ASSERT_EQ(r.height, h);
    ASSERT_GE(r.stride, w * 4);
    ASSERT_EQ(r.pixels.size(), static_cast<size_t>(r.stride) * h);
    int differing = 0, notOpaque = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        std::uint32_t px;
        std::memcpy(&px, r.pixels.data() + static_cast<size_t>(y) * r.stride + x * 4, 4);
        if (px != want[static_cast<size_t>(y) * w + x]) ++differing;
        if ((px >> 24) != 0xFF) ++notOpaque;
      }
    EXPECT_EQ(differing, 0);
    if (c.opaque) EXPECT_EQ(notOpaque, 0);
    else EXPECT_GT(notOpaque, 0);
  }
  fs::remove_all(dir);
}

namespace {
// Holds every decode thread until let go, so a preload stays queued behind it.
struct BusyWorker {
  std::promise<void> go;
  std::shared_future<void> released = go.get_future().share();
  BusyWorker() {
    for (int i = 0; i < 8; ++i) DecodeWorker::shared().submit<int>([f = released] {
      f.wait();
      return 0;
    });
  }
  ~BusyWorker() { letGo(); }
  void letGo() {
    if (!done) go.set_value();
    done = true;
  }
  bool done = false;
};
}  // namespace

// A screen built while its pictures still decode gets each at its size at once; its pixels follow, the
// same as a picture read on the spot.
TEST(BitmapDecode, APreloadStillDecodingIsPlacedAtItsSizeAndItsPixelsFollow) {
  fs::path root = fs::temp_directory_path() / ("kano_bitmap_named_" + std::to_string(::getpid()));
  fs::create_directories(root / "bitmaps");
  writePng(CAIRO_FORMAT_ARGB32, root / "bitmaps" / "late.png");
  auto savedRoots = AssetPaths::roots();
  AssetPaths::setRoots({root});
  auto fresh = BitmapData::loadPng((root / "bitmaps" / "late.png").string());

  {
    BusyWorker busy;
    BitmapData::preload("late");
    auto late = BitmapData::named("late");
    EXPECT_EQ(late->width(), 37);
    EXPECT_EQ(late->height(), 23);
    EXPECT_TRUE(late->raster().pixels.empty());
    EXPECT_TRUE(late->decodingPixels());
    Bitmap shown(late);
    EXPECT_TRUE(shown.decodingPixels());
    EXPECT_EQ(shown.localBounds().width, 37);
    busy.letGo();
    shown.restorePixels();
    EXPECT_FALSE(shown.decodingPixels());
    EXPECT_EQ(late->raster().stride, fresh->raster().stride);
    EXPECT_EQ(late->raster().pixels, fresh->raster().pixels);
    EXPECT_EQ(BitmapData::named("late"), late);  // one picture for every later asker
  }
  AssetPaths::setRoots(savedRoots);
  fs::remove_all(root);
}
