/*
 * Turns markup into styled paragraphs in one pass over sanitized text. The reader looks for a tag,
 * an entity or a line break at each position, first flushing the plain text gathered before it.
 * Open tags form a stack of frames, each holding the complete style and alignment in force inside
 * it, so new text takes the style of the top frame. Markup that cannot be read stays in the
 * pending text and is drawn as it stands.
 */
#include "platform/text/html_parser.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/text/utf8.h"

namespace platform {

namespace {

// Sizes outside this range come from broken markup; they would make huge pictures.
constexpr double kMinFontSize = 1;
constexpr double kMaxFontSize = 500;

struct Tag {
  std::string name;  // lower case
  bool closing = false;
  bool selfClosing = false;
  std::vector<std::pair<std::string, std::string>> attributes;  // lower-case names, decoded values

  // Names are compared exactly, so n must be lower case. The pointer is valid as long as the tag
  // is.
  const std::string* attribute(std::string_view n) const {
    for (auto& [k, v] : attributes)
      if (k == n) return &v;
    return nullptr;
  }
};

bool isNameChar(char c) {
  // The cast matters: bytes of multi-byte UTF-8 characters can be negative as char, which isalnum
  // does not accept.
  return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ':';
}
bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// An entity at html[pos] ('&'): the decoded code point and the position after it.
std::optional<std::pair<char32_t, std::size_t>> readEntity(std::string_view html, std::size_t pos) {
  std::size_t semi = html.find(';', pos + 1);
  // At most 11 characters may stand between "&" and ";", so a lone "&" does not pair up with a
  // semicolon much further on.
  if (semi == std::string_view::npos || semi - pos > 12) return std::nullopt;
  std::string_view name = html.substr(pos + 1, semi - pos - 1);
  if (name.empty()) return std::nullopt;
  char32_t cp = 0;
  if (name[0] == '#') {
    std::string_view digits = name.substr(1);
    int base = 10;
    if (!digits.empty() && (digits[0] == 'x' || digits[0] == 'X')) {
      base = 16;
      digits = digits.substr(1);
    }
    if (digits.empty()) return std::nullopt;
    std::uint32_t v = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v, base);
    // All digits must be used up: "&#12x;" is no entity and stays text.
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    // Zero, the surrogates and anything past the last Unicode code point cannot become a character
    // in the text.
    if (v == 0 || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return std::nullopt;
    cp = v;
  } else {
    std::string n = lower(name);
    if (n == "amp")
      cp = '&';
    else if (n == "lt")
      cp = '<';
    else if (n == "gt")
      cp = '>';
    else if (n == "quot")
      cp = '"';
    else if (n == "apos")
      cp = '\'';
    else
      return std::nullopt;
  }
  return std::make_pair(cp, semi + 1);
}

// Decoded output is not scanned again: "&amp;lt;" becomes "&lt;", not "<".
std::string decodeEntities(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size();) {
    if (s[i] == '&') {
      if (auto e = readEntity(s, i)) {
        appendUtf8(out, e->first);
        i = e->second;
        continue;
      }
    }
    out.push_back(s[i++]);
  }
  return out;
}

// A tag at html[pos] ('<') and the position after it, or nothing when the
// "<" starts no well-formed tag (it is then shown as text).
std::optional<std::pair<Tag, std::size_t>> readTag(std::string_view html, std::size_t pos) {
  std::size_t i = pos + 1;
  Tag tag;
  if (i < html.size() && (html[i] == '!' || html[i] == '?')) {
    std::size_t close = html.find('>', i);
    if (close == std::string_view::npos) return std::nullopt;
    // The empty name makes handleTag() ignore it, while the reader still skips past it.
    return std::make_pair(Tag{}, close + 1);  // comment or declaration: nothing to draw
  }
  if (i < html.size() && html[i] == '/') {
    tag.closing = true;
    ++i;
  }
  std::size_t nameStart = i;
  // A letter must follow directly, so "a < b" and "<3" keep their "<" as text.
  if (i >= html.size() || !std::isalpha(static_cast<unsigned char>(html[i]))) return std::nullopt;
  while (i < html.size() && isNameChar(html[i])) ++i;
  tag.name = lower(html.substr(nameStart, i - nameStart));
  while (i < html.size()) {
    while (i < html.size() && isSpace(html[i])) ++i;
    if (i >= html.size()) return std::nullopt;
    char c = html[i];
    if (c == '>') return std::make_pair(std::move(tag), i + 1);
    if (c == '/' && i + 1 < html.size() && html[i + 1] == '>') {
      tag.selfClosing = true;
      return std::make_pair(std::move(tag), i + 2);
    }
    if (!isNameChar(c)) return std::nullopt;
    std::size_t an = i;
    while (i < html.size() && isNameChar(html[i])) ++i;
    std::string attrName = lower(html.substr(an, i - an));
    while (i < html.size() && isSpace(html[i])) ++i;
    std::string value;
    if (i < html.size() && html[i] == '=') {
      ++i;
      while (i < html.size() && isSpace(html[i])) ++i;
      if (i >= html.size()) return std::nullopt;
      if (html[i] == '"' || html[i] == '\'') {
        std::size_t close = html.find(html[i], i + 1);
        if (close == std::string_view::npos) return std::nullopt;
        value = decodeEntities(html.substr(i + 1, close - i - 1));
        i = close + 1;
      } else {
        // An unquoted value also stops at "<". The next round finds no name character there and
        // gives up, so in "<b x=1<i>" the first "<" is text and "<i>" is still read as a tag.
        std::size_t vs = i;
        while (i < html.size() && !isSpace(html[i]) && html[i] != '>' && html[i] != '<') ++i;
        value = decodeEntities(html.substr(vs, i - vs));
      }
    }
    // The first of two attributes with the same name wins.
    if (!tag.attribute(attrName)) tag.attributes.emplace_back(std::move(attrName), std::move(value));
  }
  return std::nullopt;
}

std::optional<std::uint32_t> parseColor(std::string_view v) {
  while (!v.empty() && isSpace(v.front())) v.remove_prefix(1);
  while (!v.empty() && isSpace(v.back())) v.remove_suffix(1);
  if (v.size() < 2 || v[0] != '#') return std::nullopt;
  std::string_view hex = v.substr(1);
  if (hex.size() != 6 && hex.size() != 3) return std::nullopt;
  std::uint32_t c = 0;
  auto [end, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), c, 16);
  if (ec != std::errc() || end != hex.data() + hex.size()) return std::nullopt;
  // Each digit is doubled by multiplying with 0x11: "#f80" parses as 0xf80 and becomes 0xff8800.
  if (hex.size() == 3) c = ((c >> 8 & 0xF) * 0x11) << 16 | ((c >> 4 & 0xF) * 0x11) << 8 | (c & 0xF) * 0x11;
  return c;
}

