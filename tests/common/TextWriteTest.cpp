#include "common/TextWrite.h"

#include <gtest/gtest.h>

#include "TextToolsFixture.h"

namespace {

using texttest::heightOf;
using texttest::makeField;
using texttest::widthOf;

// What one call of writeLoop changed.
struct Frame {
  int frame;
  std::string text;  // the field's text after it
};

// The message box's settings.
void msgPopSettings(TextWrite& w) {
  w.setWriteSpeed(2);
  w.setMachiKai(10);
  w.setMachi("、", 4);
  w.setMachi("。", 8);
  w.setMachiNoDisp("@", 2);
}

// Writes `text` with the message box's settings; returns every frame on which
// the field's text changed and, in `doneAt`, the frame that returned 2.
std::vector<Frame> typeOut(const std::shared_ptr<platform::TextField>& f, const std::string& text, int& doneAt) {
  TextWrite w(f);
  msgPopSettings(w);
  w.clearColor();
  w.clearText();
  w.addText(text);
  w.writeStart();
  std::vector<Frame> changes;
  std::string last = f->text();
  doneAt = 0;
  for (int frame = 1; frame <= 2000 && w.isStart(); ++frame) {
    int r = w.writeLoop();
    if (r == TextWrite::kDone) doneAt = frame;
    if (f->text() != last) changes.push_back({frame, last = f->text()});
  }
  EXPECT_EQ(w.writeLoop(), TextWrite::kIdle);
  return changes;
}

std::vector<int> framesOf(const std::vector<Frame>& changes) {
  std::vector<int> out;
  for (auto& c : changes) out.push_back(c.frame);
  return out;
}

TEST(TextWrite, TheRhythmOfPausesAndBreaks) {
  struct Case {
    const char* text;
    std::vector<int> frames;
    int doneAt;
    const char* shown;
  };
  const Case cases[] = {
      {"あい🍣", {1, 3, 5}, 6, "あい🍣"},
      {"あ、い。う", {1, 3, 9, 11, 21}, 22, "あ、い。う"},
      {"あ\nい", {1, 13}, 14, "あ\rい"},
      {"あ。\nい", {1, 3, 23}, 24, "あ。\rい"},
      {"あ、\nい", {1, 3, 19}, 20, "あ、\rい"},
      // Marks in a row open no empty line; each still takes its step.
      {"あ\n\nい", {1, 23}, 24, "あ\rい"},
      {"あ\r\nい", {1, 23}, 24, "あ\rい"},
      {"  あい \n", {1, 3}, 4, "あい"},
      // A hidden mark waits its frames, counting the frame it is met on.
      {"あ@い", {1, 6}, 7, "あい"},
      {"aΘb", {1, 3, 5}, 6, "aΘb"},
      {"a<b&c", {1, 3, 5, 7, 9}, 10, "a<b&c"},
      {"", {}, 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto f = makeField(400, 300);
    int doneAt = 0;
    auto changes = typeOut(f, c.text, doneAt);
    EXPECT_EQ(framesOf(changes), c.frames);
    EXPECT_EQ(doneAt, c.doneAt);
    EXPECT_EQ(f->text(), c.shown);
  }
}

TEST(TextWrite, ACharacterThatDoesNotFitOpensTheNextLine) {
  struct Case {
    const char* fitting;  // what just fits on the first line
    const char* rest;
    std::vector<int> frames;
    const char* shown;
  };
  const Case cases[] = {
      {"ああああ", "い", {1, 3, 5, 7, 10}, "ああああ\rい"},
      {"あああ、", "い", {1, 3, 5, 7, 18}, "あああ、\rい"},
      {"あああ。", "い", {1, 3, 5, 7, 26}, "あああ。\rい"},
      // A "。" at the end of a full line goes down with the next character.
      {"ああああ", "。い", {1, 3, 5, 7, 10, 20}, "ああああ\r。い"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.fitting) + c.rest);
    const double width = widthOf(c.fitting) + 3 + 0.5;
    ASSERT_GT(widthOf(std::string(c.fitting) + c.rest), width - 3);
    auto f = makeField(width, 300);
    int doneAt = 0;
    auto changes = typeOut(f, std::string(c.fitting) + c.rest, doneAt);
    EXPECT_EQ(framesOf(changes), c.frames);
    EXPECT_EQ(f->text(), c.shown);
  }
}

// The lines are counted when first written, but for the field as the writer found it: a field grown later
// still scrolls after its first two lines.
TEST(TextWrite, TheFieldAsFoundDecidesHowManyLinesItHolds) {
  auto f = makeField(400, heightOf("あ\rあ") + 1);
  TextWrite w(f);
  f->setSize(400, heightOf("あ\rあ\rあ\rあ") + 1);
  w.addText("一\n二\n三");
  w.writeStart();
  for (int i = 0; i < 200 && w.isStart(); ++i) w.writeLoop();
  EXPECT_EQ(f->text(), "二\r三");
  EXPECT_EQ(w.lineMax(), 2);
}

TEST(TextWrite, ScrollsWhenTheLinesOutgrowTheField) {
  auto f = makeField(400, heightOf("あ\rあ") + 1);
  TextWrite w(f);
  EXPECT_EQ(w.lineMax(), 2);
  std::vector<std::string> seen;
  w.addText("一\n二\n三\n四");
  w.writeStart();
  for (int i = 0; i < 200 && w.isStart(); ++i) {
    w.writeLoop();
    if (seen.empty() || seen.back() != f->text()) seen.push_back(f->text());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"一", "一\r二", "二\r三", "三\r四"}));
}

