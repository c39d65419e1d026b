// One tick plus a draw of a busy screen, headless at 640x960: the budget per
// frame at 24 fps is 41.7 ms, and this should take a tenth of it.
#include <benchmark/benchmark.h>

#include "platform/display/bitmap.h"
#include "platform/display/movie_clip.h"
#include "platform/display/shape.h"
#include "platform/render/renderer.h"
#include "platform/text/text_field.h"

using namespace platform;

namespace {
// Builds the same stage on every call, since kind, size, colour and place all follow from the
// index. Of 200 objects, 20 are texts, 60 bitmaps and 120 shapes.
std::shared_ptr<Stage> busyStage(int objects) {
  auto stage = std::make_shared<Stage>();
  auto t = std::make_shared<Timeline>();
  t->totalFrames = 24;
  for (int i = 0; i < objects; ++i) {
    std::shared_ptr<DisplayObject> o;
    // The text test comes first, so an index that fits both tests, such as 15, becomes a text and
    // not a bitmap.
    if (i % 10 == 5) {
      auto f = std::make_shared<TextField>();
      TextFormat fmt;
      fmt.size = 24;
      fmt.color = 0x2b2118;
      f->setDefaultTextFormat(fmt);
      f->setSize(260, 40);
      f->setHtmlText("残り<font color=\"#d9433b\">" + std::to_string(i) + "</font>件 1億2345万円");
      o = f;
    } else if (i % 3 == 0) {
      o = std::make_shared<Bitmap>(BitmapData::placeholder());
    } else {
      auto s = std::make_shared<Shape>();
      s->lineStyle(4, 0x2b2118);
      s->beginFill(i % 2 ? 0xfff6e5 : 0xb7793e);
      s->drawRoundRect(0, 0, 60 + i % 40, 40 + i % 30, 12);
      o = s;
    }
    // The factors scatter the objects without random numbers: i = 17 gives x = 629 % 600 = 29 and
    // y = 901. Every origin lies inside 640x960, though an object may reach past the edge.
    o->x = (i * 37) % 600;
    o->y = (i * 53) % 920;
    // Every tenth object also carries a colour transform, 20 of 200. None of them is a text, as
    // those have indices ending in 5.
    if (i % 10 == 0) o->colorTransform = ColorTransform::lightness(-0.3);
    // Each object gets its own clip, so a tick has as many playheads to move as there are objects,
    // while the timeline is shared.
    auto clip = std::make_shared<MovieClip>();
    clip->addChild(o);
    clip->setTimeline(t);
    stage->addChild(clip);
  }
  return stage;
}
}  // namespace

static void BM_TickAndRender200With20Texts(benchmark::State& state) {
  auto r = Renderer::offscreen(640, 960);
  auto stage = busyStage(200);
  r->render(*stage);  // warm the texture cache
  for (auto _ : state) {
    stage->tick();
    r->render(*stage);
  }
}
BENCHMARK(BM_TickAndRender200With20Texts)->Unit(benchmark::kMillisecond);

// The same stage without a renderer. Taken from the benchmark above, its time leaves roughly the
// cost of drawing; mind that this one reports microseconds.
static void BM_TickOnly200(benchmark::State& state) {
  auto stage = busyStage(200);
  for (auto _ : state) stage->tick();
}
BENCHMARK(BM_TickOnly200)->Unit(benchmark::kMicrosecond);
