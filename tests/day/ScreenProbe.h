#pragma once
// What the player sees in the last headless frame, for screenshot tests that
// check a picture instead of only writing it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/runtime/runtime.h"

// Writes the frame to `png` and expects each probe's colour within a few
// levels per channel (the edges of shapes are anti-aliased, their insides not).
struct ColourProbe {
  int x, y;
  std::uint32_t rgb;
  const char* what;
};

inline void expectScreenshot(platform::Runtime& runtime, const std::string& png,
                             std::initializer_list<ColourProbe> probes) {
  ASSERT_TRUE(runtime.screenshot(png));
  auto* r = runtime.renderer();
  ASSERT_NE(r, nullptr);
  auto pixels = r->readPixels();
  const int w = r->outputWidth(), h = r->outputHeight();
  ASSERT_EQ(pixels.size(), static_cast<std::size_t>(w) * h);
  for (const auto& p : probes) {
    ASSERT_TRUE(p.x >= 0 && p.x < w && p.y >= 0 && p.y < h) << p.what;
    std::uint32_t got = pixels[static_cast<std::size_t>(p.y) * w + p.x];
    int worst = 0;
    for (int shift : {16, 8, 0})
      worst = std::max(worst, std::abs(static_cast<int>((got >> shift) & 0xFF) - static_cast<int>((p.rgb >> shift) & 0xFF)));
    char seen[16];
    std::snprintf(seen, sizeof seen, "#%06X", got & 0xFFFFFF);
    EXPECT_LE(worst, 6) << png << ": " << p.what << " at (" << p.x << ", " << p.y << ") is " << seen;
  }
}