TEST(TextWrite, ACharacterWiderThanTheFieldIsWrittenAnyway) {
  auto f = makeField(10, 300);
  TextWrite w(f);
  w.addText("あい");
  w.writeStart();
  int calls = 0;
  while (w.isStart() && calls < 100) {
    w.writeLoop();
    ++calls;
  }
  EXPECT_FALSE(w.isStart());
  EXPECT_EQ(f->text(), "あ\rい");
}

TEST(TextWrite, QueueingAndStarting) {
  auto f = makeField(400, 300);
  f->setText("前の文");
  f->setWordWrap(true);
  TextWrite w(f);
  EXPECT_EQ(f->text(), "前の文");  // construction leaves the field's text
  EXPECT_FALSE(f->wordWrap());
  EXPECT_EQ(w.writeLoop(), TextWrite::kIdle);

  w.clearText();
  EXPECT_EQ(f->text(), "");
  w.addText("あ");
  w.addText("い");
  w.addText("う", false);
  w.writeStart();
  while (w.writeLoop() != TextWrite::kDone) {
  }
  EXPECT_EQ(f->text(), "あ\rいう");
  EXPECT_EQ(w.writeLoop(), TextWrite::kIdle);

  // Text added while writing extends it; a second start is ignored.
  w.clearText();
  w.addText("か");
  w.writeStart();
  EXPECT_EQ(w.writeLoop(), TextWrite::kWriting);
  w.addText("き");
  w.writeStart();
  EXPECT_EQ(w.writeLoop(), TextWrite::kWriting);
  EXPECT_EQ(w.writeLoop(), TextWrite::kWriting);
  EXPECT_EQ(f->text(), "か\rき");
  EXPECT_EQ(w.writeLoop(), TextWrite::kDone);
}

TEST(TextWrite, WritesInTheFieldsOwnFormat) {
  auto f = makeField(400, 300);
  platform::TextFormat fmt;
  fmt.size = 20;
  fmt.color = 0x336699;
  f->setDefaultTextFormat(fmt);
  TextWrite w(f);
  EXPECT_NE(w.tagStart().find("size=\"20\""), std::string::npos) << w.tagStart();
  EXPECT_NE(w.tagStart().find("#336699"), std::string::npos) << w.tagStart();
  w.addText("あい");
  w.writeStart();
  while (w.writeLoop() != TextWrite::kDone) {
  }
  EXPECT_EQ(f->htmlText(), w.tagStart() + "あい" + w.tagEnd());
}

}  // namespace
