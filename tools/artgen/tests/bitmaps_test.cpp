// The generated bitmaps: every name the game looks up exists as a PNG of a
// sensible size that actually shows something.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// One bitmap name with its inclusive limits in pixels; equal limits demand an exact size.
struct Expect {
  std::string name;
  int minW, maxW, minH, maxH;
};

std::vector<Expect> expectedBitmaps() {
  std::vector<Expect> out;
  auto n = [](int v) { return std::to_string(v); };
  // Each s adds 11 names: six poses, four R_ pictures and one photo.
  for (int s = 1; s <= 30; ++s) {
    for (const char* pose : {"F_1", "F_2", "B_1", "B_2", "S", "A"})
      out.push_back({"C_" + n(s) + "_" + pose, 100, 120, 130, 170});
    for (int m = 1; m <= 4; ++m) out.push_back({"R_" + n(s) + "_" + n(m), 260, 340, 300, 380});
    out.push_back({"Photo_" + n(s), 80, 112, 80, 112});
  }
  // Each a adds 18 names: eight single pictures and ten Bukken_ ones.
  for (int a = 1; a <= 8; ++a) {
    out.push_back({"Bg_" + n(a), 640, 640, 1140, 1140});
    out.push_back({"Wall_" + n(a), 640, 640, 320, 320});
    out.push_back({"Desk_" + n(a), 500, 620, 120, 180});
    out.push_back({"Chair_" + n(a), 70, 110, 90, 130});
    out.push_back({"Cover_" + n(a), 600, 680, 220, 300});
    out.push_back({"Build_" + n(a), 260, 340, 260, 340});
    out.push_back({"Office_" + n(a), 240, 320, 170, 230});
    out.push_back({"ShopImg_" + n(a), 260, 340, 200, 280});
    for (int i = 1; i <= 10; ++i) out.push_back({"Bukken_" + n(a) + "_" + n(i), 200, 280, 150, 210});
  }
  out.push_back({"News_1", 500, 620, 350, 450});
  out.push_back({"News_2", 500, 620, 350, 450});
  out.push_back({"JishaHikei", 640, 640, 960, 960});
  out.push_back({"JishaCloseBtn", 88, 88, 88, 88});
  out.push_back({"JishaTitle", 500, 620, 80, 120});
  return out;
}

// Share of pixels that are mostly opaque.
double opaqueShare(cairo_surface_t* s) {
  // Width and height must be above zero, since their product is the divisor at the end.
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  // Cairo loads a PNG without alpha as RGB24, whose top byte is undefined. Such pixels are counted
  // as opaque without looking at that byte.
  const bool hasAlpha = cairo_image_surface_get_format(s) == CAIRO_FORMAT_ARGB32;
  long opaque = 0;
  for (int y = 0; y < h; ++y) {
    // The stride is in bytes and may exceed w * 4, so the row is found through the byte pointer
    // before the cast.
    const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
    // A 32-bit cairo pixel holds alpha in its top byte whatever the machine's byte order. The
    // limit of 200 out of 255 leaves faint edges and soft shadows out of the share.
    for (int x = 0; x < w; ++x) opaque += !hasAlpha || (row[x] >> 24) > 200;
  }
  return static_cast<double>(opaque) / (static_cast<double>(w) * h);
}

TEST(GeneratedBitmaps, EveryNameIsAPictureOfASensibleSize) {
  const std::filesystem::path dir = std::filesystem::path(KANO_BUILD_ASSETS) / "bitmaps";
  const auto expected = expectedBitmaps();
  // The sum is 330 + 64 + 80 + 2 + 3 = 479. It fails when a loop in expectedBitmaps() gains or
  // loses names, so both must be changed together.
  ASSERT_EQ(expected.size(), 30u * 11 + 8 * 8 + 80 + 2 + 3);
  for (const Expect& e : expected) {
    SCOPED_TRACE(e.name);
    const std::filesystem::path p = dir / (e.name + ".png");
    // A missing or unreadable file ends the whole test here, because nothing could be measured;
    // the size checks below only record a failure and go on to the next name.
    ASSERT_TRUE(std::filesystem::exists(p));
    cairo_surface_t* s = cairo_image_surface_create_from_png(p.string().c_str());
    ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    EXPECT_GE(w, e.minW);
    EXPECT_LE(w, e.maxW);
    EXPECT_GE(h, e.minH);
    EXPECT_LE(h, e.maxH);
    // Figures and cut-outs leave room around them but are never nearly empty.
    EXPECT_GT(opaqueShare(s), 0.08);
    cairo_surface_destroy(s);
  }
}

