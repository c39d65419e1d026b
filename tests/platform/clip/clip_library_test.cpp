/*
 * Turns JSON descriptions of symbols into display trees and checks what comes out. Text enters
 * through loadText, which returns a list of errors, empty on success; instantiate then builds a
 * new tree whose children are found by dotted paths. The fixture loads a popup that holds a panel,
 * and single tests add small symbols, bound classes or extra kinds to that library. The rest
 * covers broken descriptions, contracts that compare a symbol with what its code expects, and
 * pictures loaded ahead from a temporary asset folder.
 */
#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <tuple>

#include "platform/clip/clip_contract.h"
#include "platform/clip/clip_library.h"
#include "platform/core/assets.h"
#include "platform/display/bitmap.h"
#include "platform/display/shape.h"
#include "platform/display/stage.h"

using namespace platform;

namespace {
// A popup with the usual open and close halves. Played from openFrame (2) it halts at the stop on
// frame 29; played from closeFrame (30) it runs to 40, stops and calls animationEnd on its host.
// The frame 1 cues keep it stopped and hidden until someone plays it. The child "win" names its
// sibling "winMask" as mask, and the panel is taken from another symbol, so that nesting is
// covered too.
const char* kPopup = R"({
  "symbol": "Test_pop",
  "frames": 40,
  "labels": {"openFrame": 2, "closeFrame": 30},
  "children": [
    {"name": "shade", "kind": "shape", "shape": [{"fill": "#000000", "alpha": 0.5}, {"rect": [-40, -200, 720, 1360]}]},
    {"name": "_animation", "kind": "clip", "symbol": "Test_panel", "x": 320, "y": 480},
    {"name": "win", "kind": "shape", "shape": [{"fill": "#ffffff"}, {"rect": [0, 0, 100, 100]}], "mask": "winMask"},
    {"name": "winMask", "kind": "shape", "shape": [{"fill": "#ffffff"}, {"circle": [50, 50, 20]}]}
  ],
  "keyframes": {"shade": [{"frame": 2, "alpha": 0, "tween": true}, {"frame": 10, "alpha": 0.5}]},
  "cues": {"1": ["stop", "hide"], "29": ["stop"], "40": ["stop", {"call": "animationEnd"}]}
})";
// The button sits inside a container, so its path from the popup has three parts:
// _animation._in.close_btn.
const char* kPanel = R"({
  "symbol": "Test_panel",
  "children": [{"name": "_in", "kind": "container", "children": [
    {"name": "close_btn", "kind": "shape", "id": 3, "shape": [{"line": [4, "#2b2118"]}, {"fill": "#2e9e5b"}, {"roundRect": [0, 0, 120, 88, 24]}]}
  ]}]
})";

class ClipLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    lib.clear();
    ASSERT_TRUE(lib.loadText(kPanel, "panel.json").empty());
    ASSERT_TRUE(lib.loadText(kPopup, "popup.json").empty());
  }
  ClipLibrary lib;
};
}  // namespace

TEST_F(ClipLibraryTest, InstantiatesChildrenTimelineAndFrameOneCue) {
  auto clip = lib.instantiate("Test_pop");
  EXPECT_EQ(clip->totalFrames(), 40);
  // No tick has run yet: the cues of frame 1 take effect during instantiation.
  EXPECT_FALSE(clip->isPlaying());  // frame 1: stop
  EXPECT_FALSE(clip->visible);      // frame 1: hide
  auto* btn = clip->find("_animation._in.close_btn");
  ASSERT_NE(btn, nullptr);
  EXPECT_EQ(btn->id, 3);
  EXPECT_EQ(clip->find("_animation")->x, 320);
  EXPECT_EQ(clip->frameOfLabel("closeFrame"), 30);
  // The mask is given by name in the file but must end up as the very sibling object, not a copy
  // of it.
  EXPECT_EQ(clip->find("win")->mask().get(), clip->find("winMask"));
}