// "24", "24.5", or "+2" / "-2" relative to the current size.
std::optional<double> parseSize(std::string_view v, double current) {
  while (!v.empty() && isSpace(v.front())) v.remove_prefix(1);
  while (!v.empty() && isSpace(v.back())) v.remove_suffix(1);
  bool relative = !v.empty() && (v[0] == '+' || v[0] == '-');
  bool negative = !v.empty() && v[0] == '-';
  // from_chars accepts no leading plus, so the sign is taken off here and applied below. With a
  // current size of 24, "+2" gives 26 and "-2" gives 22.
  if (relative) v.remove_prefix(1);
  double n = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
  // The negated test also turns away NaN, and a second minus as in "--2".
  if (v.empty() || ec != std::errc() || end != v.data() + v.size() || !(n >= 0)) return std::nullopt;
  double size = relative ? current + (negative ? -n : n) : n;
  // An absolute zero is refused and the size stays as it was, whereas a relative size that falls
  // too low is clamped: "-30" at 24 gives 1.
  if (!relative && size <= 0) return std::nullopt;
  return std::clamp(size, kMinFontSize, kMaxFontSize);
}

std::optional<TextAlign> parseAlign(std::string_view v) {
  std::string a = lower(v);
  if (a == "left") return TextAlign::Left;
  if (a == "center") return TextAlign::Center;
  if (a == "right") return TextAlign::Right;
  return std::nullopt;
}

// Builds the document paragraph by paragraph: m_current collects runs until a break or a p tag
// moves it into m_doc. The text and the defaults are held by reference and must outlive the
// reader, and read() moves the document out, so a reader serves once.
class HtmlReader {
 public:
  HtmlReader(std::string_view html, const TextFormat& defaults) : m_html(html), m_defaults(defaults) {
    // The base frame carries the defaults. Its name is empty and close() never goes down to it, so
    // top() is valid throughout.
    m_frames.push_back({"", defaults.runStyle(), defaults.align});
    startParagraph(false);
  }

  StyledText read() {
    std::size_t i = 0;
    std::size_t textStart = 0;
    auto flushText = [&](std::size_t upTo) {
      // textStart marks the first character not yet handed over. Every branch that consumes
      // something flushes up to i, then moves both past it.
      if (upTo > textStart) addText(m_html.substr(textStart, upTo - textStart));
    };
    while (i < m_html.size()) {
      char c = m_html[i];
      if (c == '<') {
        if (auto t = readTag(m_html, i)) {
          flushText(i);
          handleTag(t->first);
          i = textStart = t->second;
          continue;
        }
      } else if (c == '&') {
        if (auto e = readEntity(m_html, i)) {
          flushText(i);
          std::string s;
          appendUtf8(s, e->first);
          addText(s);
          i = textStart = e->second;
          continue;
        }
      } else if (c == '\r' || c == '\n') {
        flushText(i);
        lineBreak();
        // "\r\n" counts as one break.
        i += (c == '\r' && i + 1 < m_html.size() && m_html[i + 1] == '\n') ? 2 : 1;
        textStart = i;
        continue;
      }
      ++i;
    }
    flushText(m_html.size());
    // "a<br>" yields two paragraphs, because the break opened the second. "<p>a</p>" yields one:
    // the paragraph started after the closing tag is neither open nor filled, so it is dropped.
    if (m_open || !m_current.runs.empty()) m_doc.paragraphs().push_back(std::move(m_current));
    m_doc.ensureParagraph(m_defaults);
    return std::move(m_doc);
  }