TEST(GeneratedBitmaps, FullPicturesAreOpaqueWhereTheScreenNeedsThem) {
  const std::filesystem::path dir = std::filesystem::path(KANO_BUILD_ASSETS) / "bitmaps";
  // The room background and the wall strip cover the screen: no holes.
  for (const std::string name : {"Bg_1", "Bg_8", "Wall_1", "Wall_8"}) {
    SCOPED_TRACE(name);
    cairo_surface_t* s = cairo_image_surface_create_from_png((dir / (name + ".png")).string().c_str());
    ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
    // One hole is enough to fail: a single clear pixel in 640 x 1140 gives about 0.9999986, far
    // outside the few rounding steps this comparison allows.
    EXPECT_DOUBLE_EQ(opaqueShare(s), 1.0);
    cairo_surface_destroy(s);
  }
}

}  // namespace

namespace {
// Mean difference of two same-sized pictures, 0..255 per channel.
double meanDifference(cairo_surface_t* a, cairo_surface_t* b) {
  int w = cairo_image_surface_get_width(a), h = cairo_image_surface_get_height(a);
  // Pictures of different sizes cannot be compared byte by byte, so they get the largest possible
  // difference and count as distinct.
  if (w != cairo_image_surface_get_width(b) || h != cairo_image_surface_get_height(b)) return 255;
  // Cairo requires a flush before the pixel memory is read directly.
  cairo_surface_flush(a);
  cairo_surface_flush(b);
  const unsigned char* pa = cairo_image_surface_get_data(a);
  const unsigned char* pb = cairo_image_surface_get_data(b);
  int sa = cairo_image_surface_get_stride(a), sb = cairo_image_surface_get_stride(b);
  // The sum runs over all four bytes of a pixel. Where the fourth byte is equal in both pictures
  // it adds nothing and lowers the mean: three colour channels that each differ by 12 give 36 / 4
  // = 9, which the test below does not accept as distinct.
  double sum = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w * 4; ++x) sum += std::abs(pa[y * sa + x] - pb[y * sb + x]);
  return sum / (static_cast<double>(w) * h * 4);
}
}  // namespace

// A player tells properties apart by their pictures: no two of the 80 are
// near copies of each other.
TEST(GeneratedBitmaps, EveryPropertyPictureIsItsOwn) {
  const std::filesystem::path dir = std::filesystem::path(KANO_BUILD_ASSETS) / "bitmaps";
  // The surfaces stay loaded until the end because each picture is compared with all later ones:
  // 80 * 79 / 2 = 3160 pairs.
  std::vector<std::pair<std::string, cairo_surface_t*>> pics;
  for (int a = 1; a <= 8; ++a)
    for (int i = 1; i <= 10; ++i) {
      std::string name = "Bukken_" + std::to_string(a) + "_" + std::to_string(i);
      cairo_surface_t* s = cairo_image_surface_create_from_png((dir / (name + ".png")).string().c_str());
      ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS) << name;
      pics.emplace_back(name, s);
    }
  // Starting j at i + 1 skips comparing a picture with itself and visiting a pair twice. The
  // message, with its second meanDifference() call, is evaluated only for a pair that fails.
  for (std::size_t i = 0; i < pics.size(); ++i)
    for (std::size_t j = i + 1; j < pics.size(); ++j)
      EXPECT_GT(meanDifference(pics[i].second, pics[j].second), 9.0)
          << pics[i].first << " and " << pics[j].first << ": " << meanDifference(pics[i].second, pics[j].second);
  for (auto& p : pics) cairo_surface_destroy(p.second);
}