TEST_F(ClipLibraryTest, BoundClassesAndRegisteredKinds) {
  struct Panel : MovieClip {
    // buildInto fills this object with the symbol's children, so the bound class offers the same
    // close_btn path as a plain clip.
    explicit Panel(ClipLibrary& l) { l.buildInto(*this, "Test_panel"); }
  };
  lib.bindClass("Test_panel", [this] { return std::make_shared<Panel>(lib); });
  // The popup itself has no class; the binding must also apply where the panel appears as a child
  // of another symbol.
  auto clip = lib.instantiate("Test_pop");
  EXPECT_NE(dynamic_cast<Panel*>(clip->find("_animation")), nullptr);
  EXPECT_NE(clip->find("_animation._in.close_btn"), nullptr);
  // Contract checks see the plain content even where a class is bound.
  EXPECT_EQ(dynamic_cast<Panel*>(lib.instantiatePlain("Test_pop")->find("_animation")), nullptr);

  std::string seen;
  // The handler receives the child's own JSON text, so a kind can read fields of its own, such as
  // "html" here. The object it returns is then found under the child's name like any other.
  lib.registerKind("text", [&](const std::string& raw) {
    seen = raw;
    return std::make_shared<Shape>();
  });
  ASSERT_TRUE(lib.loadText(R"({"symbol": "T", "children": [{"name": "msg_txt", "kind": "text", "html": "<b>AA</b>"}]})",
                           "t.json")
                  .empty());
  auto t = lib.instantiate("T");
  EXPECT_NE(t->find("msg_txt"), nullptr);
  EXPECT_NE(seen.find("<b>AA</b>"), std::string::npos);
}

// A child's transform and flags as its file gives them; a flag the file leaves out keeps what the bound
// class chose, and "scale" stands in for both axes unless one is given.
TEST_F(ClipLibraryTest, EveryInstanceTakesItsChildsTransformAndFlags) {
  struct Untouchable : MovieClip {
    // Switches all three flags off. The file below gives only "visible": true, so the expected
    // result for b is visible but still closed to the mouse.
    Untouchable() { mouseEnabled = mouseChildren = visible = false; }
  };
  lib.bindClass("Test_untouchable", [] { return std::make_shared<Untouchable>(); });
  ASSERT_TRUE(lib.loadText(R"({"symbol": "Test_untouchable", "children": []})", "u.json").empty());
  // In a, "scale": 2 sets both axes and "scaleY": 0.5 then wins for its own, giving 2 and 0.5. In
  // c, the drawn rectangle is 10 wide and "width" asks for 40, so scaleX must become 40 / 10 = 4.
  ASSERT_TRUE(lib.loadText(R"({"symbol": "P", "children": [
    {"name": "a", "kind": "container", "x": 12.5, "y": -3, "scale": 2, "scaleY": 0.5, "rotation": 30, "alpha": 0.25,
     "id": 7, "visible": false, "mouseChildren": false},
    {"name": "b", "kind": "clip", "symbol": "Test_untouchable", "visible": true},
    {"name": "c", "kind": "shape", "shape": [{"fill": "#ffffff"}, {"rect": [0, 0, 10, 10]}], "width": 40, "tint": -0.5}
  ]})",
                           "p.json")
                  .empty());
  // Built twice, since the second instance must receive the same values as the first whatever the
  // library keeps between builds.
  for (int instance = 0; instance < 2; ++instance) {
    auto p = lib.instantiate("P");
    auto* a = p->find("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(std::make_tuple(a->x, a->y, a->scaleX, a->scaleY, a->rotation, a->alpha, a->id),
              std::make_tuple(12.5, -3.0, 2.0, 0.5, 30.0, 0.25, 7));
    // The file says nothing of mouseEnabled for a, so the container's default of true remains.
    EXPECT_EQ(std::make_tuple(a->visible, a->mouseEnabled, a->mouseChildren), std::make_tuple(false, true, false));
    auto* b = p->find("b");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(std::make_tuple(b->visible, b->mouseEnabled, b->mouseChildren), std::make_tuple(true, false, false));
    auto* c = p->find("c");
    ASSERT_NE(c, nullptr);
    EXPECT_DOUBLE_EQ(c->scaleX, 4.0);
    EXPECT_EQ(c->colorTransform, ColorTransform::lightness(-0.5));
  }
}

TEST_F(ClipLibraryTest, CueCallsReachTheHost) {
  auto stage = std::make_shared<Stage>();
  auto host = std::make_shared<Container>();
  int ended = 0;
  // The host offers the method under the name used in the cue; the clip, as its child, reaches it
  // from there.
  host->offerMethod("animationEnd", [&] { ended++; });
  stage->addChild(host);
  auto clip = lib.instantiate("Test_pop");
  host->addChild(clip);
  clip->gotoAndPlay("closeFrame");
  // From frame 30, ten ticks lead to 40. The two spare ticks show that the stop holds and that the
  // call is not repeated while the clip rests on its last frame.
  for (int i = 0; i < 12; ++i) stage->tick();
  EXPECT_EQ(clip->currentFrame(), 40);
  EXPECT_EQ(ended, 1);
}

