#pragma once
// One Pango layout of a field's content: the same object measures and draws,
// so what the game measures is what the player sees.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/text/styled_text.h"

typedef struct _PangoLayout PangoLayout;
typedef struct _cairo cairo_t;

namespace platform {

class TextLayout {
 public:
  TextLayout();
  ~TextLayout();
  TextLayout(const TextLayout&) = delete;
  TextLayout& operator=(const TextLayout&) = delete;

  // wrapWidth <= 0 keeps every paragraph on one line.
  void build(const StyledText& doc, double wrapWidth, double leading);

  // Design units.
  double textWidth() const { return m_width; }
  double textHeight() const { return m_height; }
  int lineCount() const;
  // The characters of one laid-out line (empty when there is no such line).
  std::string lineText(int index) const;

  // Draws the text with the text area's top-left at (0, 0), each line placed
  // in a box of boxWidth by its paragraph's alignment. An outline of
  // outlineWidth (0: none) goes under the glyphs.
  void draw(cairo_t* cr, double boxWidth, double outlineWidth, std::uint32_t outlineColor) const;

 private:
  struct ParagraphStart {
    int byteIndex;
    TextAlign align;
  };
  TextAlign alignAt(int byteIndex) const;

  PangoLayout* m_layout = nullptr;
  std::vector<ParagraphStart> m_paragraphs;
  double m_width = 0;
  double m_height = 0;
};

}  // namespace platform
