// The blends a frame spends its drawing time in, one output's worth each:
// a translucent picture, a faded layer, a popup's shade, an opaque copy, a turned and a scaled picture.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "platform/render/soft_blend.h"
#include "platform/render/soft_resample.h"

using namespace platform;

namespace {
constexpr int kW = 640, kH = 960;

// Like a picture: clear corners, opaque middles, soft edges between.
std::vector<std::uint32_t> picture() {
  std::mt19937 rng(5);
  std::vector<std::uint32_t> v(kW * kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      int band = (x / 40 + y / 40) % 4;
      std::uint32_t a = band == 0 ? 0 : band == 1 ? 255 : (x * 7 + y) % 256;
      v[static_cast<size_t>(y) * kW + x] = (a << 24) | (rng() & 0x00FFFFFFu);
    }
  return v;
}

struct Frame {
  std::vector<std::uint32_t> target = std::vector<std::uint32_t>(kW * kH, 0xFFF3E2C7u);
  std::vector<std::uint32_t> source = picture();
  PixelView out{target.data(), kW, kW, kH};
  PixelView src{source.data(), kW, kW, kH};
};
}  // namespace

static void BM_BlendPicture(benchmark::State& state) {
  Frame f;
  for (auto _ : state) {
    drawPixels(f.out, f.out.bounds(), f.src, 0, 0, {}, true);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kW * kH);
}
BENCHMARK(BM_BlendPicture);

static void BM_BlendTintedPicture(benchmark::State& state) {
  Frame f;
  for (auto _ : state) {
    drawPixels(f.out, f.out.bounds(), f.src, 0, 0, {120, 120, 120, 255}, true);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kW * kH);
}
BENCHMARK(BM_BlendTintedPicture);

static void BM_FadeLayer(benchmark::State& state) {
  Frame f;
  for (auto _ : state) {
    drawFadedPixels(f.out, f.out.bounds(), f.src, 0, 0, 150);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kW * kH);
}
BENCHMARK(BM_FadeLayer);

static void BM_Shade(benchmark::State& state) {
  Frame f;
  auto how = state.range(0) ? FillBlend::Sheet : FillBlend::Fill;
  for (auto _ : state) {
    fillPixels(f.out, f.out.bounds(), 0x000000, 115, how);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kW * kH);
}
BENCHMARK(BM_Shade)->Arg(0)->Arg(1);

static void BM_CopyOpaque(benchmark::State& state) {
  Frame f;
  for (auto& p : f.source) p |= 0xFF000000u;
  for (auto _ : state) {
    drawPixels(f.out, f.out.bounds(), f.src, 0, 0, {}, false);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kW * kH);
}
BENCHMARK(BM_CopyOpaque);

// A spinning newspaper's frame: a 560 x 400 picture turned and scaled to about the size it shows at.
static void BM_TurnPicture(benchmark::State& state) {
  Frame f;
  PixelView paper{f.source.data(), kW, 560, 400};
  Turn at{60, 250, 533, 380, -67.5, false, false};
  for (auto _ : state) {
    drawTurnedPixels(f.out, f.out.bounds(), paper, at, {});
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 533 * 380);
}
BENCHMARK(BM_TurnPicture);

// The newspaper's bounce: the same picture scaled, not turned, to a size it was not drawn at before.
static void BM_ScalePicture(benchmark::State& state) {
  Frame f;
  PixelView paper{f.source.data(), kW, 560, 400};
  Turn at{17, 264, 605, 432, 0, false, false};
  for (auto _ : state) {
    drawTurnedPixels(f.out, f.out.bounds(), paper, at, {});
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 605 * 432);
}
BENCHMARK(BM_ScalePicture);