TEST(ClipLibraryErrors, NameFileSymbolAndField) {
  struct Case {
    const char* json;
    const char* expect;  // a piece of the first error
  };
  // Messages run file, symbol, field. A question mark takes the symbol's place when it cannot be
  // read, and a child is given by its name, or by its index when the name itself is bad:
  // "children.a.x" against "children[0].name". Numbers in a frame message show the permitted
  // range, so label 9 in a clip of 5 frames yields "outside 1..5".
  const Case cases[] = {
      {"{not json", "bad.json: ?: not valid JSON"},
      {R"({"frames": 3})", "missing 'symbol'"},
      {R"({"symbol": "S", "frames": 0})", "bad.json: S: frames: must be a whole number"},
      {R"({"symbol": "S", "frames": 5, "labels": {"open": 9}})", "S: labels.open: frame outside 1..5"},
      {R"({"symbol": "S", "frames": 5, "cues": {"6": ["stop"]}})", "S: cues.6: frame outside 1..5"},
      {R"({"symbol": "S", "frames": 5, "cues": {"2": ["jump"]}})", "S: cues.2: unknown cue 'jump'"},
      {R"({"symbol": "S", "cues": {"1": [{"call": ""}]}})", "cues.1: 'call' names a method"},
      {R"({"symbol": "S", "children": [{"name": "a"}]})", "S: children.a: missing 'kind'"},
      {R"({"symbol": "S", "children": [{"name": "a", "kind": "shape", "shape": [{"fill": "red"}]}]})",
       "children.a.shape[0]: 'fill' must be \"#rrggbb\""},
      {R"({"symbol": "S", "children": [{"name": "a", "kind": "shape", "shape": [{"rect": [1, 2]}]}]})",
       "'rect' needs 4 numbers"},
      {R"({"symbol": "S", "children": [{"name": "b", "kind": "bitmap"}]})", "a bitmap needs 'bitmap'"},
      {R"({"symbol": "S", "children": [{"name": "a", "kind": "shape", "shape": [], "x": "left"}]})",
       "children.a.x: expected a number"},
      // Fields of the wrong type, each of which once threw out of the loader.
      {R"({"symbol": "S", "children": [{"name": 5, "kind": "shape", "shape": []}]})",
       "bad.json: S: children[0].name: expected a text"},
      {R"({"symbol": "S", "children": [{"name": "a", "kind": "shape", "shape": [{"fill": "#ffffff", "alpha": "half"}]}]})",
       "bad.json: S: children.a.shape[0].alpha: expected a number"},
      {R"({"symbol": "S", "children": [{"name": "a", "kind": "shape", "shape": [{"gradient": [["#000000", 0], ["#ffffff", 1]], "angle": [90]}]}]})",
       "children.a.shape[0].angle: expected a number"},
      {R"({"symbol": "S", "children": [{"name": "a", "kind": "shape", "shape": [], "tint": "dark"}]})",
       "children.a.tint: expected a number"},
      {R"({"symbol": "S", "children": [{"name": "a", "kind": "shape", "shape": [], "id": 1e300}]})",
       "children.a.id: expected a whole number"},
      {R"({"symbol": "S", "frames": 5, "children": [{"name": "a", "kind": "shape", "shape": []}], "keyframes": {"a": [{"frame": 1, "tween": "yes"}]}})",
       "S: keyframes.a.tween: expected true or false"},
      {R"({"symbol": "S", "frames": 5, "children": [{"name": "a", "kind": "shape", "shape": []}], "keyframes": {"a": [{"frame": 1, "ease": "in"}]}})",
       "S: keyframes.a.ease: expected a number"},
      {R"({"symbol": "S", "keyframes": {"ghost": [{"frame": 1, "x": 0}]}})", "keyframes.ghost: no child of that name"},
  };
  for (const Case& c : cases) {
    // A new library for each case, so that symbols() tells only of the description just refused.
    ClipLibrary lib;
    // The second argument only labels the messages; the text comes from the table and no such file
    // is read.
    auto errors = lib.loadText(c.json, "bad.json");
    ASSERT_FALSE(errors.empty()) << c.json;
    EXPECT_NE(errors[0].find(c.expect), std::string::npos) << errors[0];
    EXPECT_TRUE(lib.symbols().empty()) << "a broken symbol must not load: " << c.json;
  }
}

