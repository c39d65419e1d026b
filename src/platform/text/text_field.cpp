/*
 * Holds styled text, measures it and turns it into a cached picture. Setters clean their input and
 * store it; changes that move glyphs mark the layout dirty through contentChanged(), while changes
 * of look alone just invalidate the picture. Measuring goes through layout(), which rebuilds on
 * demand, so several setters in a row cost one build. raster() redraws when the content version or
 * the scale differs from the last picture, and draw() paints from that same layout.
 */
#include "platform/text/text_field.h"

#include "platform/core/pixel_buffers.h"
#include "platform/display/raster_canvas.h"
#include "platform/display/raster_memo.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/text/html_parser.h"
#include "platform/text/html_writer.h"
#include "platform/text/utf8.h"

namespace platform {

namespace {

// Room around the box for glyphs that overhang it (italics, outlines).
constexpr double kOverhang = 2;
// Cairo's own limit is 32767; far below it a picture is a bug, not a text.
constexpr int kMaxRasterSide = 8192;

// NaN, infinities and negative sizes become 0, so later comparisons and pixel arithmetic get
// finite values.
double sane(double v) {
  return std::isfinite(v) ? std::max(0.0, v) : 0.0;
}

void addTo(RasterKey& key, const RunStyle& s) {
  key.add(s.face).add(s.size).add(s.color).add(s.bold).add(s.italic).add(s.underline);
}

// Everything the layout is made of, for the raster memo.
void addTo(RasterKey& key, const StyledText& doc) {
  // Counts go in ahead of the items, so the same runs split differently into paragraphs give a
  // different sequence.
  key.add(static_cast<int>(doc.paragraphs().size()));
  for (const TextParagraph& p : doc.paragraphs()) {
    key.add(static_cast<int>(p.align));
    addTo(key, p.emptyStyle);
    key.add(static_cast<int>(p.runs.size()));
    for (const TextRun& r : p.runs) {
      key.add(r.text);
      addTo(key, r.style);
    }
  }
}

}  // namespace

TextField::TextField() {
  m_doc.ensureParagraph(m_defaultFormat);
}

TextField::~TextField() = default;

void TextField::setText(std::string_view text) {
  replaceContent(StyledText::fromPlain(sanitizeUtf8(text), m_defaultFormat));
}

std::string TextField::htmlText() const {
  return writeHtml(m_doc);
}

void TextField::setHtmlText(std::string_view html) {
  replaceContent(parseHtml(html, m_defaultFormat));
}

void TextField::setDefaultTextFormat(const TextFormat& format) {
  TextFormat f = format;
  // An empty face means the default one. A size of 0, below 0 or NaN becomes 24; others are
  // clamped, so 0.5 gives 1 and 900 gives 500.
  f.face = f.face.empty() ? kDefaultFontFace : sanitizeUtf8(f.face);
  f.size = std::isfinite(f.size) && f.size > 0 ? std::clamp(f.size, 1.0, 500.0) : 24.0;
  f.leading = std::isfinite(f.leading) ? f.leading : 0;
  f.color &= 0xFFFFFF;
  // Must be compared before m_defaultFormat is overwritten.
  bool leadingChanged = f.leading != m_defaultFormat.leading;
  m_defaultFormat = f;
  // An empty field shows nothing either way, but reports the new format.
  if (!m_doc.hasCharacters()) replaceContent(StyledText::fromPlain(text(), m_defaultFormat));
  // layout() passes leading to build() apart from the document, so replaceContent() alone would
  // not notice this change.
  if (leadingChanged) contentChanged();
}

void TextField::setTextFormat(const TextFormat& format, int beginIndex, int endIndex) {
  std::size_t n = m_doc.length();
  std::size_t begin = 0, end = n + 1;  // + 1: the last paragraph's end counts too
  if (beginIndex >= 0) {
    begin = static_cast<std::size_t>(beginIndex);
    end = endIndex < 0 ? begin + 1 : static_cast<std::size_t>(endIndex);
  }
  TextFormat f = format;
  f.face = f.face.empty() ? kDefaultFontFace : sanitizeUtf8(f.face);
  // Unlike in setDefaultTextFormat(), an unusable size falls back to the field's own default size.
  f.size = std::isfinite(f.size) && f.size > 0 ? std::clamp(f.size, 1.0, 500.0) : m_defaultFormat.size;
  f.color &= 0xFFFFFF;
  // The edit is made on a copy so that replaceContent() can compare it with m_doc and keep the
  // layout when nothing changed.
  StyledText doc = m_doc;
  doc.applyFormat(f, begin, end);
  replaceContent(std::move(doc));
}

double TextField::fieldWidth() const {
  // Wrapping needs a given width, so with word wrap on the stored width counts even when
  // auto-sizing.
  if (m_autoSize == AutoSize::Left && !m_wordWrap) return textWidth();
  return m_width;
}

double TextField::fieldHeight() const {
  if (m_autoSize == AutoSize::Left) return textHeight();
  return m_height;
}

void TextField::setFieldWidth(double w) {
  // Passes the stored height, not fieldHeight(), so an auto-sized measure never overwrites it.
  setSize(w, m_height);
}

void TextField::setFieldHeight(double h) {
  setSize(m_width, h);
}

void TextField::setSize(double w, double h) {
  w = sane(w);
  h = sane(h);
  // Compared after cleaning: a raw NaN never equals itself and would force a new layout on every
  // call.
  if (w == m_width && h == m_height) return;
  m_width = w;
  m_height = h;
  contentChanged();
}

void TextField::setWordWrap(bool on) {
  if (on == m_wordWrap) return;
  m_wordWrap = on;
  contentChanged();
}

void TextField::setAutoSize(AutoSize mode) {
  if (mode == m_autoSize) return;
  m_autoSize = mode;
  contentChanged();
}

void TextField::setShrinkToFit(bool on) {
  if (on == m_shrinkToFit) return;
  m_shrinkToFit = on;
  // The layout stays at full size; the scale is applied in draw().
  invalidateContent();
}

double TextField::fitScale() const {
  if (!m_shrinkToFit || !m_doc.hasCharacters()) return 1;
  // The outline is drawn around the glyphs, so it needs room inside the box too.
  double room = fieldWidth() - 2 * m_outline;
  double w = textWidth();
  // With a box of 100, an outline of 2 and text 120 wide, room is 96 and the scale 0.8. An outline
  // that leaves no room gives 1 rather than a zero or negative scale.
  if (!(w > room) || room <= 0) return 1;
  return room / w;
}

void TextField::setOutline(double width, std::uint32_t color) {
  width = sane(width);
  color &= 0xFFFFFF;
  if (width == m_outline && color == m_outlineColor) return;
  m_outline = width;
  m_outlineColor = color;
  invalidateContent();
}

double TextField::textWidth() const {
  return layout().textWidth();
}

double TextField::textHeight() const {
  return layout().textHeight();
}

int TextField::numLines() const {
  return layout().lineCount();
}

std::string TextField::lineText(int lineIndex) const {
  return layout().lineText(lineIndex);
}

Rect TextField::localBounds() const {
  return {0, 0, fieldWidth(), fieldHeight()};
}

const Raster* TextField::raster(double pixelsPerUnit) {
  // Written as !(x > 0) so that NaN is refused too.
  if (!(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit) || !m_doc.hasCharacters()) return nullptr;
  if (m_rasterFor == contentVersion() && m_rasterScale == pixelsPerUnit) return &m_raster;
  if (localBounds().empty()) return nullptr;
  draw(pixelsPerUnit);
  m_rasterFor = contentVersion();
  m_rasterScale = pixelsPerUnit;
  return &m_raster;
}

// Gives up the pixels only; m_rasterScale and the raster's version stay for restorePixels().
void TextField::releasePixels() { PixelBuffers::give(m_raster.pixels); }

void TextField::restorePixels() {
  // A scale of 0 means nothing was ever drawn, so there is nothing to bring back.
  if (!m_raster.pixels.empty() || m_rasterScale <= 0 || localBounds().empty() || !m_doc.hasCharacters()) return;
  std::uint64_t version = m_raster.version;
  draw(m_rasterScale);
  // Keeps the old version, so the redrawn picture does not pass for a new one. m_rasterFor is
  // untouched, so raster() still notices changed content.
  m_raster.version = version;
}

void TextField::draw(double pixelsPerUnit) {
  Rect box = localBounds();
  double margin = kOverhang + m_outline;
  // Moves the origin out to a whole pixel: a margin of 2.5 at 1.5 pixels per unit is -3.75,
  // floored to -4 pixels, or about -2.67 units.
  double ox = std::floor(-margin * pixelsPerUnit) / pixelsPerUnit;
  int w = std::min(kMaxRasterSide, static_cast<int>(std::ceil((box.width + margin - ox) * pixelsPerUnit)));
  int h = std::min(kMaxRasterSide, static_cast<int>(std::ceil((box.height + margin - ox) * pixelsPerUnit)));
  // Whatever affects the picture must go into this key, or a picture with another look could match
  // it. The fit scale follows from the values added.
  RasterKey key('T');
  addTo(key, m_doc);
  key.add(box.width).add(box.height).add(m_wordWrap ? m_width : 0.0).add(m_defaultFormat.leading);
  key.add(m_outline).add(m_outlineColor).add(m_shrinkToFit);
  RasterCanvas::paint(m_raster, w, h, pixelsPerUnit, ox, ox, key, [&](cairo_t* cr) {
    const TextLayout& l = layout();
    double fit = fitScale();
    // For a box of 100, an outline of 2 and text 120 by 30, fit is 0.8: the text moves by (2, 3),
    // is laid in a box of 120 and gets an outline of 2.5, which scales back to 2.
    if (fit < 1) {
      // Drawn in a box as much wider as the text is smaller, then scaled
      // down: the alignment holds, and the outline keeps its width.
      cairo_translate(cr, m_outline, l.textHeight() * (1 - fit) / 2);
      cairo_scale(cr, fit, fit);
      l.draw(cr, (box.width - 2 * m_outline) / fit, m_outline / fit, m_outlineColor);
    } else {
      l.draw(cr, box.width, m_outline, m_outlineColor);
    }
  });
}

void TextField::replaceContent(StyledText doc) {
  // Done before the comparison, so empty content equals the stored empty document, which has its
  // paragraph too.
  doc.ensureParagraph(m_defaultFormat);
  if (doc == m_doc) return;
  m_doc = std::move(doc);
  contentChanged();
}

void TextField::contentChanged() {
  m_layoutDirty = true;
  invalidateContent();
}

const TextLayout& TextField::layout() const {
  if (m_layoutDirty) {
    // Width 0 turns wrapping off, so a wrapping field of zero width is laid out unwrapped.
    m_layout.build(m_doc, m_wordWrap ? m_width : 0, m_defaultFormat.leading);
    m_layoutDirty = false;
  }
  return m_layout;
}

}  // namespace platform
