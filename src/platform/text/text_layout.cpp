/*
 * Builds one Pango layout from a styled document, measures it and draws it with Cairo. build()
 * joins the paragraphs with line breaks, attaches styles by byte range and stores the size, so it
 * must run before measuring or drawing. Pango is not told the alignment: build() records where
 * paragraphs start, and draw() looks up the alignment of a line there and places it itself.
 */
#include "platform/text/text_layout.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/text/font_system.h"

namespace platform {

namespace {

// The caller owns the result and must free it.
PangoFontDescription* fontFor(const RunStyle& s) {
  PangoFontDescription* d = pango_font_description_new();
  std::string family = s.face;
  // Pango reads a comma-separated list in order, so the default face supplies what the first one
  // lacks.
  if (family != kDefaultFontFace) family += std::string(",") + kDefaultFontFace;
  pango_font_description_set_family(d, family.c_str());
  // An absolute size is not in points, so the font resolution does not change it; size 24 becomes
  // 24576 Pango units.
  pango_font_description_set_absolute_size(d, s.size * PANGO_SCALE);
  pango_font_description_set_weight(d, s.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(d, s.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  return d;
}

// start and end are byte offsets into the joined text, end exclusive.
void addStyle(PangoAttrList* list, const RunStyle& s, std::size_t start, std::size_t end) {
  auto place = [&](PangoAttribute* a) {
    a->start_index = static_cast<guint>(start);
    a->end_index = static_cast<guint>(end);
    // The list takes ownership of the attribute, so it is not freed here.
    pango_attr_list_insert(list, a);
  };
  PangoFontDescription* d = fontFor(s);
  place(pango_attr_font_desc_new(d));
  // The attribute holds its own copy of the description.
  pango_font_description_free(d);
  // Widens 8 bits to 16 so that both ends match: 0xFF * 257 is 65535.
  auto channel = [](std::uint32_t c, int shift) { return static_cast<guint16>(((c >> shift) & 0xFF) * 257); };
  place(pango_attr_foreground_new(channel(s.color, 16), channel(s.color, 8), channel(s.color, 0)));
  if (s.underline) place(pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
}

}  // namespace

TextLayout::TextLayout() : m_layout(pango_layout_new(FontSystem::context())) {
  // Breaks between words, and inside a word only when it does not fit on a line by itself.
  pango_layout_set_wrap(m_layout, PANGO_WRAP_WORD_CHAR);
}

TextLayout::~TextLayout() {
  g_object_unref(m_layout);
}

void TextLayout::build(const StyledText& doc, double wrapWidth, double leading) {
  std::string text;
  PangoAttrList* attrs = pango_attr_list_new();
  m_paragraphs.clear();
  const auto& paras = doc.paragraphs();
  for (std::size_t i = 0; i < paras.size(); ++i) {
    const auto& p = paras[i];
    // Starts are recorded in ascending order, which alignAt() relies on.
    m_paragraphs.push_back({static_cast<int>(text.size()), p.align});
    bool last = i + 1 == paras.size();
    // An empty paragraph has no characters to style, so its line break carries the style and gives
    // the line its height.
    if (p.runs.empty() && !last) addStyle(attrs, p.emptyStyle, text.size(), text.size() + 1);
    for (auto& r : p.runs) {
      // The range is taken before the text grows. Runs of 2 and 3 bytes cover [0, 2) and [2, 5);
      // the break is byte 5 and the next paragraph starts at 6.
      addStyle(attrs, r.style, text.size(), text.size() + r.text.size());
      text += r.text;
    }
    if (!last) text += '\n';
  }
  // An empty last line takes its height from the layout's own font.
  PangoFontDescription* base = fontFor(paras.empty() ? RunStyle{} : paras.back().emptyStyle);
  pango_layout_set_font_description(m_layout, base);
  pango_font_description_free(base);
  pango_layout_set_text(m_layout, text.c_str(), static_cast<int>(text.size()));
  pango_layout_set_attributes(m_layout, attrs);
  // The layout keeps its own reference.
  pango_attr_list_unref(attrs);
  pango_layout_set_spacing(m_layout, static_cast<int>(std::lround(leading * PANGO_SCALE)));
  // -1 means no wrapping. At least 1 keeps a tiny positive width from rounding down to 0.
  pango_layout_set_width(m_layout,
                         wrapWidth > 0 ? std::max(1, static_cast<int>(wrapWidth * PANGO_SCALE)) : -1);

  PangoRectangle logical;
  // The logical extents, not the ink, so spaces and full line height count.
  pango_layout_get_extents(m_layout, nullptr, &logical);
  m_width = static_cast<double>(logical.width) / PANGO_SCALE;
  m_height = static_cast<double>(logical.height) / PANGO_SCALE;
}

int TextLayout::lineCount() const {
  return pango_layout_get_line_count(m_layout);
}

std::string TextLayout::lineText(int index) const {
  // Pango returns null for an index past the last line.
  PangoLayoutLine* line = index >= 0 ? pango_layout_get_line_readonly(m_layout, index) : nullptr;
  if (!line) return {};
  return std::string(pango_layout_get_text(m_layout) + line->start_index,
                     static_cast<std::size_t>(line->length));
}

// Finds the last paragraph starting at or before the byte: with starts 0 and 6, byte 5 belongs to
// the first and byte 6 to the second.
TextAlign TextLayout::alignAt(int byteIndex) const {
  TextAlign a = TextAlign::Left;
  for (auto& p : m_paragraphs) {
    if (p.byteIndex > byteIndex) break;
    a = p.align;
  }
  return a;
}

void TextLayout::draw(cairo_t* cr, double boxWidth, double outlineWidth, std::uint32_t outlineColor) const {
  struct Placed {
    PangoLayoutLine* line;
    double x, baseline;
  };
  // Positions are collected first so that all outlines are drawn before any glyphs; otherwise one
  // line's outline could cover its neighbour. The line pointers belong to the layout and hold
  // until it changes.
  std::vector<Placed> lines;
  PangoLayoutIter* it = pango_layout_get_iter(m_layout);
  do {
    PangoLayoutLine* line = pango_layout_iter_get_line_readonly(it);
    PangoRectangle ext;
    pango_layout_line_get_extents(line, nullptr, &ext);
    double w = static_cast<double>(ext.width) / PANGO_SCALE;
    // Cancels the line's own left offset, so x is where its logical edge lands.
    double x = -static_cast<double>(ext.x) / PANGO_SCALE;
    switch (alignAt(line->start_index)) {
      case TextAlign::Center:
        x += (boxWidth - w) / 2;
        break;
      case TextAlign::Right:
        x += boxWidth - w;
        break;
      case TextAlign::Left:
        break;
    }
    lines.push_back({line, x, static_cast<double>(pango_layout_iter_get_baseline(it)) / PANGO_SCALE});
  } while (pango_layout_iter_next_line(it));
  pango_layout_iter_free(it);

  if (outlineWidth > 0) {
    cairo_save(cr);
    // cairo_save() does not cover the path, so an earlier one would be stroked along.
    cairo_new_path(cr);
    for (auto& l : lines) {
      cairo_move_to(cr, l.x, l.baseline);
      pango_cairo_layout_line_path(cr, l.line);
    }
    cairo_set_source_rgb(cr, ((outlineColor >> 16) & 0xFF) / 255.0, ((outlineColor >> 8) & 0xFF) / 255.0,
                         (outlineColor & 0xFF) / 255.0);
    // Half of the stroke lies under the glyphs, so twice the width shows it whole outside.
    cairo_set_line_width(cr, outlineWidth * 2);
    // Round joins keep sharp glyph corners from growing spikes.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  for (auto& l : lines) {
    cairo_move_to(cr, l.x, l.baseline);
    pango_cairo_show_layout_line(cr, l.line);
  }
}

}  // namespace platform