TEST_F(ClipLibraryTest, UnknownSymbolGivesAnEmptyClip) {
  // An unknown name still yields a usable clip, so callers can add it to the display without a
  // null check.
  auto clip = lib.instantiate("Nowhere");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->numChildren(), 0);
}

TEST_F(ClipLibraryTest, ContractCheckNamesEveryMismatch) {
  // Lists, in order, child paths, labels, frames with cues, methods called on the host, and the
  // frame count. A contract need not be complete: the cues on frame 1 and the child "win" are left
  // out, and the check still passes.
  ClipContract ok{"Test_pop", {"_animation._in.close_btn", "shade"}, {"openFrame", "closeFrame"}, {29, 40},
                  {"animationEnd"}, 40};
  EXPECT_TRUE(checkContract(lib, ok).empty());
  // One mistake in each of the five lists or numbers, for example 41 frames against the real 40.
  // All five must be reported together rather than only the first.
  ClipContract bad{"Test_pop", {"_animation._in.sound_btn"}, {"onFrame"}, {28}, {"closeEnd"}, 41};
  auto errors = checkContract(lib, bad);
  ASSERT_EQ(errors.size(), 5u);
  EXPECT_EQ(errors[1], "Test_pop: no child '_animation._in.sound_btn'");
  EXPECT_EQ(checkContract(lib, ClipContract{"Missing", {}, {}, {}, {}, 1}).front(), "Missing: no such symbol in the clip library");
}

// A scene's pictures are readied before it is built: through clips and containers, once per symbol even
// where a symbol holds itself, and the instance then shows the real pictures.
TEST_F(ClipLibraryTest, PreloadPicturesWalksClipsOnceAndTheBuildShowsThem) {
  namespace fs = std::filesystem;
  // The process id in the folder name keeps test runs going on at the same time apart.
  fs::path root = fs::temp_directory_path() / ("kano_preload_" + std::to_string(::getpid()));
  fs::create_directories(root / "bitmaps");
  // The two pictures differ in size, so the width of 7 and the height of 9 checked at the end
  // prove that each child shows its own file.
  for (auto [name, w, h] : {std::tuple{"PreTop", 7, 5}, std::tuple{"PreDeep", 3, 9}}) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    ASSERT_EQ(cairo_surface_write_to_png(s, (root / "bitmaps" / (std::string(name) + ".png")).c_str()),
              CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(s);
  }
  // The asset roots are shared by the whole process; they are kept here and put back at the end,
  // or later tests would search a deleted folder.
  auto saved = AssetPaths::roots();
  AssetPaths::setRoots({root});
  // PreA names PreB before that symbol is loaded, and loadText accepts it: references between
  // symbols need no loading order.
  ASSERT_TRUE(lib.loadText(R"({"symbol": "PreA", "children": [
      {"name": "top", "kind": "bitmap", "bitmap": "PreTop"},
      {"name": "box", "kind": "container", "children": [{"name": "b", "kind": "clip", "symbol": "PreB"}]}]})",
                           "a.json")
                  .empty());
  ASSERT_TRUE(lib.loadText(R"({"symbol": "PreB", "children": [
      {"name": "deep", "kind": "bitmap", "bitmap": "PreDeep"}]})",
                           "b.json")
                  .empty());
  // Holds itself as its first child, so a walk that did not remember visited symbols would never
  // get as far as PreA.
  ASSERT_TRUE(lib.loadText(R"({"symbol": "PreLoop", "children": [
      {"name": "self", "kind": "clip", "symbol": "PreLoop"}, {"name": "a", "kind": "clip", "symbol": "PreA"}]})",
                           "loop.json")
                  .empty());
  // The first call already reaches PreA and PreB through PreLoop, the second asks for PreA again,
  // and the third must pass quietly over an unknown name.
  lib.preloadPictures("PreLoop");
  lib.preloadPictures("PreA");
  lib.preloadPictures("NoSuchSymbol");
  auto a = lib.instantiate("PreA");
  auto* top = dynamic_cast<Bitmap*>(a->find("top"));
  // Reached through a container and a nested clip, the deepest route that the preloading has to
  // follow.
  auto* deep = dynamic_cast<Bitmap*>(a->find("box.b.deep"));
  ASSERT_TRUE(top && deep);
  EXPECT_EQ(top->bitmapData()->width(), 7);
  EXPECT_EQ(deep->bitmapData()->height(), 9);
  AssetPaths::setRoots(saved);
  fs::remove_all(root);
}
