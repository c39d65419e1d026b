/*
 * Checks that the picture cache maps numbers to file names correctly, hands out one object per
 * picture, and decodes portraits ahead for a single customer. The suite writes a PNG for each name
 * into a temporary folder and points the asset roots there, giving each name its own width, so the
 * width of a loaded image shows which file it came from. The cache is a single instance shared by
 * all the tests, so pictures loaded by one test are still held in the next. A separate test at the
 * end looks for the real generated pictures.
 */
#include "common/BitMapMasta.h"

#include <unistd.h>

#include <cairo.h>

#include <filesystem>
#include <map>

#include <gtest/gtest.h>

#include "GeneratedAssets.h"
#include "platform/core/assets.h"
#include "platform/core/log.h"

namespace {

// Every name the cache can ask for, each a PNG of its own width, so a picture
// tells which name it was loaded from. Pictures are cached for the process's
// life, so the root is set once for the whole suite.
class BitMapMastaTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The process id keeps test runs that go on at the same time out of each other's folder.
    root() = std::filesystem::temp_directory_path() / ("kano_bitmaps_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root() / "bitmaps");
    auto names = BitMapMasta::allNames();
    // Added by hand because the test of property indexes asks for slot 0 of the first building.
    names.push_back("Bukken_1_0");
    for (const auto& name : names) {
      // The map grows by one per name, so the first picture is 1 pixel wide, the second 2, and no
      // two names share a width.
      int width = static_cast<int>(widths().size()) + 1;
      widths()[name] = width;
      cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, 1);
      cairo_surface_write_to_png(s, (root() / "bitmaps" / (name + ".png")).c_str());
      cairo_surface_destroy(s);
    }
    // Saved before setRoots replaces them; TearDownTestSuite puts them back for the suites that
    // follow.
    savedRoots() = platform::AssetPaths::roots();
    platform::AssetPaths::setRoots({root()});
  }
  static void TearDownTestSuite() {
    platform::AssetPaths::setRoots(savedRoots());
    std::filesystem::remove_all(root());
  }
  static std::filesystem::path& root() {
    static std::filesystem::path p;
    return p;
  }
  static std::map<std::string, int>& widths() {
    static std::map<std::string, int> w;
    return w;
  }
  static std::vector<std::filesystem::path>& savedRoots() {
    static std::vector<std::filesystem::path> r;
    return r;
  }
  static void expectPicture(const BitMapMasta::Image& image, const std::string& name) {
    // The assertion leaves this helper on a null image, before width() is called on it. It does
    // not end the calling test.
    ASSERT_TRUE(image) << name;
    EXPECT_EQ(image->width(), widths().at(name)) << name;
  }
  BitMapMasta& cache = BitMapMasta::getInstance();
};

TEST_F(BitMapMastaTest, OneInstanceHandsOutTheSameObject) {
  EXPECT_EQ(&BitMapMasta::getInstance(), &cache);
  EXPECT_EQ(cache.getSitImg(4), cache.getSitImg(4));
  EXPECT_EQ(cache.getBukkenThumbImg(2, 7), cache.getBukkenThumbImg(2, 7));
  EXPECT_EQ(cache.getMiniFrontWalkImg(5), cache.getMiniFrontWalkImg(5));
  EXPECT_NE(cache.getSitImg(4), cache.getSitImg(5));
}

TEST_F(BitMapMastaTest, NumbersAreClampedIntoTheirRange) {
  struct Case {
    BitMapMasta::Image image;
    const char* name;
  };
  // Numbers below the range become 1 and numbers above it the highest one, which differs by kind:
  // 2 for news, 8 for shops, 30 for customers. So getNewsImg(3) gives "News_2" and getSitImg(31)
  // gives "C_30_S".
  const Case cases[] = {
      {cache.getShopImg(9), "ShopImg_8"},       {cache.getShopImg(3), "ShopImg_3"},
      {cache.getNewsImg(0), "News_1"},          {cache.getNewsImg(3), "News_2"},
      {cache.getSitImg(0), "C_1_S"},            {cache.getSitImg(31), "C_30_S"},
      {cache.getAwayImg(-4), "C_1_A"},          {cache.getRealNormalImg(12), "R_12_1"},
      {cache.getRealYouLoseImg(99), "R_30_2"},  {cache.getRealYouWinImg(1), "R_1_3"},
      {cache.getPhotoImg(30), "Photo_30"},      {cache.getBuildingImg(0), "Build_1"},
      {cache.getBgImg(8), "Bg_8"},              {cache.getChairImg(2), "Chair_2"},
      {cache.getDeskImg(100), "Desk_8"},        {cache.getWallImg(5), "Wall_5"},
      {cache.getCoverImg(6), "Cover_6"},        {cache.getOfficeThumbImg(9), "Office_8"},
      {cache.getBukkenThumbImg(0, 3), "Bukken_1_3"}, {cache.getBukkenThumbImg(9, 10), "Bukken_8_10"},
  };
  for (const Case& c : cases) expectPicture(c.image, c.name);
  // The number is clamped before the cache is consulted, so 0 and 1 share one entry and the
  // picture is not held twice.
  EXPECT_EQ(cache.getBukkenThumbImg(0, 3), cache.getBukkenThumbImg(1, 3));
}

