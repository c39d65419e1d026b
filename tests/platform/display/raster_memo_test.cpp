/*
 * Checks a store of drawn pictures that is looked up by key and size and limited in bytes. keep()
 * stores a picture the second time its key comes by; recall() fills the pixels of a raster whose
 * size the caller has set, or returns false. The pictures come from fixed seeds, so a failure can
 * be repeated.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "platform/display/raster_memo.h"

using namespace platform;

namespace {

// The stride has no padding, so all rows are copied in one go. The row kinds repeat every four
// rows; a picture of a single row is wholly clear.
Raster picture(int w, int h, std::uint32_t seed) {
  Raster r;
  r.width = w;
  r.height = h;
  r.stride = w * 4;
  r.pixels.resize(static_cast<std::size_t>(r.stride) * h);
  std::mt19937 rng(seed);
  std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * h);
  // Clear rows, one-colour stretches, lone pixels and noise: every kind of run.
  for (std::size_t i = 0; i < px.size(); ++i) {
    int y = static_cast<int>(i) / w;
    if (y % 4 == 0) px[i] = 0;
    else if (y % 4 == 1) px[i] = (i / 7) % 2 ? 0xFF2B2118u : 0x80402010u;
    else if (y % 4 == 2) px[i] = i % 2 ? 0xFFFFFFFFu : 0;
    else px[i] = rng();
  }
  std::memcpy(r.pixels.data(), px.data(), r.pixels.size());
  return r;
}

// Pictures are kept from their second drawing on.
void drawnTwice(RasterMemo& memo, const RasterKey& key, const Raster& drawn) {
  memo.keep(key, drawn);
  memo.keep(key, drawn);
}

// Leaves the pixels empty: recall() takes the size from here and has to bring the bytes itself.
Raster sameSize(const Raster& r) {
  Raster t;
  t.width = r.width;
  t.height = r.height;
  t.stride = r.stride;
  return t;
}

TEST(RasterMemo, GivesBackTheSamePixels) {
  RasterMemo memo(1 << 20);
  for (auto [w, h] : {std::pair{1, 1}, {2, 1}, {3, 3}, {97, 13}, {64, 64}}) {
    Raster drawn = picture(w, h, static_cast<std::uint32_t>(w * 31 + h));
    RasterKey key('t');
    // The size goes into the key, so the five pictures do not replace each other.
    key.add(w).add(h);
    drawnTwice(memo, key, drawn);
    Raster back = sameSize(drawn);
    ASSERT_TRUE(memo.recall(key, back)) << w << "x" << h;
    EXPECT_EQ(back.pixels, drawn.pixels) << w << "x" << h;
  }
  EXPECT_EQ(memo.hits(), 5u);
}

TEST(RasterMemo, KeepsOnlyWhatIsDrawnAgain) {
  RasterMemo memo(1 << 20);
  Raster drawn = picture(16, 16, 5);
  // A first keep() stores nothing that can be recalled, and entries() stays 0. The second one for
  // a stores it, even with b in between, while b, seen once, still misses.
  memo.keep(RasterKey('a'), drawn);
  memo.keep(RasterKey('b'), drawn);
  Raster back = sameSize(drawn);
  EXPECT_FALSE(memo.recall(RasterKey('a'), back));
  EXPECT_EQ(memo.entries(), 0u);
  memo.keep(RasterKey('a'), drawn);
  EXPECT_TRUE(memo.recall(RasterKey('a'), back));
  EXPECT_FALSE(memo.recall(RasterKey('b'), back));
}

TEST(RasterMemo, MissesOnAnotherKeyOrSize) {
  RasterMemo memo(1 << 20);
  Raster drawn = picture(20, 10, 1);
  drawnTwice(memo, RasterKey('t').add(1.0), drawn);
  Raster other = sameSize(drawn);
  EXPECT_FALSE(memo.recall(RasterKey('t').add(2.0), other));
  EXPECT_FALSE(memo.recall(RasterKey('u').add(1.0), other));
  // The same bytes split differently are another key.
  EXPECT_FALSE(memo.recall(RasterKey('t').add(std::string_view("ab")), other));
  // Same key, but 21 pixels wide, with rows of 21 * 4 = 84 bytes: the stored picture of width 20
  // does not fit it. The raster stays empty and this is the fourth miss.
  Raster wider = sameSize(drawn);
  wider.width = 21;
  wider.stride = 84;
  EXPECT_FALSE(memo.recall(RasterKey('t').add(1.0), wider));
  EXPECT_TRUE(wider.pixels.empty());
  EXPECT_EQ(memo.misses(), 4u);
}

TEST(RasterMemo, DropsTheLeastRecentlyUsedPastItsBudget) {
  Raster drawn = picture(32, 32, 7);  // noise rows keep it from packing small
  RasterMemo probe(1 << 20);
  drawnTwice(probe, RasterKey('p'), drawn);
  std::size_t one = probe.bytes();
  // Room for four pictures and half of a fifth. A quarter of it is 1.125 pictures, so a single one
  // also passes the limit on picture size.
  const std::size_t budget = one * 4 + one / 2;
  RasterMemo memo(budget);
  for (char k : {'a', 'b', 'c', 'd'}) drawnTwice(memo, RasterKey(k), drawn);
  Raster back = sameSize(drawn);
  ASSERT_TRUE(memo.recall(RasterKey('a'), back));  // 'a' is now the newest
  // The fifth picture forces one out: a was just recalled, so b is the least recently used and
  // goes.
  drawnTwice(memo, RasterKey('e'), drawn);
  EXPECT_EQ(memo.entries(), 4u);
  EXPECT_LE(memo.bytes(), budget);
  EXPECT_FALSE(memo.recall(RasterKey('b'), back));
  for (char k : {'a', 'c', 'd', 'e'}) EXPECT_TRUE(memo.recall(RasterKey(k), back)) << k;
  // Kept again under the same key: replaced, not counted twice.
  std::size_t bytes = memo.bytes();
  memo.keep(RasterKey('e'), drawn);
  EXPECT_EQ(memo.entries(), 4u);
  EXPECT_EQ(memo.bytes(), bytes);
}

TEST(RasterMemo, KeepsNoPictureLargerThanAQuarterOfItsBudget) {
  Raster drawn = picture(64, 64, 3);
  // A quarter of 4096 is 1024 bytes. The 16 noise rows alone hold 16 * 64 * 4 = 4096 bytes that
  // hardly pack, so the picture is over the limit.
  RasterMemo memo(4096);
  drawnTwice(memo, RasterKey('a'), drawn);
  EXPECT_EQ(memo.entries(), 0u);
  Raster back = sameSize(drawn);
  EXPECT_FALSE(memo.recall(RasterKey('a'), back));
}

TEST(RasterMemo, OffKeepsAndRecallsNothing) {
  RasterMemo memo(1 << 20);
  Raster drawn = picture(8, 8, 2);
  drawnTwice(memo, RasterKey('a'), drawn);
  // Switching off does not clear the store: a remains the one entry, and b, offered while off, is
  // not added.
  memo.setEnabled(false);
  Raster back = sameSize(drawn);
  EXPECT_FALSE(memo.recall(RasterKey('a'), back));
  drawnTwice(memo, RasterKey('b'), drawn);
  EXPECT_EQ(memo.entries(), 1u);
  memo.setEnabled(true);
  EXPECT_TRUE(memo.recall(RasterKey('a'), back));
}

}  // namespace
