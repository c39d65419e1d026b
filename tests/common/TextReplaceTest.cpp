/*
 * Checks that a text field is filled from a template by swapping keys for values, and that the
 * colour constants keep their codes. The template is either the field's text when the replacer is
 * built or an HTML string handed to it, and each call starts from it afresh.
 */
#include "common/TextReplace.h"

#include <gtest/gtest.h>

#include "TextToolsFixture.h"
#include "common/TextColor.h"

namespace {

TEST(TextReplace, FillsTheFirstOccurrenceFromTheTemplateEachTime) {
  auto f = texttest::makeField(400, 100);
  f->setText("AA件 / AA件 BB");
  TextReplace r(f);
  r.replace({{"AA", 3}});
  EXPECT_EQ(f->text(), "3件 / AA件 BB");
  r.replace({{"AA", "12"}, {"BB", 1.5}});
  EXPECT_EQ(f->text(), "12件 / AA件 1.5");
  // Keys the template lacks are skipped, and AA is back because this call did not fill it. 2.0
  // prints as 2.
  r.replace({{"ZZZZ", "x"}, {"BB", 2.0}, {"CCC", std::int64_t{100000000000}}});
  EXPECT_EQ(f->text(), "AA件 / AA件 2");
  // The field keeps its format around what was filled in.
  f->setText("changed");
  r.replace({{"AA", "7"}});
  EXPECT_EQ(f->text(), "7件 / AA件 BB");
}

// The first AA sits in the colour code, so #AA0000 becomes #120000 and the visible AA stays.
TEST(TextReplace, KeysMatchInsideTagsToo) {
  auto f = texttest::makeField(400, 100);
  struct Case {
    const char* what;
    std::string base;
    TextReplace::Entries arr;
    std::string text;
    std::string inHtml;
  };
  const Case cases[] = {
      {"a colour code holding the key",
       R"(<p align="left"><font face="IPAGothic" size="24" color="#AA0000">AA円</font></p>)",
       {{"AA", "12"}}, "AA円", R"(color="#120000")"},
      {"an HTML value",
       R"(<p align="left"><font face="IPAGothic" size="24" color="#000000">評判 VV</font></p>)",
       {{"VV", std::string("<font color=\"") + TextColor::LIME + "\">+5</font>"}}, "評判 +5",
       R"(color="#00ff00">+5)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TextReplace r(f, c.base);
    r.replace(c.arr);
    EXPECT_EQ(f->text(), c.text);
    EXPECT_NE(f->htmlText().find(c.inHtml), std::string::npos) << f->htmlText();
  }
}

TEST(TextColor, TheColoursTheScreensUse) {
  EXPECT_STREQ(TextColor::WHITE, "#FFFFFF");
  EXPECT_STREQ(TextColor::YELLOW, "#FFFF00");
  EXPECT_STREQ(TextColor::ORANGE, "#FFA500");
  EXPECT_STREQ(TextColor::RED, "#FF0000");
  EXPECT_STREQ(TextColor::LIME, "#00FF00");
  EXPECT_STREQ(TextColor::LIGHTGREY, "#D3D3D3");
}

}  // namespace