TEST_F(BitMapMastaTest, WalksComeAsPairsFrameOneFirst) {
  auto front = cache.getMiniFrontWalkImg(31);
  expectPicture(front[0], "C_30_F_1");
  expectPicture(front[1], "C_30_F_2");
  auto back = cache.getMiniBackWalkImg(0);
  expectPicture(back[0], "C_1_B_1");
  expectPicture(back[1], "C_1_B_2");
}

TEST_F(BitMapMastaTest, APropertyIndexOutsideTheSlotsGivesThePlaceholder) {
  std::vector<std::string> lines;
  platform::setLogSink([&](platform::LogLevel, std::string_view m) { lines.emplace_back(m); });
  // -1 and 11 lie just outside the slots 0 to 10. Unlike the first argument, the index is not
  // clamped, since that would show a different property.
  for (int index : {-1, 11, 1000}) {
    SCOPED_TRACE(index);
    lines.clear();
    EXPECT_EQ(cache.getBukkenThumbImg(3, index), platform::BitmapData::placeholder());
    // One log line per bad request; lines is emptied on each pass, so the count belongs to this
    // index alone.
    EXPECT_EQ(lines.size(), 1u);
  }
  // The sink writes to the local lines, so it has to be taken out before the test returns.
  platform::setLogSink({});
  expectPicture(cache.getBukkenThumbImg(1, 0), "Bukken_1_0");
}

TEST_F(BitMapMastaTest, PortraitsDecodeAheadForOneCustomerAtATime) {
  using platform::BitmapData;
  // Customers 7, 8 and 9 appear in no other test here, so none of their portraits is in the cache
  // yet. With false, portraits 1 and 2 are decoded ahead; with true, portrait 4 is and portrait 1
  // is not.
  cache.preloadPortraits(7, false);
  EXPECT_TRUE(BitmapData::preloading("R_7_1"));
  EXPECT_TRUE(BitmapData::preloading("R_7_2"));
  EXPECT_FALSE(BitmapData::preloading("R_7_4"));
  expectPicture(cache.getRealNormalImg(7), "R_7_1");  // collected
  EXPECT_FALSE(BitmapData::preloading("R_7_1"));

  // The next customer, a claimer: the last one's unused portrait is forgotten.
  cache.preloadPortraits(8, true);
  EXPECT_FALSE(BitmapData::preloading("R_7_2"));
  EXPECT_TRUE(BitmapData::preloading("R_8_4"));
  EXPECT_FALSE(BitmapData::preloading("R_8_1"));

  // What is held already is not decoded again.
  cache.preloadPortraits(7, false);
  EXPECT_FALSE(BitmapData::preloading("R_7_1"));
  EXPECT_TRUE(BitmapData::preloading("R_7_2"));
  EXPECT_FALSE(BitmapData::preloading("R_8_4"));
  cache.dropPortraitPreloads();
  EXPECT_FALSE(BitmapData::preloading("R_7_2"));
  expectPicture(cache.getRealYouLoseImg(7), "R_7_2");  // decoded when asked for

  // A portrait shown before, its pixels given back after upload, decodes them again ahead.
  const auto& seen = cache.getRealNormalImg(7);
  // The cache keeps the image object and only its pixels go, so the next preload is followed on
  // the object itself and not by name.
  seen->releasePixels();
  cache.preloadPortraits(7, false);
  EXPECT_TRUE(seen->preloadingPixels());
  cache.preloadPortraits(9, true);
  EXPECT_FALSE(seen->preloadingPixels()) << "the last customer's, not collected, forgotten";
  cache.dropPortraitPreloads();
}

// The generated pictures must hold every name the game asks for.
TEST(BitMapMastaAssets, EveryPictureExists) {
  // This test does without the fixture because it must search the real asset roots, not the
  // temporary ones.
  if (!generated::present("bitmaps"))
    GTEST_SKIP() << "no generated pictures in " << generated::folder("bitmaps") << "; build the 'assets' target";
  auto missing = generated::missing("bitmaps", BitMapMasta::allNames(), ".png");
  EXPECT_TRUE(missing.empty()) << missing.size() << " missing: " << ::testing::PrintToString(missing);
}

}  // namespace
