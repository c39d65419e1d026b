// SDL's own sprite test (testsprite2) through our runtime: the same picture
// bouncing about a 640x960 output at one pixel a frame, every frame drawn by
// SDL's software renderer. bench/platform/render/testsprite_compare.sh runs
// both and prints our cost over SDL's; it hands this benchmark the picture
// (testsprite2's icon.bmp as a PNG) in KANO_SPRITE_PNG.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>

#include "platform/display/bitmap.h"
#include "platform/render/renderer.h"

using namespace platform;

namespace {
constexpr int kWidth = 640, kHeight = 960;

struct Sprite {
  std::shared_ptr<Bitmap> node;
  int dx = 0, dy = 0;
};
}  // namespace

static void BM_Sprites(benchmark::State& state) {
  const char* png = std::getenv("KANO_SPRITE_PNG");
  auto picture = png ? BitmapData::loadPng(png) : nullptr;
  if (!picture) {
    state.SkipWithError("KANO_SPRITE_PNG names no readable PNG (see testsprite_compare.sh)");
    return;
  }
  auto renderer = Renderer::offscreen(kWidth, kHeight);
  renderer->setPartialRedraw(state.range(1) != 0);  // 0: every frame drawn whole, as testsprite2 does
  Stage stage(kWidth, kHeight);
  std::mt19937 random(7);
  std::vector<Sprite> sprites(static_cast<size_t>(state.range(0)));
  const int w = picture->width(), h = picture->height();
  for (auto& s : sprites) {
    s.node = std::make_shared<Bitmap>(picture);
    s.node->x = static_cast<double>(random() % (kWidth - w));
    s.node->y = static_cast<double>(random() % (kHeight - h));
    while (s.dx == 0 && s.dy == 0) {  // as testsprite2: -1, 0 or 1 a frame each way, never still
      s.dx = static_cast<int>(random() % 3) - 1;
      s.dy = static_cast<int>(random() % 3) - 1;
    }
    stage.addChild(s.node);
  }
  std::int64_t frames = 0;
  for (auto _ : state) {
    for (auto& s : sprites) {
      Bitmap& b = *s.node;
      b.x += s.dx;
      b.y += s.dy;
      if (b.x < 0 || b.x >= kWidth - w) {
        s.dx = -s.dx;
        b.x += 2 * s.dx;
      }
      if (b.y < 0 || b.y >= kHeight - h) {
        s.dy = -s.dy;
        b.y += 2 * s.dy;
      }
    }
    renderer->render(stage, 0xA0A0A0);
    ++frames;
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Sprites)
    ->ArgNames({"sprites", "partial"})
    ->ArgsProduct({{1000, 10000}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3);
