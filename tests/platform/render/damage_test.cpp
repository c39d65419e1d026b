/*
 * Tests the two halves of partial redraw. The first test compares pairs of draw lists and checks
 * the rectangles reported as changed; it needs no renderer. The second applies a series of changes
 * to one stage and draws it with two renderers, one redrawing only the damage and one redrawing
 * everything. Their pixels must be equal, and the partial one must also stay within a pixel budget
 * for each change.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/render/box_shape.h"
#include "platform/render/damage.h"
#include "platform/render/ramp_bitmap.h"
#include "platform/render/renderer.h"

using namespace platform;

namespace platform {
// GoogleTest finds this through argument-dependent lookup, so it has to sit in the namespace of
// PixelRect. The closing parenthesis marks x1 and y1 as exclusive: the whole output is 0,0 to
// 640,960.
void PrintTo(const PixelRect& r, std::ostream* os) { *os << "[" << r.x0 << "," << r.y0 << " " << r.x1 << "," << r.y1 << ")"; }
}  // namespace platform

namespace {
// 614400 pixels. The budgets below are fractions of it: a fiftieth is 12288, a twentieth 30720 and
// a fifth 122880.
constexpr long long kOutput = 640LL * 960;

// Fields not set here keep their defaults, so two commands made this way differ only in place and
// size until a test changes something else.
DrawCommand at(float x, float y, float w, float h) {
  DrawCommand d;
  d.x = x, d.y = y, d.w = w, d.h = h;
  return d;
}

DrawList listOf(std::vector<DrawCommand> commands) {
  DrawList l;
  l.outputWidth = 640;
  l.outputHeight = 960;
  l.commands = std::move(commands);
  return l;
}
}  // namespace

// Expected rectangles reach 2 pixels past the command on each side and are cut to the output. The
// box at 300,300 sized 40 by 40 gives 298 to 342; moved right by 5 it ends at 347, and one
// rectangle covers the old and new places. Swapping two commands damages both, since the drawing
// order changed although neither moved.
TEST(DamagedRegions, CoverWhatChangedAndNoMore) {
  DrawCommand a = at(10, 10, 20, 20), b = at(300, 300, 40, 40), c = at(500, 800, 30, 30);
  DrawCommand moved = b, nudged = a;
  moved.x += 5;
  nudged.x += 5;
  // Its bounds are -2 to 202, cut to 0 to 202. The nudged box lies inside them, so its small
  // damage grows to the whole picture.
  DrawCommand scaled = at(0, 0, 200, 200);
  scaled.resampled = true;
  struct Case {
    const char* what;
    DrawList before, after;
    std::vector<PixelRect> expected;
  };
  std::vector<Case> cases = {
      {"equal", listOf({a, b, c}), listOf({a, b, c}), {}},
      {"one moved", listOf({a, b, c}), listOf({a, moved, c}), {{298, 298, 347, 342}}},
      {"one added in the middle", listOf({a, c}), listOf({a, b, c}), {{298, 298, 342, 342}}},
      {"one removed", listOf({a, b, c}), listOf({a, c}), {{298, 298, 342, 342}}},
      {"two swapped", listOf({a, b}), listOf({b, a}), {{8, 8, 32, 32}, {298, 298, 342, 342}}},
      {"a cut resampled picture is taken in whole", listOf({scaled, a}), listOf({scaled, nudged}),
       {{0, 0, 202, 202}}},
      {"off the output", listOf({at(-100, -100, 20, 20)}), listOf({at(-100, -90, 20, 20)}), {}},
      {"most of the output", listOf({at(0, 0, 640, 900)}), listOf({at(0, 1, 640, 900)}), {{0, 0, 640, 960}}},
  };
  // The commands are the same in both lists; the background alone must damage the full output.
  DrawList black = listOf({a}), grey = listOf({a});
  grey.background = 0x808080;
  cases.push_back({"new background", black, grey, {{0, 0, 640, 960}}});
  for (auto& c : cases) EXPECT_EQ(damagedRegions(c.before, c.after), c.expected) << c.what;

  // Many scattered changes come out as a few rectangles that still cover them.
  std::vector<DrawCommand> before, after;
  // A grid of 4 by 4 boxes, 150 apart across and 230 down: box 5 sits at 150,230. The integer
  // division picks the row and must happen before the cast to float.
  for (int i = 0; i < 16; ++i) {
    before.push_back(at(static_cast<float>(i % 4) * 150, static_cast<float>(i / 4) * 230, 10, 10));
    after.push_back(before.back());
    after.back().y += 3;
  }
  auto rs = damagedRegions(listOf(before), listOf(after));
  EXPECT_LE(rs.size(), 8u);
  for (const auto& d : after) {
    PixelRect bound = commandBounds(d).intersect({0, 0, 640, 960});
    bool covered = false;
    // One rectangle has to hold the whole bound; two that cover it only between them do not count.
    for (const auto& r : rs) covered |= r.contains(bound);
    EXPECT_TRUE(covered) << d.x << "," << d.y;
  }

  // Past a few dozen changes (a crowd of sprites) joining them costs more than one full pass.
  before.clear(), after.clear();
  for (int i = 0; i < 100; ++i) {
    before.push_back(at(static_cast<float>(i % 10) * 60, static_cast<float>(i / 10) * 90, 8, 8));
    after.push_back(before.back());
    after.back().x += 1;
  }
  EXPECT_EQ(damagedRegions(listOf(before), listOf(after)), (std::vector<PixelRect>{{0, 0, 640, 960}}));
}

// Redrawing only what changed leaves exactly the pixels a full redraw draws,
// through moves, fades, overlaps, resampled pictures, clips and the output's edge.
TEST(PartialRedraw, LeavesWhatAFullRedrawDraws) {
  auto partial = Renderer::offscreen(640, 960), full = Renderer::offscreen(640, 960);
  // This renderer is the reference: it draws the same stage without relying on what the last frame
  // left behind.
  full->setPartialRedraw(false);
  auto stage = std::make_shared<Stage>();
  stage->addChild(filledBox(0, 0, 640, 960, 0xF3E2C7));
  auto opaque = ramp(true), translucent = ramp(false);
  auto walker = bitmap(translucent, 40, 500);
  auto other = bitmap(opaque, 300, 500);
  auto scaled = bitmap(translucent, 100, 100);
  scaled->scaleX = 2.7;
  scaled->scaleY = 3.3;
  auto turned = bitmap(opaque, 420, 700);
  turned->rotation = 20;
  auto mirrored = bitmap(translucent, 600, 300);
  mirrored->scaleX = -1;
  auto masked = filledBox(100, 800, 300, 100, 0xF2B631);
  auto mask = filledBox(150, 800, 100, 100, 0xFFFFFF);
  // The element type is spelled out because the list mixes bitmaps and shapes, from which no
  // common type would be deduced. The order is also the stacking order, so walker lies above other
  // and scaled.
  for (auto o : std::initializer_list<std::shared_ptr<DisplayObject>>{scaled, other, walker, turned, mirrored, mask,
                                                                         masked})
    stage->addChild(o);
  masked->setMask(mask);
  // Built now but kept off the stage until the change that opens it. Its shade runs past the
  // output on all four sides, which is why opening, fading and closing it may cost a full redraw.
  auto popup = std::make_shared<Container>();
  popup->addChild(filledBox(-200, -400, 1040, 1760, 0x000000, 0.45));
  popup->addChild(filledBox(60, 200, 520, 400, 0xFFF6E5));
  popup->addChild(bitmap(translucent, 100, 260));
  std::uint32_t background = 0;

  struct Change {
    const char* what;
    std::function<void()> apply;
    long long mostPixels;  // what redrawing it may cost
  };
  // The changes build on one another, so their order matters: the picture must be hidden before it
  // is shown again on top, and the popup opened before something moves under it. The lambdas
  // capture by reference and alter the live objects, including the background passed to render.
  std::vector<Change> changes = {
      {"moved", [&] { walker->x += 3; }, kOutput / 50},
      {"moved a fraction", [&] { walker->x += 0.4; walker->y += 0.7; }, kOutput / 50},
      {"faded", [&] { walker->alpha = 0.5; }, kOutput / 50},
      {"onto another picture", [&] { walker->x = 280; }, kOutput / 20},
      {"under a resampled picture", [&] { walker->x = 150, walker->y = 150; }, kOutput / 5},
      {"resampled picture moved", [&] { scaled->x += 1.5; }, kOutput / 5},
      {"turned", [&] { turned->rotation += 7; }, kOutput / 20},
      {"mirrored moved", [&] { mirrored->y += 2; }, kOutput / 20},
      {"mask moved", [&] { mask->x += 20; }, kOutput / 20},
      {"tinted", [&] { other->colorTransform = ColorTransform::lightness(0.3); }, kOutput / 20},
      {"hidden", [&] { other->visible = false; }, kOutput / 20},
      {"shown again on top", [&] {
         other->visible = true;
         stage->setChildIndex(other.get(), static_cast<int>(stage->children().size()) - 1);
       }, kOutput / 20},
      {"half off the output", [&] { walker->x = 610, walker->y = 950; }, kOutput / 20},
      {"wholly off the output", [&] { walker->x = 700; }, kOutput / 20},
      {"removed", [&] { stage->removeChild(turned.get()); }, kOutput / 20},
      {"popup opened", [&] { stage->addChild(popup); }, kOutput},
      {"popup faded", [&] { popup->alpha = 0.6; }, kOutput},
      {"moved under the popup", [&] { walker->x = 200, walker->y = 400; }, kOutput / 20},
      {"popup closed", [&] { stage->removeChild(popup.get()); }, kOutput},
      {"new background", [&] { background = 0x204060; }, kOutput},
  };
  for (int settle = 0; settle < 2; ++settle) {  // what was placed anew is drawn again from SDL's copies
    partial->render(*stage, background);
    full->render(*stage, background);
  }
  for (auto& c : changes) {
    c.apply();
    partial->render(*stage, background);
    full->render(*stage, background);
    // Exact equality, with no tolerance: a stale pixel at the edge of a damaged region fails here.
    EXPECT_EQ(partial->readPixels(), full->readPixels()) << c.what;
    // Without this limit, a renderer that redrew the whole output every time would pass the pixel
    // comparison.
    EXPECT_LE(partial->lastFrame().pixels, c.mostPixels) << c.what;
  }
}
