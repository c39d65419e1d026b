#include <gtest/gtest.h>

#include <filesystem>

#include "platform/runtime/content_loader.h"
#include "platform/runtime/runtime.h"
#include "platform/text/text_field.h"

using namespace platform;

TEST(Content, SampleSymbolDrawsTextPicturesMasksAndTints) {
  RuntimeOptions o;
  o.headless = true;
  Runtime rt(o);
  ClipLibrary lib;
  registerContentKinds(lib);
  auto errors = lib.loadDirectory(std::string(KANO_TEST_DATA) + "/clips");
  ASSERT_TRUE(errors.empty()) << errors.front();
  auto clip = lib.instantiate("Sample");
  rt.stage().addChild(clip);
  auto* title = clip->findAs<TextField>("title_txt");
  ASSERT_NE(title, nullptr);
  EXPECT_GT(title->textWidth(), 200);
  EXPECT_NE(title->htmlText().find("ようこそ"), std::string::npos);
  EXPECT_FALSE(title->mouseEnabled);  // a tap on a label reaches the control beneath
  auto path = std::filesystem::path(KANO_BINARY_DIR) / "sample_clip.png";
  ASSERT_TRUE(rt.screenshot(path.string()));
  auto px = rt.renderer()->readPixels();
  auto rgb = [&](int x, int y) { return px[static_cast<size_t>(y) * 640 + x] & 0xFFFFFF; };
  EXPECT_EQ(rgb(230, 515), 0x2e9e5bu);  // inside the mask
  EXPECT_NE(rgb(210, 505) , 0x2e9e5bu);  // outside it
  EXPECT_EQ(rgb(350, 760) & 0xFF0000, 0x6c0000u);  // the greyed button at half its red
}
