/*
 * Markup goes through parseHtml and back out through writeHtml, and the result is compared with
 * one canonical form, which run() and para() build for the expected side. The canonical form must
 * be a fixed point: parsed and written again it gives the same string. Tables cover well-formed
 * and broken input, and a random test checks the fixed point on mixes of fragments. The last tests
 * go through TextField, where setHtmlText and htmlText must work together in the same way.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/text/html_parser.h"
#include "platform/text/html_writer.h"
#include "platform/text/text_field.h"

using namespace platform;

namespace {

// One run in the canonical form, in the default format unless told otherwise.
std::string run(const std::string& inner, const std::string& size = "24",
                const std::string& color = "#000000", const std::string& face = "IPAGothic") {
  // The inner text goes in as it is, so callers escape it themselves and write &amp; for an
  // ampersand. The attribute order is part of the canonical form.
  return "<font face=\"" + face + "\" size=\"" + size + "\" color=\"" + color + "\">" + inner + "</font>";
}
std::string para(const std::string& runs, const std::string& align = "left") {
  return "<p align=\"" + align + "\">" + runs + "</p>";
}

// Parses with a default TextFormat, so the default arguments of run() have to match that format's
// size, colour and face.
std::string canonical(const std::string& html) {
  return writeHtml(parseHtml(html, TextFormat{}));
}

struct Case {
  const char* name;
  std::string input;
  std::string expected;
};

// Each input gives its expected canonical form, which reads back unchanged.
void expectCanonical(const std::vector<Case>& cases) {
  // The second pass feeds the output back in. A writer that produced something the parser reads
  // differently would pass the first check and fail here.
  for (auto& c : cases) {
    std::string out = canonical(c.input);
    EXPECT_EQ(out, c.expected) << c.name;
    EXPECT_EQ(canonical(out), out) << "round trip: " << c.name;
  }
}

}  // namespace

TEST(HtmlText, ParsesToTheCanonicalForm) {
  // Relative sizes count from the default 24, so +6 gives 30 and -4 gives 20, and the short colour
  // #abc doubles each digit to #aabbcc. A break ends the paragraph and starts another with the
  // same alignment and font. \r\n is one break, so "a\rb\nc\r\nd" makes four paragraphs. Empty
  // input still gives one paragraph with an empty run, and so does the end of the text after a
  // trailing break.
  const std::vector<Case> cases = {
      {"plain", "abc", para(run("abc"))},
      {"empty", "", para(run(""))},
      {"upper-case tags and colour", "<FONT COLOR=\"#FF00AA\" SIZE=\"30\">x</FONT>",
       para(run("x", "30", "#ff00aa"))},
      {"short colour", "<font color='#abc'>x</font>", para(run("x", "24", "#aabbcc"))},
      {"unquoted attributes", "<font size=30 color=#00FF00>x</font>", para(run("x", "30", "#00ff00"))},
      {"relative size", "<font size=\"+6\">a</font><font size=\"-4\">b</font>",
       para(run("a", "30") + run("b", "20"))},
      {"fractional size", "<font size=\"24.5\">x</font>", para(run("x", "24.5"))},
      {"face", "<font face=\"IPAPGothic\">x</font>", para(run("x", "24", "#000000", "IPAPGothic"))},
      {"paragraph alignment", "<P ALIGN=\"CENTER\">中央</P><p align=\"right\">右</p>",
       para(run("中央"), "center") + para(run("右"), "right")},
      {"nested styles", "<font color=\"#ff0000\">a<b>b<i>c</i></b></font><u>d</u>",
       para(run("a", "24", "#ff0000") + run("<b>b</b>", "24", "#ff0000") +
            run("<b><i>c</i></b>", "24", "#ff0000") + run("<u>d</u>"))},
      {"b i u always nest in that order", "<u><i><b>x</b></i></u>", para(run("<b><i><u>x</u></i></b>"))},
      {"neighbouring runs of one style merge", "<b>A</b><b>B</b>", para(run("<b>AB</b>"))},
      {"entities", "&amp;&lt;&gt;&quot;&apos;&#12354;&#x41;&#X42;&AMP;",
       para(run("&amp;&lt;&gt;\"'あAB&amp;"))},
      {"br", "a<br>b<BR/>c", para(run("a")) + para(run("b")) + para(run("c"))},
      {"\\r \\n and \\r\\n", "a\rb\nc\r\nd",
       para(run("a")) + para(run("b")) + para(run("c")) + para(run("d"))},
      {"break inside a paragraph keeps its alignment and font",
       "<p align=\"right\"><font color=\"#FF0000\">a\rb</font></p>",
       para(run("a", "24", "#ff0000"), "right") + para(run("b", "24", "#ff0000"), "right")},
      {"a trailing break leaves an empty line", "a\r", para(run("a")) + para(run(""))},
      {"two breaks leave an empty line between", "a\r\rb", para(run("a")) + para(run("")) + para(run("b"))},
      {"an empty paragraph keeps its font", "<p><font size=\"40\"><b></b></font></p>",
       para(run("<b></b>", "40"))},
      {"encoded break", "a&#13;b", para(run("a")) + para(run("b"))},
      {"attribute value entities", "<font face=\"A&amp;B\">x</font>",
       para(run("x", "24", "#000000", "A&amp;B"))},
  };
  expectCanonical(cases);
}

TEST(HtmlText, RunsWithoutAttributesTakeTheDefaultFormat) {
  // These fields differ from what run() and para() assume, so a value taken from the built-in
  // defaults instead of f would show.
  TextFormat f;
  f.face = "IPAPGothic";
  f.size = 30;
  f.color = 0xFFAA00;
  f.bold = true;
  f.align = TextAlign::Center;
  // The font tag names only a colour, so y keeps the face, the size 30 and bold from f. Text
  // before the first p tag takes f's centre alignment; the explicit align="left" overrides it for
  // z alone.
  EXPECT_EQ(
      writeHtml(parseHtml("x<font color=\"#0000ff\">y</font><p align=\"left\">z</p>", f)),
      para(run("<b>x</b>", "30", "#ffaa00", "IPAPGothic") + run("<b>y</b>", "30", "#0000ff", "IPAPGothic"),
           "center") +
          para(run("<b>z</b>", "30", "#ffaa00", "IPAPGothic")));
}

TEST(HtmlText, MalformedMarkupDrawsWhatItCan) {
  // A < that starts no complete tag is kept as text and comes out as &lt;, and an open quote
  // swallows the > that would have ended its tag. In the crossed case </b> also closes the i
  // inside it, so y is plain and </i> is then a stray. Sizes are held to 1 to 500: -99 from 24 is
  // -75 and becomes 1. 1114112 is 0x110000, one past the last Unicode code point, so it stays
  // text. Each broken byte gives its own U+FFFD.
  const std::vector<Case> cases = {
      {"stray <", "x < y", para(run("x &lt; y"))},
      {"unterminated tag", "a<b", para(run("a&lt;b"))},
      {"angle brackets alone", "<<>>", para(run("&lt;&lt;&gt;&gt;"))},
      {"unterminated quote", "<font color=\"#ff0000>x", para(run("&lt;font color=\"#ff0000&gt;x"))},
      {"unclosed tags close at the end", "<p align=\"center\"><font size=\"30\"><b>bold",
       para(run("<b>bold</b>", "30"), "center")},
      {"stray closing tags", "</b></font></p>text</i>", para(run("text"))},
      {"crossed tags", "<b><i>x</b>y</i>", para(run("<b><i>x</i></b>") + run("y"))},
      {"unknown tags are ignored", "<blink a=1>hi</blink><img src=\"x\"/>", para(run("hi"))},
      {"comments", "<!-- note -->vis", para(run("vis"))},
      {"bad attribute values are ignored",
       "<font color=\"red\" size=\"huge\" face=\"\"><p align=\"middle\">x</p></font>", para(run("x"))},
      {"huge and tiny sizes are clamped", "<font size=\"99999\">a</font><font size=\"-99\">b</font>",
       para(run("a", "500") + run("b", "1"))},
      {"unknown or broken entities are text", "&bogus; &#xZZ; &#0; &#1114112; & &;",
       para(run("&amp;bogus; &amp;#xZZ; &amp;#0; &amp;#1114112; &amp; &amp;;"))},
      {"broken UTF-8 becomes U+FFFD",
       "a\xff\xfe"
       "b",
       para(run("a\xEF\xBF\xBD\xEF\xBF\xBD"
                "b"))},
  };
  expectCanonical(cases);
  // The same inputs are also laid out and drawn. Each case leaves some visible text, so its width
  // must be above zero and a raster must exist.
  for (auto& c : cases) {
    TextField field;
    field.setHtmlText(c.input);
    EXPECT_GT(field.textWidth(), 0) << c.name;
    EXPECT_NE(field.raster(1), nullptr) << c.name;
  }
}

// Random mixes of tag fragments, entities and broken bytes: the parser must
// never crash, and whatever it makes must read back unchanged.
TEST(HtmlText, AnyMixOfFragmentsRoundTrips) {
  // Some pieces are only halves, such as "<font size=", "</" and the first two bytes of the
  // three-byte あ. Put together they can complete or break one another: \r followed by \n is one
  // break, and a lone < can swallow what follows.
  const std::vector<std::string> pieces = {"<p align=\"center\">",
                                           "</p>",
                                           "<P>",
                                           "<font color=\"#FFAA00\" size=\"30\">",
                                           "<font face='x'>",
                                           "</font>",
                                           "<b>",
                                           "</b>",
                                           "<i>",
                                           "</i>",
                                           "<u>",
                                           "</u>",
                                           "<br>",
                                           "\r",
                                           "\n",
                                           "\r\n",
                                           "あ",
                                           "AA",
                                           "&amp;",
                                           "&#x3042;",
                                           "&",
                                           "<",
                                           ">",
                                           "\"",
                                           "=",
                                           " ",
                                           "<font size=",
                                           "</",
                                           "<!",
                                           "\xE3\x81",
                                           "\xff",
                                           "円",
                                           "<textformat>"};
  // The seed is fixed and the output of mt19937 is set by the standard, so a failing input comes
  // up again on every run.
  std::mt19937 rng(20240601);
  for (int i = 0; i < 3000; ++i) {
    std::string html;
    // Gives 0 to 11 pieces; 0 tests the empty string.
    int n = static_cast<int>(rng() % 12);
    for (int k = 0; k < n; ++k) html += pieces[rng() % pieces.size()];
    std::string out = canonical(html);
    ASSERT_EQ(canonical(out), out) << "input: " << html;
  }
}

// How the typewriter learns a field's wrapper: the HTML around one character
// must wrap any text in the field's format.
TEST(HtmlText, WrapperAroundOneCharacterRewrapsAnyText) {
  TextFormat f;
  f.face = "IPAPGothic";
  f.size = 26;
  f.color = 0xFFAA00;
  f.bold = true;
  f.align = TextAlign::Center;
  TextField field;
  field.setDefaultTextFormat(f);
  // Alignment, size and colour all differ from the default format, so the next step shows whether
  // any of them leak into later text.
  field.setHtmlText("<p align=\"left\"><font size=\"40\" color=\"#00AAFF\">AA円</font></p>");
  std::string saved = field.htmlText();

  // Plain text without tags must go back to the default format and not keep that of the HTML set
  // before.
  field.setHtmlText("あ");
  std::string html = field.htmlText();
  auto at = html.find("あ");
  ASSERT_NE(at, std::string::npos);
  // Cuts the reported HTML on both sides of the character. size() counts bytes, three for this
  // kana, which is what substr needs.
  std::string start = html.substr(0, at), end = html.substr(at + std::string("あ").size());
  EXPECT_EQ(start, "<p align=\"center\"><font face=\"IPAPGothic\" size=\"26\" color=\"#ffaa00\"><b>");
  EXPECT_EQ(end, "</b></font></p>");
  EXPECT_EQ(html.find("AA"), std::string::npos);

  // The \r makes a second paragraph inside the wrapper, so the field reports the wrapper once
  // around each line, while text() joins the lines with \r again.
  field.setHtmlText(start + "一行目\r二行目" + end);
  EXPECT_EQ(field.text(), "一行目\r二行目");
  EXPECT_EQ(field.htmlText(), start + "一行目" + end + start + "二行目" + end);

  // The saved string is already canonical, so setting it must give it back exactly, whatever was
  // shown in between.
  field.setHtmlText(saved);
  EXPECT_EQ(field.htmlText(), saved);
}

// How screens fill placeholders: search the reported HTML, set it back.
TEST(HtmlText, PlaceholderReplacedInReportedHtmlKeepsTheLayout) {
  TextField field;
  field.setHtmlText("<P ALIGN=\"RIGHT\"><FONT COLOR=\"#FFAA00\" SIZE=\"28\">所持金AA円</FONT></P>");
  std::string tpl = field.htmlText();
  // The colour was given as #FFAA00, which contains the key AA. The field reports colours in lower
  // case, as #ffaa00, so the first match is the one in the text.
  ASSERT_EQ(tpl.find("AA"), tpl.find("所持金") + std::string("所持金").size()) << "no key inside the tags";
  std::string filled = tpl;
  // The new tag sits inside the template's font tag: 12 takes the red colour and inherits size 28,
  // and after its closing tag 円 goes back to #ffaa00. That makes three runs in one right-aligned
  // paragraph.
  filled.replace(filled.find("AA"), 2, "<font color=\"#FF0000\">12</font>");
  field.setHtmlText(filled);
  EXPECT_EQ(field.text(), "所持金12円");
  EXPECT_EQ(field.htmlText(),
            para(run("所持金", "28", "#ffaa00") + run("12", "28", "#ff0000") + run("円", "28", "#ffaa00"),
                 "right"));
}
