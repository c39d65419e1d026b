#pragma once
// A field's content: paragraphs of styled runs. Paragraph breaks count as one
// character ("\r") in every index, like the field's plain text.
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/text_format.h"

namespace platform {

struct TextRun {
  std::string text;  // valid UTF-8, no line breaks
  RunStyle style;
  bool operator==(const TextRun&) const = default;
};

struct TextParagraph {
  TextAlign align = TextAlign::Left;
  std::vector<TextRun> runs;  // never an empty run; neighbours differ in style
  // The style an empty paragraph keeps, so it survives a round trip.
  RunStyle emptyStyle;
  bool operator==(const TextParagraph&) const = default;
};

class StyledText {
 public:
  StyledText() = default;  // no paragraphs: see ensureParagraph
  // Plain text in one format; "\r", "\n" and "\r\n" break lines.
  static StyledText fromPlain(std::string_view text, const TextFormat& format);

  std::vector<TextParagraph>& paragraphs() { return m_paragraphs; }
  const std::vector<TextParagraph>& paragraphs() const { return m_paragraphs; }

  // Appends text in a style to the last paragraph (merging with its last run).
  void append(std::string_view text, const RunStyle& style);
  // A document always shows at least one (possibly empty) paragraph.
  void ensureParagraph(const TextFormat& format);

  // The characters with "\r" between paragraphs.
  std::string plainText() const;
  // In code points, counting each paragraph break as one.
  std::size_t length() const;
  bool hasCharacters() const;

  // Gives the characters [begin, end) (code points) this format; alignment
  // goes to every paragraph the range touches.
  void applyFormat(const TextFormat& format, std::size_t begin, std::size_t end);

  bool operator==(const StyledText&) const = default;

 private:
  std::vector<TextParagraph> m_paragraphs;
};

}  // namespace platform
