/*
 * Exercises TextField through its public calls, reading back measures, line texts, HTML and drawn
 * pixels. Fields mostly come from field(), and the values a test cares about are then set on top
 * of its 400 by 200 box. Pixel tests ask for a raster, reduce it to an ink box with inkOf, and add
 * the raster's origin to return to field coordinates. Redraws are detected by comparing the
 * raster's version number.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <string>

#include "platform/text/text_field.h"

using namespace platform;

namespace {

// The format has to be set before the text: a default format reaches only text set after it, so
// the other order would leave the string at the old size.
std::shared_ptr<TextField> field(const std::string& text, double size = 24) {
  auto f = std::make_shared<TextField>();
  TextFormat fmt;
  fmt.size = size;
  f->setDefaultTextFormat(fmt);
  f->setSize(400, 200);
  f->setText(text);
  return f;
}

// Rows are stride bytes apart, and the four bytes are read as one native-endian word laid out as
// cairo's ARGB32: alpha in the top byte, blue in the lowest, colours premultiplied by alpha. There
// is no bounds check, so x and y must lie inside the raster.
std::uint32_t pixel(const Raster& r, int x, int y) {
  return *reinterpret_cast<const std::uint32_t*>(r.pixels.data() + y * r.stride + x * 4);
}
int alphaAt(const Raster& r, int x, int y) {
  return static_cast<int>(pixel(r, x, y) >> 24);
}

// The box of opaque pixels, in raster pixels.
struct Ink {
  // The starting values are inside out, so the first pixel found replaces all four. With no ink
  // they stay that way and the edges mean nothing; ask any() first.
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  bool any() const { return right >= 0; }
};
// The edges are inclusive pixel indices. The default threshold of 128 skips faint antialiased
// fringes; pass 1 to count every pixel that is touched at all.
Ink inkOf(const Raster& r, int minAlpha = 128) {
  Ink ink;
  for (int y = 0; y < r.height; ++y)
    for (int x = 0; x < r.width; ++x)
      if (alphaAt(r, x, y) >= minAlpha) {
        ink.left = std::min(ink.left, x);
        ink.right = std::max(ink.right, x);
        ink.top = std::min(ink.top, y);
        ink.bottom = std::max(ink.bottom, y);
      }
  return ink;
}

}  // namespace

TEST(TextField, MeasuresWithoutBeingOnTheDisplay) {
  auto one = field("あ");
  ASSERT_EQ(one->stage(), nullptr);
  EXPECT_NEAR(one->textWidth(), 24, 1);
  EXPECT_GT(one->textHeight(), 20);
  auto three = field("あああ");
  EXPECT_NEAR(three->textWidth(), 3 * one->textWidth(), 0.5);
  EXPECT_DOUBLE_EQ(three->textHeight(), one->textHeight());
  auto big = field("あ", 48);
  EXPECT_NEAR(big->textWidth(), 2 * one->textWidth(), 0.5);
}

TEST(TextField, WidthGrowsWithEveryCharacter) {
  const std::string sentence = "今日はいい天気ですね、Kanomeria 2号店。";
  auto f = field("");
  double last = 0;
  std::string prefix;
  // Advances by whole UTF-8 characters, since cutting inside one would hand setText a broken
  // string. Continuation bytes have the form 10xxxxxx, so for the three-byte 今 len grows from 1 to
  // 3.
  for (std::size_t i = 0; i < sentence.size();) {
    std::size_t len = 1;
    while (i + len < sentence.size() && (static_cast<unsigned char>(sentence[i + len]) & 0xC0) == 0x80) ++len;
    prefix += sentence.substr(i, len);
    i += len;
    f->setText(prefix);
    // The comparison is strict, so the prefix that ends in a space must be wider too: trailing
    // spaces count in textWidth.
    EXPECT_GT(f->textWidth(), last) << prefix;
    last = f->textWidth();
  }
}

TEST(TextField, LinesStackAndLeadingAddsBetweenThem) {
  auto one = field("あ");
  auto two = field("あ\rあ");
  auto twoByHtml = field("");
  twoByHtml->setHtmlText("あ<br>あ");
  EXPECT_NEAR(two->textHeight(), 2 * one->textHeight(), 0.5);
  EXPECT_DOUBLE_EQ(twoByHtml->textHeight(), two->textHeight());
  EXPECT_EQ(two->numLines(), 2);

  auto spaced = field("");
  TextFormat fmt = spaced->defaultTextFormat();
  fmt.leading = 10;
  spaced->setDefaultTextFormat(fmt);
  spaced->setText("あ\rあ\rあ");
  auto plain = field("あ\rあ\rあ");
  // Three lines have two gaps, so a leading of 10 adds 20. Adding it below the last line as well
  // would give 30.
  EXPECT_NEAR(spaced->textHeight() - plain->textHeight(), 20, 0.5);
}

TEST(TextField, WordWrapBreaksAtTheWidthOnlyWhenOn) {
  auto f = field("あいうえおかきくけこさしすせそたちつてと");  // 20 characters, 480 units
  f->setSize(240, 200);
  EXPECT_EQ(f->numLines(), 1);
  EXPECT_NEAR(f->textWidth(), 480, 2);
  f->setWordWrap(true);
  // Ten characters of 24 units fill the 240 exactly, and an exact fit must not push the tenth one
  // down.
  EXPECT_EQ(f->numLines(), 2);
  EXPECT_LE(f->textWidth(), 240);
  EXPECT_EQ(f->lineText(0), "あいうえおかきくけこ");
  // 120 units hold five characters, so the 20 take four lines.
  f->setFieldWidth(120);
  EXPECT_EQ(f->numLines(), 4);
}

TEST(TextField, LineBreakingKeepsClosingPunctuationOffTheLineStart) {
  auto f = field("あいうえ。かきくけこ");
  f->setWordWrap(true);
  // The fifth character is 。, so breaking purely by width would open the second line with it.
  f->setSize(4 * 24 + 4, 200);  // room for four characters
  ASSERT_GE(f->numLines(), 2);
  // rfind with position 0 can match only at the start, so it returns 0 exactly when the line
  // begins with the mark.
  EXPECT_NE(f->lineText(1).rfind("。", 0), 0u) << f->lineText(1);
  auto latin = field("money money money");
  latin->setWordWrap(true);
  latin->setSize(latin->textWidth() * 0.7, 200);
  // The space at the break stays at the end of the first line instead of being dropped or carried
  // over.
  EXPECT_EQ(latin->lineText(0), "money money ");
}

TEST(TextField, IndicesCountCodePoints) {
  auto f = field("日本語テキスト\r二行目");
  // Seven characters, one for the break and three more make 11; counting UTF-8 bytes would give
  // 31.
  EXPECT_EQ(f->length(), 11u);
  EXPECT_EQ(f->text(), "日本語テキスト\r二行目");
  TextFormat red = f->defaultTextFormat();
  red.color = 0xFF0000;
  // The end index is exclusive, so 2, 3 covers 語 alone. Without an end, as in the next call, a
  // single character is formatted.
  f->setTextFormat(red, 2, 3);
  f->setTextFormat(red, 8);  // the first character after the break
  EXPECT_EQ(f->htmlText(),
            "<p align=\"left\"><font face=\"IPAGothic\" size=\"24\" color=\"#000000\">日本</font>"
            "<font face=\"IPAGothic\" size=\"24\" color=\"#ff0000\">語</font>"
            "<font face=\"IPAGothic\" size=\"24\" color=\"#000000\">テキスト</font></p>"
            "<p align=\"left\"><font face=\"IPAGothic\" size=\"24\" color=\"#ff0000\">二</font>"
            "<font face=\"IPAGothic\" size=\"24\" color=\"#000000\">行目</font></p>");
}

TEST(TextField, SetTextFormatAlignsOnlyTheParagraphsItTouches) {
  auto f = field("一\r二\r三");
  TextFormat centre = f->defaultTextFormat();
  centre.align = TextAlign::Center;
  centre.bold = true;
  // Index 1 is the break, so 2, 3 is 二. Bold belongs to the character, while alignment spreads to
  // the paragraph holding it and no further.
  f->setTextFormat(centre, 2, 3);
  EXPECT_EQ(f->htmlText(),
            "<p align=\"left\"><font face=\"IPAGothic\" size=\"24\" color=\"#000000\">一</font></p>"
            "<p align=\"center\"><font face=\"IPAGothic\" size=\"24\" color=\"#000000\"><b>二</b></font></p>"
            "<p align=\"left\"><font face=\"IPAGothic\" size=\"24\" color=\"#000000\">三</font></p>");
  // Without indices the format covers the whole text, so no paragraph stays left-aligned.
  f->setTextFormat(centre);
  EXPECT_EQ(f->htmlText().find("left"), std::string::npos);
}

TEST(TextField, DefaultFormatAppliesToTextSetLater) {
  auto f = field("前");
  TextFormat big = f->defaultTextFormat();
  big.size = 40;
  f->setDefaultTextFormat(big);
  EXPECT_NE(f->htmlText().find("size=\"24\""), std::string::npos) << "shown text keeps its look";
  f->setText("後");
  EXPECT_NE(f->htmlText().find("size=\"40\""), std::string::npos);
  auto empty = field("");
  empty->setDefaultTextFormat(big);
  EXPECT_NE(empty->htmlText().find("size=\"40\""), std::string::npos)
      << "an empty field reports the new format";
}

TEST(TextField, AutoSizeFollowsTheText) {
  auto f = field("あいう");
  f->setAutoSize(AutoSize::Left);
  EXPECT_DOUBLE_EQ(f->fieldWidth(), f->textWidth());
  EXPECT_DOUBLE_EQ(f->fieldHeight(), f->textHeight());
  EXPECT_DOUBLE_EQ(f->width(), f->textWidth());
  // Wrapping needs a width to wrap at, so the field returns to the 400 it was given rather than
  // following the text.
  f->setWordWrap(true);
  EXPECT_DOUBLE_EQ(f->fieldWidth(), 400);
}

TEST(TextField, RasterHasInkWhereTheTextIs) {
  auto f = field("", 48);
  f->setSize(200, 60);
  // The markup names only a colour; the 48 comes from the default format.
  f->setHtmlText("<font color=\"#ff0000\">あ</font>");
  const Raster* r = f->raster(1);
  ASSERT_NE(r, nullptr);
  // At scale 1 a pixel is one unit, so adding originX is all it takes to turn a column into a
  // field coordinate.
  Ink ink = inkOf(*r);
  ASSERT_TRUE(ink.any());
  // The glyph lies in its 48-unit cell at the left; the rest of the box is clear.
  double left = ink.left + r->originX, right = ink.right + r->originX;
  EXPECT_GE(left, 0);
  EXPECT_LE(right, 48);
  EXPECT_GT(right - left, 30);
  EXPECT_EQ(inkOf(*r, 1).right + r->originX < 52, true);
  // Only a fully opaque pixel shows the colour unscaled by alpha. If there is none, p stays 0 and
  // the comparison below fails.
  std::uint32_t p = 0;
  for (int y = ink.top; y <= ink.bottom && !p; ++y)
    for (int x = ink.left; x <= ink.right; ++x)
      if (alphaAt(*r, x, y) == 255) p = pixel(*r, x, y);
  EXPECT_EQ(p, 0xFFFF0000u) << "opaque pixels are red";
}

TEST(TextField, AlignmentPlacesLinesInTheBox) {
  struct Case {
    const char* align;
    double expectedCentre;
  };
  for (auto c : {Case{"left", 48}, Case{"center", 150}, Case{"right", 252}}) {
    auto f = field("", 48);
    f->setSize(300, 60);
    f->setHtmlText(std::string("<p align=\"") + c.align + "\">ああ</p>");
    const Raster* r = f->raster(1);
    ASSERT_NE(r, nullptr);
    Ink ink = inkOf(*r);
    EXPECT_NEAR((ink.left + ink.right) / 2.0 + r->originX, c.expectedCentre, 4) << c.align;
  }
}

TEST(TextField, RasterIsCachedUntilSomethingChanges) {
  auto f = field("売上");
  const Raster* r = f->raster(1);
  ASSERT_NE(r, nullptr);
  // Versions are kept as copies, so a later redraw into the same Raster can't alter the value
  // compared against.
  auto version = r->version;
  const auto* data = r->pixels.data();
  EXPECT_EQ(f->raster(1), r);
  EXPECT_EQ(r->version, version);
  EXPECT_EQ(r->pixels.data(), data);

  f->setText("売上");
  // This also needs htmlText to survive a round trip: if parsing its own output gave different
  // content, the version would move.
  f->setHtmlText(f->htmlText());
  f->setSize(400, 200);
  f->setWordWrap(false);
  EXPECT_EQ(f->raster(1)->version, version) << "setting what is already there changes nothing";

  f->setText("売上高");
  auto v2 = f->raster(1)->version;
  EXPECT_GT(v2, version);
  const Raster* hi = f->raster(2);
  auto v3 = hi->version;
  EXPECT_GT(v3, v2);
  // The raster is 4 units wider than the field, and the scale applies to that margin too: 2 * 404
  // = 808 pixels.
  EXPECT_EQ(hi->width, 2 * (400 + 4));
  EXPECT_DOUBLE_EQ(hi->pixelsPerUnit, 2);
  f->setOutline(2);
  EXPECT_GT(f->raster(2)->version, v3);
  TextFormat blue = f->defaultTextFormat();
  blue.color = 0x0000FF;
  auto v4 = f->raster(2)->version;
  f->setTextFormat(blue);
  EXPECT_GT(f->raster(2)->version, v4);
}

TEST(TextField, MeasuringDoesNotDraw) {
  auto f = field("測る");
  f->raster(1);
  auto before = f->raster(1)->version;
  f->setText("測るだけ");
  EXPECT_GT(f->textWidth(), 0);
  EXPECT_GT(f->raster(1)->version, before);  // drawn on request, not before
}

TEST(TextField, OutlineDarkensAroundTheGlyphs) {
  auto f = field("", 48);
  f->setSize(100, 60);
  f->setHtmlText("<font color=\"#ffffff\"><b>8</b></font>");
  const Raster* r = f->raster(1);
  Ink plain = inkOf(*r, 1);
  // Converted to field units now, because the outlined raster may have a different origin and bare
  // columns would not compare.
  double plainLeft = plain.left + r->originX, plainRight = plain.right + r->originX;
  f->setOutline(2);
  r = f->raster(1);
  Ink outlined = inkOf(*r, 1);
  EXPECT_LE(outlined.left + r->originX, plainLeft - 1);
  EXPECT_GE(outlined.right + r->originX, plainRight + 1);
  // The outermost ink is the outline's dark colour, not white.
  int y = (outlined.top + outlined.bottom) / 2;
  // Walks in from the left edge past the faint fringe to the first nearly solid pixel.
  int x = outlined.left;
  while (alphaAt(*r, x, y) < 200 && x < outlined.right) ++x;
  // The low byte is blue. With alpha at 200 or more, premultiplied white would still be at least
  // 200 there, well above 0x60, so a low value really means a dark colour.
  EXPECT_LT(pixel(*r, x, y) & 0xFF, 0x60u);
}

TEST(TextField, NothingToDrawGivesNoRaster) {
  auto f = field("");
  EXPECT_EQ(f->raster(1), nullptr);
  f->setText("x");
  f->setSize(0, 0);
  EXPECT_EQ(f->raster(1), nullptr);
  // A negative width reads back as 0, and NaN is accepted as input without upsetting the later
  // valid size.
  f->setSize(-5, NAN);
  EXPECT_EQ(f->fieldWidth(), 0);
  f->setSize(10, 10);
  EXPECT_EQ(f->raster(0), nullptr);
  EXPECT_NE(f->raster(1), nullptr);
}

// A sample to look at: Japanese with a coloured word, bold, a centred title
// and an outlined number, on paper.
TEST(TextField, SamplePicture) {
  auto f = std::make_shared<TextField>();
  TextFormat fmt;
  fmt.size = 26;
  fmt.color = 0x3a2a1a;
  f->setDefaultTextFormat(fmt);
  f->setSize(560, 240);
  f->setWordWrap(true);
  f->setHtmlText(
      "<p align=\"center\"><font size=\"40\"><b>本日の売上</b></font></p>"
      "<p>お客さまが物件を<font color=\"#FF0000\"><b>3倍</b></font>の値段で買ってくれました。"
      "評判が<font color=\"#00AA00\">上がった</font>ようです！</p>"
      "<p align=\"right\"><u>所持金 1,234万円</u></p>");
  auto n = std::make_shared<TextField>();
  TextFormat nf;
  nf.size = 44;
  nf.bold = true;
  nf.color = 0xFFFFFF;
  nf.align = TextAlign::Right;
  n->setDefaultTextFormat(nf);
  n->setSize(560, 60);
  n->setOutline(2);
  n->setText("12:45  ¥9,876,543");

  const double ppu = 1.5;
  int w = static_cast<int>(600 * ppu), h = static_cast<int>(360 * ppu);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 0.98, 0.95, 0.88);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0.45, 0.6, 0.8);
  cairo_rectangle(cr, 0, 270 * ppu, w, 90 * ppu);
  cairo_fill(cr);
  // The cairo surface wraps the raster's pixels without copying them, so the raster must stay
  // unchanged while cr can still read it. Positions are in units and become pixels through ppu. A
  // failed ASSERT leaves only this lambda, not the test.
  auto place = [&](TextField& tf, double x, double y) {
    const Raster* r = tf.raster(ppu);
    ASSERT_NE(r, nullptr);
    cairo_surface_t* img = cairo_image_surface_create_for_data(
        const_cast<unsigned char*>(r->pixels.data()), CAIRO_FORMAT_ARGB32, r->width, r->height, r->stride);
    cairo_set_source_surface(cr, img, (x + r->originX) * ppu, (y + r->originY) * ppu);
    cairo_paint(cr);
    cairo_surface_destroy(img);
  };
  place(*f, 20, 20);
  place(*n, 20, 285);
  // cr still holds the last image as its source, so it is released while the fields that own the
  // pixels are alive.
  cairo_destroy(cr);
  std::string path = std::string(KANO_BINARY_DIR) + "/text_sample.png";
  EXPECT_EQ(cairo_surface_write_to_png(surface, path.c_str()), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(surface);
}

TEST(TextField, ShrinkToFitKeepsTheWholeAmountInsideTheBox) {
  struct Case {
    const char* align;
    bool shrink;
    double outline;
  };
  // The cap is the longest amount the game shows.
  const std::string cap = "9999兆9999億9999万円";
  for (auto c : {Case{"right", true, 0}, Case{"left", true, 2}, Case{"center", true, 2}, Case{"right", false, 0}}) {
    SCOPED_TRACE(std::string(c.align) + (c.shrink ? " shrunk" : " plain"));
    auto f = field("", 30);
    f->setSize(220, 40);
    f->setOutline(c.outline);
    f->setShrinkToFit(c.shrink);
    f->setHtmlText(std::string("<p align=\"") + c.align + "\"><b>" + cap + "</b></p>");
    // textWidth ignores the shrinking, which affects only what is drawn.
    ASSERT_GT(f->textWidth(), 220) << "measuring reports the full size";
    const Raster* r = f->raster(1);
    ASSERT_NE(r, nullptr);
    Ink ink = inkOf(*r, 1);
    double left = ink.left + r->originX, right = ink.right + r->originX;
    if (!c.shrink) {
      EXPECT_EQ(f->fitScale(), 1);
      EXPECT_TRUE(left < -1 || right > 221) << "unshrunk, the amount runs out of its box";
      continue;
    }
    EXPECT_LT(f->fitScale(), 1);
    // The ink box counts even the faintest pixel and includes the outline, so the outline has to
    // fit as well; one unit of slack on each side allows for soft edges.
    EXPECT_GE(left, -1);
    EXPECT_LE(right, 221);
    EXPECT_GT(right - left, 200) << "it fills the box rather than shrinking too far";
    // The line sits where the full-size line would: centred on the same middle.
    double middle = (ink.top + ink.bottom) / 2.0 + r->originY;
    EXPECT_NEAR(middle, f->textHeight() / 2, 5);
  }
  auto small = field("", 30);
  small->setSize(220, 40);
  small->setShrinkToFit(true);
  small->setText("1万円");
  EXPECT_EQ(small->fitScale(), 1) << "a short amount keeps its size";
}
