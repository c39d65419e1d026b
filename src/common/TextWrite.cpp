#include "common/TextWrite.h"

#include <algorithm>

#include "common/MyUtil.h"
#include "platform/text/utf8.h"

namespace {

// The measured lines must stay clear of the field's right edge by this much.
constexpr double kMargin = 3;
// More lines than any field can show; bounds the measuring loop.
constexpr int kLineMaxLimit = 1000;
const std::string kProbe = "あ";

std::string escapeHtml(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (char ch : s) {
    if (ch == '&') out += "&amp;";
    else if (ch == '<') out += "&lt;";
    else if (ch == '>') out += "&gt;";
    else out += ch;
  }
  return out;
}

std::vector<std::string> codePoints(const std::string& text) {
  std::vector<std::string> out;
  for (unsigned char ch : text) {
    if ((ch & 0xC0) != 0x80 || out.empty()) out.emplace_back();
    out.back() += static_cast<char>(ch);
  }
  return out;
}

}  // namespace

TextWrite::TextWrite(std::shared_ptr<platform::TextField> field)
    : targetTextField(std::move(field)), duumyTextField(std::make_shared<platform::TextField>()) {
  const std::string saved = targetTextField->htmlText();
  targetTextField->setHtmlText(kProbe);
  const std::string probe = targetTextField->htmlText();
  const auto at = probe.find(kProbe);
  if (at != std::string::npos) {
    tag_start = probe.substr(0, at);
    tag_end = probe.substr(at + kProbe.size());
  }
  targetTextField->setHtmlText(saved);
  targetTextField->setWordWrap(false);

  duumyTextField->setSize(targetTextField->fieldWidth(), targetTextField->fieldHeight());
  duumyTextField->setDefaultTextFormat(targetTextField->defaultTextFormat());
  duumyTextField->setOutline(targetTextField->outlineWidth());
  duumyTextField->setWordWrap(false);

}

// Laying out one more line at a time costs more than building the whole screen the writer is part of: it
// waits for the first line written (the measuring field keeps the target's size and format from then).
int TextWrite::lineMax() const {
  if (m_lineMax > 0) return m_lineMax;
  std::string lines = kProbe;
  duumyTextField->setHtmlText(wrap(lines));
  int fitted = 0;
  while (fitted < kLineMaxLimit && duumyTextField->textHeight() <= duumyTextField->fieldHeight()) {
    ++fitted;
    lines += "\r" + kProbe;
    duumyTextField->setHtmlText(wrap(lines));
  }
  m_lineMax = std::max(1, fitted);
  duumyTextField->setText("");
  return m_lineMax;
}

std::string TextWrite::wrap(const std::string& plain) const { return tag_start + plain + tag_end; }

void TextWrite::setWriteSpeed(int n) { defMachi = std::max(1, n); }
void TextWrite::setMachiKai(int n) { kaiMachiCnt = std::max(0, n); }
void TextWrite::setMachi(const std::string& c, int n) { machiArray[c] = n; }
void TextWrite::setMachiNoDisp(const std::string& c, int n) { machiDummyArray[c] = n; }

void TextWrite::clearText() {
  targetTextField->setText("");
  duumyTextField->setText("");
  retArray.clear();
  lineArray.clear();
  mojiCnt = 0;
  kaiCnt = 0;
  lineNum = 0;
  startFlg = false;
}

void TextWrite::addText(const std::string& text, bool kaigyo) {
  const std::string trimmed = MyUtil::trim(platform::sanitizeUtf8(text));
  if (kaigyo && !retArray.empty()) retArray.push_back({true, ""});
  for (auto& c : codePoints(trimmed)) {
    const bool lineEnd = c == "\r" || c == "\n";
    retArray.push_back({lineEnd, lineEnd ? "" : std::move(c)});
  }
}

void TextWrite::writeStart() {
  if (startFlg) return;
  machiMax = defMachi;
  machiCnt = machiMax;
  startFlg = true;
}

int TextWrite::writeLoop() {
  if (!startFlg) return kIdle;
  if (mojiCnt >= retArray.size()) {
    startFlg = false;
    return kDone;
  }
  if (++machiCnt < machiMax) return kWriting;
  machiCnt = 0;
  // Hidden marks and characters that did not fit take no frame of their own.
  while (!step()) {
    if (!countThisFrame()) return kWriting;
    if (mojiCnt >= retArray.size()) return kWriting;
  }
  return kWriting;
}

bool TextWrite::countThisFrame() {
  machiCnt = 1;
  if (machiCnt < machiMax) return false;
  machiCnt = 0;
  return true;
}

bool TextWrite::step() {
  const Moji& moji = retArray[mojiCnt];
  if (moji.kaigyo) {
    ++mojiCnt;
    machiMax = kaiMachiCnt;
    show();
    kaiCnt = 0;
    return true;
  }
  if (auto hidden = machiDummyArray.find(moji.c); hidden != machiDummyArray.end()) {
    ++mojiCnt;
    machiMax = defMachi + std::max(0, hidden->second);
    return false;
  }
  if (kaiCnt == 0) openLine();
  std::string& line = lineArray.back();
  // A character wider than the whole field is written on its empty line
  // anyway; opening line after line for it would never end.
  if (!line.empty() && !fits(line + moji.c)) {
    kaiCnt = 0;
    return false;
  }
  line += moji.c;
  show();
  auto pause = machiArray.find(moji.c);
  machiMax = defMachi + (pause != machiArray.end() ? std::max(0, pause->second) : 0);
  ++kaiCnt;
  ++mojiCnt;
  return true;
}

void TextWrite::openLine() {
  if (++lineNum > lineMax()) {
    lineArray.erase(lineArray.begin());
    lineNum = lineMax();
  }
  lineArray.emplace_back();
}

bool TextWrite::fits(const std::string& line) const {
  duumyTextField->setHtmlText(wrap(escapeHtml(line)));
  return duumyTextField->textWidth() <= duumyTextField->fieldWidth() - kMargin;
}

void TextWrite::show() {
  std::string all;
  for (size_t i = 0; i < lineArray.size(); ++i) {
    if (i) all += "\r";
    all += escapeHtml(lineArray[i]);
  }
  targetTextField->setHtmlText(wrap(all));
}
