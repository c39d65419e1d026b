#include <gtest/gtest.h>

#include <vector>

#include "platform/core/pixel_buffers.h"

using namespace platform;

namespace {

constexpr std::size_t kPanel = 455 * 103 * 4;  // a button face

std::vector<std::uint8_t> buffer(std::size_t n, std::uint8_t fill = 7) { return std::vector<std::uint8_t>(n, fill); }

struct PixelBuffersTest : ::testing::Test {
  void SetUp() override { PixelBuffers::clear(); }
  void TearDown() override {
    PixelBuffers::keepLarge(false);
    PixelBuffers::clear();
  }
};

TEST_F(PixelBuffersTest, AGivenBufferServesTheNextRasterOfAboutItsSize) {
  auto b = buffer(kPanel);
  const std::uint8_t* memory = b.data();
  PixelBuffers::give(b);
  EXPECT_TRUE(b.empty());
  EXPECT_EQ(b.capacity(), 0u);
  EXPECT_EQ(PixelBuffers::keptCount(), 1u);

  std::vector<std::uint8_t> next;
  PixelBuffers::reserve(next, kPanel - 4096);
  EXPECT_EQ(next.data(), memory);
  EXPECT_TRUE(next.empty());
  EXPECT_EQ(PixelBuffers::keptCount(), 0u);
}

TEST_F(PixelBuffersTest, WhichBuffersAreKeptAndTaken) {
  // A backdrop's buffer would take the whole budget.
  auto backdrop = buffer(2u << 20);
  PixelBuffers::give(backdrop);
  EXPECT_EQ(PixelBuffers::keptCount(), 0u);

  // Small buffers are not kept: the heap hands them out warm anyway.
  auto small = buffer(16 * 1024);
  PixelBuffers::give(small);
  EXPECT_EQ(PixelBuffers::keptCount(), 0u);

  // A label does not take a backdrop's buffer, nor a bigger raster a smaller one.
  auto big = buffer(kPanel);
  PixelBuffers::give(big);
  std::vector<std::uint8_t> label, larger;
  PixelBuffers::reserve(label, kPanel / 2);
  PixelBuffers::reserve(larger, kPanel + 1);
  EXPECT_EQ(PixelBuffers::keptCount(), 1u);

  // Of two that fit, the smaller one.
  auto bigger = buffer(kPanel * 5 / 4);
  PixelBuffers::give(bigger);
  std::vector<std::uint8_t> panel;
  PixelBuffers::reserve(panel, kPanel);
  EXPECT_GE(panel.capacity(), kPanel);
  EXPECT_LT(panel.capacity(), kPanel * 5 / 4);
}

TEST_F(PixelBuffersTest, ReservingKeepsTheContentsAndGivesTheOldBufferBack) {
  auto kept = buffer(kPanel);
  PixelBuffers::give(kept);
  std::vector<std::uint8_t> growing = buffer(100 * 1024, 9);
  PixelBuffers::reserve(growing, kPanel);
  ASSERT_GE(growing.capacity(), kPanel);
  EXPECT_EQ(growing, buffer(100 * 1024, 9));
  // The old 100 KiB buffer is the one kept now.
  EXPECT_EQ(PixelBuffers::keptCount(), 1u);
  EXPECT_EQ(PixelBuffers::keptBytes(), 100u * 1024);
  // Room already there: nothing moves.
  const std::uint8_t* at = growing.data();
  PixelBuffers::reserve(growing, 1000);
  EXPECT_EQ(growing.data(), at);
}

TEST_F(PixelBuffersTest, KeepsNoMoreThanItsBudgetDroppingTheOldestFirst) {
  const std::size_t panel = 320 * 240 * 4;  // 300 KiB
  std::vector<const std::uint8_t*> given;
  for (int i = 0; i < 6; ++i) {
    auto b = buffer(panel + static_cast<std::size_t>(i) * 4096);
    given.push_back(b.data());
    PixelBuffers::give(b);
  }
  EXPECT_LE(PixelBuffers::keptBytes(), 1u << 20);
  EXPECT_EQ(PixelBuffers::keptCount(), 3u);
  // The last given is still there; the first is gone.
  std::vector<std::uint8_t> last;
  PixelBuffers::reserve(last, panel + 5 * 4096);
  EXPECT_EQ(last.data(), given[5]);

  PixelBuffers::clear();
  EXPECT_EQ(PixelBuffers::keptBytes(), 0u);
  EXPECT_EQ(PixelBuffers::keptCount(), 0u);
}

TEST_F(PixelBuffersTest, BackdropsAreKeptOnlyWhileLargeOnesAreWanted) {
  constexpr std::size_t kBackdrop = 841 * 1361 * 4;
  PixelBuffers::keepLarge(true);
  auto backdrop = buffer(kBackdrop);
  const std::uint8_t* memory = backdrop.data();
  PixelBuffers::give(backdrop);
  EXPECT_EQ(PixelBuffers::keptBytes(), kBackdrop);
  // Clearing the small ones (a screen's memory handed back) leaves it for the scene being made ready.
  PixelBuffers::clear();
  EXPECT_EQ(PixelBuffers::keptCount(), 1u);

  // A panel does not take it; the next backdrop of about its size does.
  std::vector<std::uint8_t> label, next;
  PixelBuffers::reserve(label, kPanel);
  EXPECT_NE(label.data(), memory);
  PixelBuffers::reserve(next, kBackdrop - 200 * 1024);
  EXPECT_EQ(next.data(), memory);
  EXPECT_EQ(PixelBuffers::keptCount(), 0u);

  // Off: what is kept goes, and backdrops are not kept any more.
  PixelBuffers::give(next);
  EXPECT_EQ(PixelBuffers::keptCount(), 1u);
  PixelBuffers::keepLarge(false);
  EXPECT_EQ(PixelBuffers::keptCount(), 0u);
  auto another = buffer(kBackdrop);
  PixelBuffers::give(another);
  EXPECT_EQ(PixelBuffers::keptCount(), 0u);
}

}  // namespace
