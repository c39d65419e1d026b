/*
 * Runs clip definitions through a ClipLibrary and checks both ends of the path: pixels and text of
 * a symbol drawn by a headless Runtime, and the error strings handed back for input that can't be
 * used. The first two tests register the content kinds on a fresh library before they load
 * anything into it. Loading reports trouble as a list of strings, so an empty list means success.
 * The last test swaps the asset roots, which are shared by the whole process.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/assets.h"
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
  // Pixels lie row by row, 640 to a row, so (230, 515) is entry 515 * 640 + 230 = 329830. The mask
  // drops the alpha byte, leaving plain RGB to compare.
  auto rgb = [&](int x, int y) { return px[static_cast<size_t>(y) * 640 + x] & 0xFFFFFF; };
  EXPECT_EQ(rgb(230, 515), 0x2e9e5bu);  // inside the mask
  EXPECT_NE(rgb(210, 505) , 0x2e9e5bu);  // outside it
  EXPECT_EQ(rgb(350, 760) & 0xFF0000, 0x6c0000u);  // the greyed button at half its red
}

TEST(Content, TextChildOfTheWrongTypeIsReportedAndItsSymbolSkipped) {
  struct Case {
    const char* child;
    const char* expect;
  };
  // Each expected text is matched as a part of the first error. Only the first case spells out the
  // file and symbol in front of the path.
  const Case cases[] = {
      {R"({"name": "t", "kind": "text", "format": {"size": "big"}})", "bad.json: S: children.t.format.size: expected a number"},
      {R"({"name": "t", "kind": "text", "format": {"bold": 1}})", "children.t.format.bold: expected true or false"},
      {R"({"name": "t", "kind": "text", "format": {"align": 2}})", "children.t.format.align: expected a text"},
      {R"({"name": "t", "kind": "text", "format": "bold"})", "children.t.format: expected an object"},
      {R"({"name": "t", "kind": "text", "html": ["a"]})", "children.t.html: expected a text"},
      {R"({"name": "t", "kind": "text", "width": "wide"})", "children.t.width: expected a number"},
      {R"({"name": "t", "kind": "text", "wordWrap": "yes"})", "children.t.wordWrap: expected true or false"},
      {R"({"name": "t", "kind": "text", "outline": 2})", "children.t.outline: expected [width"},
  };
  for (const Case& c : cases) {
    ClipLibrary lib;
    registerContentKinds(lib);
    auto errors = lib.loadText(std::string(R"({"symbol": "S", "children": [)") + c.child + "]}", "bad.json");
    // An ASSERT, since errors[0] is read on the next line.
    ASSERT_FALSE(errors.empty()) << c.child;
    EXPECT_NE(errors[0].find(c.expect), std::string::npos) << errors[0];
    EXPECT_FALSE(lib.has("S")) << c.child;
  }
}

TEST(Content, NoClipFolderAnywhereIsAnError) {
  auto saved = AssetPaths::roots();
  auto empty = std::filesystem::temp_directory_path() / "kano_no_clips";
  std::filesystem::create_directories(empty);
  AssetPaths::setRoots({empty});
  ClipLibrary lib;
  auto errors = loadContent(lib);
  // Restored before the first ASSERT, which leaves the function when it fails and would otherwise
  // keep the empty root in place for later tests.
  AssetPaths::setRoots(saved);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("no clips folder in " + (empty / "clips").string()), std::string::npos) << errors[0];
}
