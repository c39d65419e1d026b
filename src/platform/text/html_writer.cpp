/*
 * Writes a document as one string, paragraph by paragraph and run by run. Each run spells out its
 * full style, so no state passes from one run to the next.
 */
#include "platform/text/html_writer.h"

#include <cmath>
#include <cstdio>

namespace platform {

namespace {

void escapeInto(std::string& out, std::string_view s, bool attribute) {
  for (char c : s) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        // In running text a quote is harmless to the markup and falls through to be copied
        // unchanged.
        if (attribute) {
          out += "&quot;";
          break;
        }
        [[fallthrough]];
      default:
        out += c;
    }
  }
}

std::string number(double v) {
  char buf[32];
  // Whole sizes avoid "%.6g", which would print 1000000 as 1e+06. 24 gives "24" and 24.5 gives
  // "24.5".
  if (v == std::floor(v))
    std::snprintf(buf, sizeof buf, "%.0f", v);
  else
    std::snprintf(buf, sizeof buf, "%.6g", v);
  return buf;
}

const char* alignName(TextAlign a) {
  switch (a) {
    case TextAlign::Center:
      return "center";
    case TextAlign::Right:
      return "right";
    case TextAlign::Left:
      break;
  }
  return "left";
}

void writeRun(std::string& out, std::string_view text, const RunStyle& s) {
  char color[16];
  // The mask keeps the colour to six digits; 0xff becomes "#0000ff".
  std::snprintf(color, sizeof color, "#%06x", static_cast<unsigned>(s.color & 0xFFFFFF));
  out += "<font face=\"";
  escapeInto(out, s.face, true);
  out += "\" size=\"";
  out += number(s.size);
  out += "\" color=\"";
  out += color;
  out += "\">";
  if (s.bold) out += "<b>";
  if (s.italic) out += "<i>";
  if (s.underline) out += "<u>";
  escapeInto(out, text, false);
  if (s.underline) out += "</u>";
  if (s.italic) out += "</i>";
  if (s.bold) out += "</b>";
  out += "</font>";
}

}  // namespace

std::string writeHtml(const StyledText& doc) {
  std::string out;
  for (auto& p : doc.paragraphs()) {
    out += "<p align=\"";
    out += alignName(p.align);
    out += "\">";
    // The empty font element carries emptyStyle, which the parser picks up again when it reads the
    // tag.
    if (p.runs.empty()) writeRun(out, "", p.emptyStyle);
    for (auto& r : p.runs) writeRun(out, r.text, r.style);
    out += "</p>";
  }
  return out;
}

}  // namespace platform
