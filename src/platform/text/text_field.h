#pragma once
// A text field of the drawn content: plain or HTML text in one or more
// formats, laid out and drawn by Pango. Measuring works whether or not the
// field is on the display, and never draws.
//
// Indices (length, setTextFormat) count code points; a line break counts as
// one character, as "\r" in text().
//
// htmlText reads back in one canonical form (see html_writer.h):
//   <p align="left"><font face="IPAGothic" size="24" color="#000000">...</font></p>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/display/display_object.h"
#include "platform/text/styled_text.h"
#include "platform/text/text_format.h"
#include "platform/text/text_layout.h"

namespace platform {

enum class AutoSize {
  None,  // the box keeps its size; text outside it is cut off
  Left,  // the box follows the text (its width only while word wrap is off)
};

class TextField : public DisplayObject {
 public:
  TextField();
  ~TextField() override;

  // The characters, with "\r" between lines. Setting it gives the whole text
  // the default format; "\r", "\n" and "\r\n" break lines.
  std::string text() const { return m_doc.plainText(); }
  void setText(std::string_view text);
  std::string htmlText() const;
  void setHtmlText(std::string_view html);
  std::size_t length() const { return m_doc.length(); }

  // The format of text set from now on, and of HTML runs without attributes.
  // The text already shown keeps its look.
  const TextFormat& defaultTextFormat() const { return m_defaultFormat; }
  void setDefaultTextFormat(const TextFormat& format);
  // Formats the characters [beginIndex, endIndex); beginIndex < 0 means the
  // whole text, endIndex < 0 the one character at beginIndex. Alignment goes
  // to the paragraphs touched; leading stays the default format's.
  void setTextFormat(const TextFormat& format, int beginIndex = -1, int endIndex = -1);

  // The text area in local design units. The display object's scale is apart
  // from it: DisplayObject::setWidth scales the field, setFieldWidth resizes it.
  double fieldWidth() const;
  double fieldHeight() const;
  void setFieldWidth(double w);
  void setFieldHeight(double h);
  void setSize(double w, double h);

  bool wordWrap() const { return m_wordWrap; }
  void setWordWrap(bool on);
  // Kept for the drawn content; a display field shows its line breaks either way.
  bool multiline() const { return m_multiline; }
  void setMultiline(bool on) { m_multiline = on; }
  AutoSize autoSize() const { return m_autoSize; }
  void setAutoSize(AutoSize mode);

  // Shrink to fit: a text wider than the box is drawn smaller, uniformly,
  // until it fits the box's width; it keeps its alignment, and its line
  // stays centred where the full-size line would be. For figures whose
  // longest value must show whole in a fixed box (every money field: the cap
  // 9999兆9999億9999万円 fits), where cutting digits off would show a wrong
  // number. Clip JSON: "shrinkToFit": true. Measuring (textWidth) still
  // reports the full size; fitScale() the factor drawn at (1 when it fits).
  void setShrinkToFit(bool on);
  bool shrinkToFit() const { return m_shrinkToFit; }
  double fitScale() const;

  // A dark outline around the glyphs, for numbers over pictures (0: none).
  void setOutline(double width, std::uint32_t color = 0x1a1a1a);
  double outlineWidth() const { return m_outline; }

  // The size of the laid-out text in design units.
  double textWidth() const;
  double textHeight() const;
  int numLines() const;
  std::string lineText(int lineIndex) const;

  Rect localBounds() const override;
  const Raster* raster(double pixelsPerUnit) override;
  void releasePixels() override;
  void restorePixels() override;

 private:
  void replaceContent(StyledText doc);
  void contentChanged();
  const TextLayout& layout() const;
  void draw(double pixelsPerUnit);

  TextFormat m_defaultFormat;
  StyledText m_doc;
  double m_width = 100;
  double m_height = 100;
  bool m_wordWrap = false;
  bool m_multiline = false;
  AutoSize m_autoSize = AutoSize::None;
  bool m_shrinkToFit = false;
  double m_outline = 0;
  std::uint32_t m_outlineColor = 0x1a1a1a;

  mutable TextLayout m_layout;
  mutable bool m_layoutDirty = true;

  Raster m_raster;
  double m_rasterScale = 0;
  std::uint64_t m_rasterFor = 0;
};

}  // namespace platform
