#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstring>

#include "platform/render/sdl_memory.h"

using namespace platform;

// SDL's large blocks are mapped on their own and, while recycling is on, handed on to the next ones.
namespace {

constexpr std::size_t kTexture = 841 * 1361 * 4;  // a backdrop larger than the output

struct SdlMemoryTest : ::testing::Test {
  void SetUp() override { adviseSdlHugePages(); }
  void TearDown() override { recycleSdlBlocks(false); }
};

bool allBytes(const void* p, std::size_t n, std::uint8_t value) {
  const auto* b = static_cast<const std::uint8_t*>(p);
  for (std::size_t i = 0; i < n; ++i)
    if (b[i] != value) return false;
  return true;
}

TEST_F(SdlMemoryTest, FreedBlocksAreHandedOnOnlyWhileRecyclingAndLetGoAfter) {
  // Off: freed at once, nothing held.
  void* a = SDL_malloc(kTexture);
  ASSERT_NE(a, nullptr);
  std::memset(a, 0x5A, kTexture);
  SDL_free(a);
  EXPECT_EQ(recycledSdlBytes(), 0u);

  recycleSdlBlocks(true);
  void* b = SDL_malloc(kTexture);
  ASSERT_NE(b, nullptr);
  std::memset(b, 0x5A, kTexture);
  SDL_free(b);
  EXPECT_GE(recycledSdlBytes(), kTexture);
  // A smaller texture takes it (cut to its size); a small block never comes from here.
  constexpr std::size_t kHalf = kTexture / 8 * 4;
  void* small = SDL_malloc(1000);
  void* c = SDL_malloc(kHalf + 4096);
  EXPECT_EQ(c, b);
  EXPECT_EQ(recycledSdlBytes(), 0u);
  EXPECT_NE(small, b);
  SDL_free(small);
  SDL_free(c);
  EXPECT_GE(recycledSdlBytes(), kHalf + 4096);

  // Cleared memory asked for is cleared, though the block it comes from was written.
  void* d = SDL_calloc(kHalf / 4, 4);
  EXPECT_EQ(d, b);
  EXPECT_TRUE(allBytes(d, kHalf, 0));
  std::memset(d, 0x33, kHalf);

  // Grown, it keeps what it held.
  void* e = SDL_realloc(d, kTexture * 2);
  ASSERT_NE(e, nullptr);
  EXPECT_TRUE(allBytes(e, kHalf, 0x33));
  SDL_free(e);
  EXPECT_GT(recycledSdlBytes(), 0u);

  recycleSdlBlocks(false);
  EXPECT_EQ(recycledSdlBytes(), 0u);
}

}  // namespace
