#include <gtest/gtest.h>

#include <algorithm>

#include "platform/display/container.h"
#include "platform/render/box_shape.h"
#include "platform/render/layer_cache.h"
#include "platform/render/ramp_bitmap.h"
#include "platform/render/renderer.h"

using namespace platform;

namespace {
// A layer of one part w×h at the origin, composited straight into its pixels.
std::uint32_t* composite(LayerCache& cache, const DisplayObject& owner, int w, int h, std::uint64_t call) {
  DrawCommand d;
  d.w = static_cast<float>(w);
  d.h = static_cast<float>(h);
  cache.find(owner, {d}, {0, 0, 640, 960}, call);
  Layer& layer = *cache.layerOf(owner);
  PixelView view = cache.beginDirectComposite(layer);
  std::fill(view.pixels, view.pixels + static_cast<std::size_t>(w) * h, 0xFF336699u);  // what its parts drew
  cache.endDirectComposite(layer);
  return view.pixels;
}
}  // namespace

// A popup shown for every customer is a new layer each time: the buffer of the one swept serves it,
// cleared; a layer much smaller does not take it; the kept buffers stay within their budget.
TEST(LayerBuffers, ASweptLayersBufferServesTheNextLayerOfItsSize) {
  LayerCache cache(nullptr);
  Container first, next, label, other;
  std::uint32_t* buffer = composite(cache, first, 640, 960, 1);
  cache.sweep(200, 120);
  EXPECT_EQ(cache.size(), 0u);
  EXPECT_EQ(cache.keptBytes(), 640u * 960 * 4);

  composite(cache, label, 100, 40, 201);
  EXPECT_EQ(cache.keptBytes(), 640u * 960 * 4) << "a label does not hold a screen's buffer";

  DrawCommand d;
  d.w = 600;
  d.h = 900;
  cache.find(next, {d}, {0, 0, 640, 960}, 202);
  PixelView view = cache.beginDirectComposite(*cache.layerOf(next));
  EXPECT_EQ(view.pixels, buffer);
  EXPECT_EQ(cache.keptBytes(), 0u);
  EXPECT_TRUE(std::all_of(view.pixels, view.pixels + 600 * 900, [](std::uint32_t p) { return p == 0; }))
      << "handed over clear";
  cache.endDirectComposite(*cache.layerOf(next));

  // Three screens' worth swept: the oldest goes past the budget.
  composite(cache, other, 640, 960, 203);
  cache.sweep(1000, 120);
  EXPECT_LE(cache.keptBytes(), 5u << 20);
  EXPECT_GT(cache.keptBytes(), 0u);
  cache.dropKeptBuffers();
  EXPECT_EQ(cache.keptBytes(), 0u);
}

// A popup's shade over the whole layer becomes the colour the layer starts as: the faded popup looks
// exactly as one whose shade comes in two halves, each blended over the clear layer.
TEST(LayerBuffers, AShadeOverTheWholeLayerStartsItAsItsColour) {
  for (std::uint32_t shade : {0x000000u, 0x336699u}) {
    auto faded = [&](bool halves) {
      auto stage = std::make_shared<Stage>(640, 960);
      stage->addChild(filledBox(0, 0, 640, 960, 0xF3E2C7));
      auto popup = std::make_shared<Container>();
      if (halves) {
        popup->addChild(filledBox(-200, -400, 520, 1760, shade, 0.45));
        popup->addChild(filledBox(320, -400, 520, 1760, shade, 0.45));
      } else {
        popup->addChild(filledBox(-200, -400, 1040, 1760, shade, 0.45));
      }
      popup->addChild(filledBox(60, 200, 520, 400, 0xFFF6E5, 0.9));
      popup->addChild(bitmap(ramp(false), 100, 260));
      popup->alpha = 0.6;
      stage->addChild(popup);
      auto r = Renderer::offscreen(640, 960);
      r->render(*stage);
      EXPECT_EQ(r->lastFrame().composited, 1u);
      return r->readPixels();
    };
    EXPECT_EQ(faded(false), faded(true)) << std::hex << shade;
  }
}
