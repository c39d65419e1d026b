#pragma once
// Writes a text into a field character by character, like a typewriter:
// one step per displayed frame's wait, pauses after given characters and
// after line breaks, its own measured line breaks and scrolling.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/text/text_field.h"

class TextWrite {
 public:
  // Results of writeLoop().
  static constexpr int kIdle = 0;
  static constexpr int kWriting = 1;
  static constexpr int kDone = 2;

  // Learns the field's format wrapper and how many lines it holds, and
  // switches its word wrap off: the writer breaks lines itself.
  explicit TextWrite(std::shared_ptr<platform::TextField> targetTextField);

  void setWriteSpeed(int n);
  void setMachiKai(int n);
  void setMachi(const std::string& c, int n);
  void setMachiNoDisp(const std::string& c, int n);

  void clearText();
  // Every character is written in the field's own format.
  void clearColor() {}
  // Line ends in `text` become breaks; with `kaigyo` the text starts on a
  // new line unless the queue is empty.
  void addText(const std::string& text, bool kaigyo = true);
  void writeStart();
  bool isStart() const { return startFlg; }
  // Once per displayed frame: kIdle when not writing, kWriting while
  // writing, kDone on the call that finds everything written.
  int writeLoop();

  // How many lines the field holds, measured when first needed.
  int lineMax() const;
  const std::string& tagStart() const { return tag_start; }
  const std::string& tagEnd() const { return tag_end; }
  const std::vector<std::string>& lines() const { return lineArray; }

 private:
  // One entry of the queue: a code point, or a line break (never shown, so
  // a real "Θ" in a text is written like any other character).
  struct Moji {
    bool kaigyo;
    std::string c;
  };

  // The counting after a step that took no frame of its own: the current
  // frame is the first of the wait. True when the wait has already run out.
  bool countThisFrame();
  // One step; false when it took no frame and the next step is due at once.
  bool step();
  void openLine();
  bool fits(const std::string& line) const;
  void show();
  std::string wrap(const std::string& plain) const;

  std::shared_ptr<platform::TextField> targetTextField;
  std::shared_ptr<platform::TextField> duumyTextField;
  std::string tag_start;
  std::string tag_end;
  mutable int m_lineMax = 0;  // 0 until measured

  std::vector<Moji> retArray;
  size_t mojiCnt = 0;
  int machiCnt = 0;
  int machiMax = 1;
  int defMachi = 1;
  int kaiMachiCnt = 0;
  std::map<std::string, int> machiArray;
  std::map<std::string, int> machiDummyArray;
  std::vector<std::string> lineArray;
  int lineNum = 0;
  int kaiCnt = 0;
  bool startFlg = false;
};
