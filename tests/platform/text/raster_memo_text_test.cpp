// A text or shape recalled from the raster memo must be the picture Cairo
// makes for it, and no other: every input that changes the pixels changes
// the key.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/raster_memo.h"
#include "platform/display/shape.h"
#include "platform/text/text_field.h"

using namespace platform;

namespace {

// Turns the shared memo off for the length of a scope. The destructor turns it on whatever its
// state was before, so two guards must not overlap.
struct MemoOff {
  MemoOff() { RasterMemo::shared().setEnabled(false); }
  ~MemoOff() { RasterMemo::shared().setEnabled(true); }
};

// Gives the reference picture: a newly made object drawn with the memo off. The pixels are copied
// out because the raster belongs to the object, which dies on return. A missing raster gives an
// empty vector.
template <typename Make>
std::vector<std::uint8_t> drawnByCairo(Make make, double ppu) {
  MemoOff off;
  auto o = make();
  const Raster* r = o->raster(ppu);
  return r ? r->pixels : std::vector<std::uint8_t>{};
}

using MakeText = std::function<std::shared_ptr<TextField>()>;

// Returns a maker and not a field, so each drawing starts from a new object and cannot reuse a
// raster that an earlier one kept. set runs after the base settings and therefore overrides them.
MakeText text(std::function<void(TextField&)> set) {
  return [set] {
    auto f = std::make_shared<TextField>();
    TextFormat fmt;
    fmt.size = 24;
    fmt.color = 0x2B2118;
    f->setDefaultTextFormat(fmt);
    f->setSize(320, 88);
    f->setWordWrap(true);
    f->setText("駅から徒歩三分、日当たりのよい南向きの二階。近くに商店街と公園があります");
    set(*f);
    return f;
  };
}

TextFormat format(double size, std::uint32_t color, bool bold, TextAlign align) {
  TextFormat f;
  f.size = size;
  f.color = color;
  f.bold = bold;
  f.align = align;
  return f;
}

struct TextCase {
  const char* name;
  MakeText make;
  double ppu = 1;
};

// The base, then one change at a time.
std::vector<TextCase> textCases() {
  // Cases that change one property repeat the base values for the rest, 24 and 0x2B2118, so that
  // only the named input differs. The outlined number must stay second, as a later test takes it
  // by its index.
  return {
      {"wrapped Japanese", text([](TextField&) {})},
      {"outlined number",
       text([](TextField& f) {
         f.setDefaultTextFormat(format(30, 0xFFFFFF, true, TextAlign::Right));
         f.setWordWrap(false);
         f.setSize(200, 44);
         f.setShrinkToFit(true);
         f.setOutline(2, 0x2B2118);
         f.setText("12,800,000円");
       })},
      {"outlined", text([](TextField& f) { f.setOutline(2, 0x2B2118); })},
      {"outline colour", text([](TextField& f) { f.setOutline(2, 0x7A4B22); })},
      {"outline width", text([](TextField& f) { f.setOutline(3, 0x2B2118); })},
      {"two centred lines",
       text([](TextField& f) {
         f.setDefaultTextFormat(format(30, 0xFFFFFF, true, TextAlign::Center));
         f.setOutline(2, 0x2B2118);
         f.setText("追い\r出す");
       })},
      {"Latin", text([](TextField& f) { f.setText("Rent due: 12 units, paid on time."); })},
      {"one character more", text([](TextField& f) { f.setText(f.text() + "。"); })},
      {"colour", text([](TextField& f) { f.setTextFormat(format(24, 0x7A4B22, false, TextAlign::Left)); })},
      {"bold", text([](TextField& f) { f.setTextFormat(format(24, 0x2B2118, true, TextAlign::Left)); })},
      {"size", text([](TextField& f) { f.setTextFormat(format(19, 0x2B2118, false, TextAlign::Left)); })},
      {"right aligned", text([](TextField& f) { f.setTextFormat(format(24, 0x2B2118, false, TextAlign::Right)); })},
      {"styled runs", text([](TextField& f) { f.setHtmlText("<b>駅前</b>の<font color=\"#FF0000\">物件</font>"); })},
      {"leading",
       text([](TextField& f) {
         TextFormat fmt = format(24, 0x2B2118, false, TextAlign::Left);
         fmt.leading = 6;
         f.setDefaultTextFormat(fmt);
       })},
      {"narrower wrap", text([](TextField& f) { f.setSize(240, 88); })},
      {"taller box", text([](TextField& f) { f.setSize(320, 120); })},
      {"not wrapped", text([](TextField& f) { f.setWordWrap(false); })},
      {"shrunk to fit",
       text([](TextField& f) {
         // Wrapping is off as in the case before, so shrinking is the only difference between the
         // two. The text has to be wider than the 320 box, or both would give the same picture.
         f.setWordWrap(false);
         f.setShrinkToFit(true);
       })},
      {"twice the pixels", text([](TextField&) {}), 2},
  };
}

TEST(RasterMemoText, RecalledTextIsWhatCairoDraws) {
  RasterMemo& memo = RasterMemo::shared();
  // The memo is shared by the whole process, so pictures kept by earlier tests would bring hits in
  // the first two rounds.
  memo.clear();
  auto cases = textCases();
  // Each case through the memo after the others were kept: a key that left
  // an input out would hand back another case's pixels. A picture is kept
  // at its second drawing and recalled from its third.
  for (int round = 0; round < 3; ++round) {
    for (const TextCase& c : cases) {
      // The memo is off only while the reference is drawn. What it has kept must outlast that,
      // since the last round expects a hit right after it.
      std::vector<std::uint8_t> reference = drawnByCairo(c.make, c.ppu);
      ASSERT_FALSE(reference.empty()) << c.name;
      auto f = c.make();
      // The counter only grows, so the check below looks at the difference: none in rounds 0 and
      // 1, exactly one in round 2. A hit that comes early means two cases share a key.
      std::uint64_t hits = memo.hits();
      const Raster* r = f->raster(c.ppu);
      ASSERT_NE(r, nullptr) << c.name;
      EXPECT_EQ(r->pixels, reference) << c.name << " (round " << round << ")";
      EXPECT_EQ(memo.hits(), hits + (round == 2 ? 1 : 0)) << c.name << " (round " << round << ")";
    }
  }
}

TEST(RasterMemoText, EveryCaseIsADifferentPicture) {
  // Otherwise the table above could not catch a key that is too coarse.
  auto cases = textCases();
  std::vector<std::vector<std::uint8_t>> seen;
  for (const TextCase& c : cases) {
    auto px = drawnByCairo(c.make, c.ppu);
    // Compares each picture with all the earlier ones, which covers every pair once.
    for (auto& s : seen) EXPECT_NE(px, s) << c.name;
    seen.push_back(px);
  }
}

TEST(RasterMemoText, RestoredPixelsAreTheSameUnderTheSameVersion) {
  auto f = textCases()[1].make();
  // The same raster object is used throughout, so r stays valid while its pixels are released and
  // restored.
  const Raster* r = f->raster(1);
  std::vector<std::uint8_t> first = r->pixels;
  std::uint64_t version = r->version;
  f->releasePixels();
  EXPECT_TRUE(r->pixels.empty());
  f->restorePixels();
  EXPECT_EQ(r->pixels, first);
  // The version stands for the picture and not for the act of drawing it: release and restore
  // leave it alone, while the new text below must change it.
  EXPECT_EQ(r->version, version);
  // A change still draws anew.
  f->setText("25,600,000円");
  EXPECT_NE(f->raster(1)->version, version);
  EXPECT_EQ(f->raster(1)->pixels, drawnByCairo(
                                      [] {
                                        auto g = textCases()[1].make();
                                        g->setText("25,600,000円");
                                        return g;
                                      },
                                      1));
}

using MakeShape = std::function<std::shared_ptr<Shape>()>;

// Two rounded panels, the lower one a translucent black shifted down by 6, drawn before extra adds
// its part to the same shape. Like text(), it returns a maker, so each drawing gets a new object.
MakeShape panel(std::function<void(Shape&)> extra) {
  return [extra] {
    auto s = std::make_shared<Shape>();
    s->lineStyle(0);
    s->beginFill(0x000000, 0.25);
    s->drawRoundRect(20, 258, 600, 290, 24);
    s->lineStyle(4, 0x2B2118);
    s->beginFill(0xFFF6E5);
    s->drawRoundRect(20, 252, 600, 290, 24);
    extra(*s);
    return s;
  };
}

TEST(RasterMemoText, RecalledShapeIsWhatCairoDraws) {
  struct Case {
    const char* name;
    MakeShape make;
  };
  // Neighbouring cases differ in a single input, such as a line alpha of 1 against 0.5 or a last
  // gradient stop at 1 against 0.5, so a key without that input would give back the wrong picture.
  // The disc lies to the left of the panels and above them, which also changes the extent of the
  // drawing.
  std::vector<Case> cases = {
      {"panel", panel([](Shape&) {})},
      {"disc", panel([](Shape& s) { s.drawCircle(-180, 0, 30); })},
      {"line colour", panel([](Shape& s) { s.lineStyle(4, 0x7A4B22); s.drawRect(40, 300, 20, 20); })},
      {"line alpha", panel([](Shape& s) { s.lineStyle(4, 0x7A4B22, 0.5); s.drawRect(40, 300, 20, 20); })},
      {"fill alpha", panel([](Shape& s) { s.beginFill(0xFFFFFF, 0.22); s.drawRoundRect(30, 262, 430, 30, 14); })},
      {"gradient",
       panel([](Shape& s) {
         s.beginGradientFill({{0, 0xFFFFFF, 1}, {1, 0x2E9E5B, 1}});
         s.drawRect(40, 300, 200, 100);
       })},
      {"gradient stop",
       panel([](Shape& s) {
         s.beginGradientFill({{0, 0xFFFFFF, 1}, {0.5, 0x2E9E5B, 1}});
         s.drawRect(40, 300, 200, 100);
       })},
      {"curves",
       panel([](Shape& s) {
         s.moveTo(40, 300);
         s.curveTo(100, 260, 160, 300);
         s.lineTo(160, 360);
         s.closePath();
       })},
  };
  RasterMemo& memo = RasterMemo::shared();
  memo.clear();
  for (int round = 0; round < 3; ++round)
    for (const Case& c : cases) {
      auto reference = drawnByCairo(c.make, 1);
      // Read after the reference is drawn, so the difference below belongs to this one drawing. As
      // with text, only the third round may recall.
      std::uint64_t hits = memo.hits();
      auto s = c.make();
      EXPECT_EQ(s->raster(1)->pixels, reference) << c.name << " (round " << round << ")";
      EXPECT_EQ(memo.hits(), hits + (round == 2 ? 1 : 0)) << c.name;
    }
}

}  // namespace
