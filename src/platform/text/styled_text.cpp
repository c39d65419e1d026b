/*
 * Builds, measures and restyles text held as paragraphs of runs. Positions are counted in code
 * points across the whole document, with one for each paragraph break, while the runs store UTF-8
 * bytes, so restyling converts between the two. Adding and restyling both merge neighbouring runs
 * of equal style and tie a filled paragraph's empty style to its first run.
 */
#include "platform/text/styled_text.h"

#include <algorithm>

#include "platform/text/utf8.h"

namespace platform {

namespace {

// Neighbouring runs of one style become one, and a non-empty paragraph's
// empty style follows its first run, so equal pictures compare equal.
void normalise(TextParagraph& p) {
  std::vector<TextRun> merged;
  for (auto& r : p.runs) {
    // applyFormat() cuts each run into three pieces, some of them empty; they are dropped here.
    if (r.text.empty()) continue;
    if (!merged.empty() && merged.back().style == r.style)
      merged.back().text += r.text;
    else
      merged.push_back(std::move(r));
  }
  p.runs = std::move(merged);
  if (!p.runs.empty()) p.emptyStyle = p.runs.front().style;
}

TextParagraph emptyParagraph(const TextFormat& format) {
  TextParagraph p;
  p.align = format.align;
  p.emptyStyle = format.runStyle();
  return p;
}

}  // namespace

StyledText StyledText::fromPlain(std::string_view text, const TextFormat& format) {
  StyledText doc;
  doc.m_paragraphs.push_back(emptyParagraph(format));
  RunStyle style = format.runStyle();
  std::size_t start = 0;
  // The extra step at text.size() appends what follows the last break.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != '\r' && text[i] != '\n') continue;
    doc.append(text.substr(start, i - start), style);
    if (i == text.size()) break;
    // In "a\r\nb" the break is met at 1, i moves on to 2, and the next piece starts at 3.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    doc.m_paragraphs.push_back(emptyParagraph(format));
    start = i + 1;
  }
  return doc;
}

void StyledText::append(std::string_view text, const RunStyle& style) {
  if (m_paragraphs.empty()) m_paragraphs.emplace_back();
  if (text.empty()) return;
  auto& p = m_paragraphs.back();
  if (!p.runs.empty() && p.runs.back().style == style)
    p.runs.back().text.append(text);
  else
    p.runs.push_back({std::string(text), style});
  p.emptyStyle = p.runs.front().style;
}

void StyledText::ensureParagraph(const TextFormat& format) {
  if (m_paragraphs.empty()) m_paragraphs.push_back(emptyParagraph(format));
}

std::string StyledText::plainText() const {
  std::string out;
  for (std::size_t i = 0; i < m_paragraphs.size(); ++i) {
    if (i > 0) out += '\r';
    for (auto& r : m_paragraphs[i].runs) out += r.text;
  }
  return out;
}

std::size_t StyledText::length() const {
  // The guard keeps the unsigned subtraction from wrapping when there are no paragraphs. "ab" and
  // "c" give 1 for the break plus 3 characters, so 4.
  std::size_t n = m_paragraphs.empty() ? 0 : m_paragraphs.size() - 1;
  for (auto& p : m_paragraphs)
    for (auto& r : p.runs) n += codePointCount(r.text);
  return n;
}

// Relies on paragraphs holding no empty runs; breaks alone do not count as characters.
bool StyledText::hasCharacters() const {
  for (auto& p : m_paragraphs)
    if (!p.runs.empty()) return true;
  return false;
}

void StyledText::applyFormat(const TextFormat& format, std::size_t begin, std::size_t end) {
  if (begin >= end) return;
  RunStyle style = format.runStyle();
  std::size_t pos = 0;
  for (auto& p : m_paragraphs) {
    std::size_t paraStart = pos;
    std::vector<TextRun> out;
    for (auto& r : p.runs) {
      std::size_t n = codePointCount(r.text);
      // Clamping to the run makes lo and hi offsets within it. For "hello" at position 0 and the
      // range [1, 3) they are 1 and 3, giving "h", "el" and "lo". A run outside the range gets lo
      // equal to hi, so its middle piece is empty.
      std::size_t lo = std::clamp(begin, pos, pos + n) - pos;
      std::size_t hi = std::clamp(end, pos, pos + n) - pos;
      std::size_t loByte = byteOffsetOfCodePoint(r.text, lo);
      std::size_t hiByte = byteOffsetOfCodePoint(r.text, hi);
      out.push_back({r.text.substr(0, loByte), r.style});
      out.push_back({r.text.substr(loByte, hiByte - loByte), style});
      out.push_back({r.text.substr(hiByte), r.style});
      pos += n;
    }
    // A paragraph is touched by the range when it overlaps its characters or its break.
    if (std::max(begin, paraStart) < std::min(end, pos + 1)) {
      // With paragraphs "ab" and "c", the range [2, 3) covers only the break and aligns the first;
      // the second starts at 3. The last paragraph also has a position after its text, so [0, 1)
      // reaches a single empty paragraph.
      p.align = format.align;
      if (p.runs.empty()) p.emptyStyle = style;
    }
    p.runs = std::move(out);
    // Must follow the assignment of the pieces, to restore the rules on runs before the next
    // paragraph.
    normalise(p);
    pos += 1;  // the paragraph break
  }
}

}  // namespace platform