 private:
  struct Frame {
    std::string name;
    RunStyle style;
    TextAlign align;
  };

  const Frame& top() const { return m_frames.back(); }

  // Alignment and empty style come from the top frame, so the frame stack must be up to date
  // before this is called.
  void startParagraph(bool open) {
    m_current = TextParagraph{};
    m_current.align = top().align;
    m_current.emptyStyle = top().style;
    m_open = open;
  }

  void finishParagraph(bool openNext) {
    m_doc.paragraphs().push_back(std::move(m_current));
    startParagraph(openNext);
  }

  void lineBreak() { finishParagraph(true); }

  void addText(std::string_view raw) {
    // Decoded entities may carry line breaks too.
    std::size_t start = 0;
    // Running to raw.size() inclusive lets the last piece be appended without a separate step
    // after the loop.
    for (std::size_t i = 0; i <= raw.size(); ++i) {
      if (i < raw.size() && raw[i] != '\r' && raw[i] != '\n') continue;
      appendRun(raw.substr(start, i - start));
      if (i == raw.size()) break;
      lineBreak();
      start = i + 1;
    }
  }

  void appendRun(std::string_view text) {
    if (text.empty()) return;
    auto& runs = m_current.runs;
    // Merging keeps neighbouring runs different in style: "<b>a</b><b>b</b>" becomes the single
    // run "ab".
    if (!runs.empty() && runs.back().style == top().style)
      runs.back().text.append(text);
    else
      runs.push_back({std::string(text), top().style});
    m_current.emptyStyle = runs.front().style;
    m_open = true;
  }

  void push(Frame f) {
    m_frames.push_back(std::move(f));
    // An empty paragraph takes the style of the latest tag opened in it, and closing the tag does
    // not undo that. This is how the size in "<p><font size="30"></font></p>" survives.
    if (m_current.runs.empty()) m_current.emptyStyle = top().style;
  }

  void close(const std::string& name) {
    for (std::size_t k = m_frames.size(); k-- > 1;) {
      if (m_frames[k].name != name) continue;
      // Frames opened inside the closed one go with it: after "<b><i>x</b>" the text is plain
      // again. A closing tag that matches no frame changes nothing.
      m_frames.resize(k);
      // This follows the resize so that the next paragraph takes the outer alignment rather than
      // that of the p just closed.
      if (name == "p") finishParagraph(false);
      return;
    }
  }

  void handleTag(const Tag& tag) {
    if (tag.name.empty()) return;
    if (tag.name == "br") {
      if (!tag.closing) lineBreak();
      return;
    }
    if (tag.closing) {
      close(tag.name);
      return;
    }
    // A self-closed tag has no content, and a frame for it would style the text that follows.
    if (tag.selfClosing) return;
    Frame f{tag.name, top().style, top().align};
    if (tag.name == "p") {
      // A p tag without a closing one before it still ends a filled paragraph. An empty current
      // paragraph is reused, so "a<br><p>b" gives two paragraphs, not three.
      if (!m_current.runs.empty()) finishParagraph(false);
      if (auto* a = tag.attribute("align"))
        if (auto al = parseAlign(*a)) f.align = *al;
      // The paragraph was started before this tag was read and still has the outer alignment.
      m_current.align = f.align;
      m_open = true;
    } else if (tag.name == "font") {
      if (auto* v = tag.attribute("color"))
        if (auto c = parseColor(*v)) f.style.color = *c;
      if (auto* v = tag.attribute("size"))
        if (auto s = parseSize(*v, f.style.size)) f.style.size = *s;
      if (auto* v = tag.attribute("face"))
        if (!v->empty()) f.style.face = sanitizeUtf8(*v);
    } else if (tag.name == "b") {
      f.style.bold = true;
    } else if (tag.name == "i") {
      f.style.italic = true;
    } else if (tag.name == "u") {
      f.style.underline = true;
    } else {
      return;  // unknown: its content is drawn as the text around it
    }
    push(std::move(f));
  }

  std::string_view m_html;
  const TextFormat& m_defaults;
  std::vector<Frame> m_frames;
  StyledText m_doc;
  TextParagraph m_current;
  bool m_open = false;  // the current paragraph exists even while empty
};

}  // namespace

StyledText parseHtml(std::string_view html, const TextFormat& defaults) {
  // The reader only views this string, so it must live until read() returns; the runs hold copies.
  std::string clean = sanitizeUtf8(html);
  return HtmlReader(clean, defaults).read();
}

}  // namespace platform
