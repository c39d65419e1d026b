/*
 * Answers the layout engine's questions about fonts, text sizes, sheets and pictures, and draws
 * what it lays out onto the Cairo context passed as hdc. Sheets and pictures are looked up by
 * absolute address: an unknown one goes into a wanted set, and addSheet, addPicture or markMissing
 * later settles it, so the next layout finds an entry. Clips pushed by set_clip are kept in a
 * stack here and applied anew inside the save and restore of each drawing call. Fonts travel
 * through the engine as integer handles made by create_font, so the painter must outlive the
 * document that uses it.
 */
#include "platform/web/page_painter.h"

#include <SDL.h>
#include <SDL_image.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "platform/net/url.h"
#include "platform/text/font_system.h"
#include "platform/text/text_format.h"

namespace platform {
namespace {

// At four bytes a pixel, the largest picture kept takes 2048 x 2048 x 4 bytes, which is 16 MiB.
constexpr int kMaxPictureSide = 2048;

void setColor(cairo_t* cr, const litehtml::web_color& c) {
  cairo_set_source_rgba(cr, c.red / 255.0, c.green / 255.0, c.blue / 255.0, c.alpha / 255.0);
}

// Adds a closed path only; the caller decides whether to clip, fill or stroke it.
void roundedRect(cairo_t* cr, const litehtml::position& p, const litehtml::border_radiuses& r) {
  double x = p.x, y = p.y, w = p.width, h = p.height;
  // Radii stop at half the shorter side so that opposite corners cannot overlap: in a box of 40 by
  // 10, a radius of 8 becomes 5.
  auto clampR = [&](int v) { return std::clamp(double(v), 0.0, std::min(w, h) / 2); };
  double tl = clampR(r.top_left_x), tr = clampR(r.top_right_x), br = clampR(r.bottom_right_x),
         bl = clampR(r.bottom_left_x);
  // Without a new sub-path, a point left over from earlier drawing would be joined to this
  // outline.
  cairo_new_sub_path(cr);
  cairo_move_to(cr, x + tl, y);
  cairo_line_to(cr, x + w - tr, y);
  if (tr > 0) cairo_arc(cr, x + w - tr, y + tr, tr, -M_PI / 2, 0);
  cairo_line_to(cr, x + w, y + h - br);
  if (br > 0) cairo_arc(cr, x + w - br, y + h - br, br, 0, M_PI / 2);
  cairo_line_to(cr, x + bl, y + h);
  if (bl > 0) cairo_arc(cr, x + bl, y + h - bl, bl, M_PI / 2, M_PI);
  cairo_line_to(cr, x, y + tl);
  if (tl > 0) cairo_arc(cr, x + tl, y + tl, tl, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

// Decoded straight-alpha pixels into a premultiplied Cairo picture; null for
// bytes that are not a picture or one too large to keep.
cairo_surface_t* decodePicture(const std::string& bytes) {
  if (bytes.empty()) return nullptr;
  // The stream reads the caller's bytes in place, so they must stay alive until the decoding below
  // is done.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return nullptr;
  // The 1 makes the loader close the stream, also when decoding fails, so no path here has to free
  // it.
  SDL_Surface* loaded = IMG_Load_RW(rw, 1);
  if (!loaded) return nullptr;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!argb) return nullptr;
  cairo_surface_t* out = nullptr;
  // An oversized picture skips this block and leaves out null, which the cache treats like one
  // that did not decode.
  if (argb->w > 0 && argb->h > 0 && argb->w <= kMaxPictureSide && argb->h <= kMaxPictureSide) {
    out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, argb->w, argb->h);
    // Cairo needs a flush before its pixels are written directly and mark_dirty afterwards, or it
    // may work from stale contents.
    cairo_surface_flush(out);
    auto* dst = cairo_image_surface_get_data(out);
    int dstStride = cairo_image_surface_get_stride(out);
    for (int y = 0; y < argb->h; ++y) {
      auto* s = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
      auto* d = reinterpret_cast<std::uint32_t*>(dst + y * dstStride);
      for (int x = 0; x < argb->w; ++x) {
        std::uint32_t p = s[x];
        std::uint32_t a = p >> 24;
        // Adding 127 rounds to the nearest value: colour 200 at alpha 128 gives 25727 / 255 = 100.
        // At alpha 255 the colour comes out unchanged.
        auto pm = [a](std::uint32_t c) { return (c * a + 127) / 255; };
        d[x] = (a << 24) | (pm((p >> 16) & 0xFF) << 16) | (pm((p >> 8) & 0xFF) << 8) | pm(p & 0xFF);
      }
    }
    cairo_surface_mark_dirty(out);
  }
  SDL_FreeSurface(argb);
  return out;
}

}  // namespace

// What a font handle points to. The ascent is the one reported to the engine, so draw_text can put
// the baseline where the layout expects it.
struct PagePainter::Font {
  PangoFontDescription* desc = nullptr;
  unsigned int decoration = 0;
  int ascent = 0;
};

PagePainter::PagePainter() = default;

// The map owns its surfaces; null entries mark missing pictures and have nothing to release.
PagePainter::~PagePainter() {
  for (auto& [url, s] : m_pictures)
    if (s) cairo_surface_destroy(s);
}

// Resets the base as well, so a base address set by an earlier page does not linger.
void PagePainter::setPageUrl(const std::string& url) {
  m_pageUrl = url;
  m_baseUrl = url;
}

void PagePainter::setViewSize(int width, int height) {
  m_width = width;
  m_height = height;
}

// Handles the forms of reference in turn and parses the result once more, so a caller gets either
// an address that Url accepts or "". Fragments alone also give "", since they name no other page.
std::string PagePainter::resolveAgainst(const std::string& baseUrl, const std::string& ref) {
  if (ref.empty() || ref.front() == '#') return "";
  if (ref.find("://") != std::string::npos) return Url::parse(ref) ? ref : "";
  auto base = Url::parse(baseUrl);
  if (!base) return "";
  std::string origin = base->scheme + "://" + base->host;
  std::string out;
  // Must come before the single slash test, which would match this form too and put the other host
  // into the path.
  if (ref.rfind("//", 0) == 0) {
    out = base->scheme + ":" + ref;
  } else if (ref.front() == '/') {
    out = origin + ref;
  } else if (ref.front() == '?') {
    // A query alone keeps the whole path: target /a/b?x=1 with ?y=2 gives /a/b?y=2. Without a mark
    // in the target, the search yields npos and substr keeps all of it.
    std::string path = base->target.substr(0, base->target.find_first_of("?#"));
    out = origin + path + ref;
  } else {
    std::string path = base->target.substr(0, base->target.find_first_of("?#"));
    auto slash = path.rfind('/');
    // The last path segment is replaced: target /a/b.html with c.png gives /a/c.png. A target
    // without a slash counts as the root.
    out = origin + (slash == std::string::npos ? std::string("/") : path.substr(0, slash + 1)) + ref;
  }
  return Url::parse(out) ? out : "";
}

void PagePainter::addSheet(const std::string& url, std::string css) {
  m_sheets[url] = std::move(css);
  m_wantedSheets.erase(url);
}

// Replacing a picture destroys the old surface, so pointers got from picture() must not be held
// across this call. A failed decode stores null, which stops further requests for the same
// address.
void PagePainter::addPicture(const std::string& url, const std::string& bytes) {
  auto& slot = m_pictures[url];
  if (slot) cairo_surface_destroy(slot);
  slot = decodePicture(bytes);
  m_wantedPictures.erase(url);
}

// Acts only on addresses still wanted. The empty sheet or null picture it stores counts as an
// answer, so later layouts do not ask again, and emplace leaves a picture already present alone.
void PagePainter::markMissing(const std::string& url) {
  if (m_wantedSheets.erase(url)) m_sheets[url] = "";
  if (m_wantedPictures.erase(url)) m_pictures.emplace(url, nullptr);
}

// Forgets the requests but not the sheets and pictures already stored.
void PagePainter::clearWanted() {
  m_wantedSheets.clear();
  m_wantedPictures.clear();
}

// The returned handle owns its Pango description until delete_font is called with it.
litehtml::uint_ptr PagePainter::create_font(const litehtml::tchar_t* faceName, int size, int weight,
                                            litehtml::font_style italic, unsigned int decoration,
                                            litehtml::font_metrics* fm) {
  auto* font = new Font;
  font->desc = pango_font_description_new();
  // The default face follows the page's choice in the family list, so Pango can fall back on it
  // when the named face is absent.
  std::string family = faceName && *faceName ? std::string(faceName) + "," + kDefaultFontFace : kDefaultFontFace;
  pango_font_description_set_family(font->desc, family.c_str());
  // An absolute size is in pixels rather than points, counted in units of 1 / PANGO_SCALE; a size
  // of 0 or less is raised to one pixel.
  pango_font_description_set_absolute_size(font->desc, std::max(1, size) * PANGO_SCALE);
  pango_font_description_set_weight(font->desc, static_cast<PangoWeight>(std::clamp(weight, 100, 1000)));
  pango_font_description_set_style(font->desc,
                                   italic == litehtml::fontStyleItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  font->decoration = decoration;
  PangoFontMetrics* metrics = pango_context_get_metrics(FontSystem::context(), font->desc, nullptr);
  // Metrics come in Pango units and the division drops the fraction, so the height below is a sum
  // of whole pixels.
  int ascent = pango_font_metrics_get_ascent(metrics) / PANGO_SCALE;
  int descent = pango_font_metrics_get_descent(metrics) / PANGO_SCALE;
  pango_font_metrics_unref(metrics);
  font->ascent = ascent;
  if (fm) {
    fm->ascent = ascent;
    fm->descent = descent;
    fm->height = ascent + descent;
    // The x-height is estimated as half the font size, not measured: 16 gives 8.
    fm->x_height = std::max(1, size / 2);
    // Decorated text needs its spaces drawn too, or the underline would break between words.
    fm->draw_spaces = decoration != litehtml::font_decoration_none;
  }
  return reinterpret_cast<litehtml::uint_ptr>(font);
}

void PagePainter::delete_font(litehtml::uint_ptr hFont) {
  auto* font = reinterpret_cast<Font*>(hFont);
  if (!font) return;
  pango_font_description_free(font->desc);
  delete font;
}

// Measures with the same context, description and layout calls as draw_text, so the width used in
// layout matches what is drawn.
int PagePainter::text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) {
  auto* font = reinterpret_cast<Font*>(hFont);
  if (!font || !text) return 0;
  PangoLayout* layout = pango_layout_new(FontSystem::context());
  pango_layout_set_font_description(layout, font->desc);
  pango_layout_set_text(layout, text, -1);
  int w = 0, h = 0;
  pango_layout_get_pixel_size(layout, &w, &h);
  g_object_unref(layout);
  return w;
}

void PagePainter::draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr hFont,
                            litehtml::web_color color, const litehtml::position& pos) {
  auto* cr = reinterpret_cast<cairo_t*>(hdc);
  auto* font = reinterpret_cast<Font*>(hFont);
  if (!cr || !font || !text) return;
  cairo_save(cr);
  applyClips(cr);
  PangoLayout* layout = pango_layout_new(FontSystem::context());
  pango_layout_set_font_description(layout, font->desc);
  pango_layout_set_text(layout, text, -1);
  int baseline = pango_layout_get_baseline(layout) / PANGO_SCALE;
  setColor(cr, color);
  // Pango places a layout by its top, so this shifts it until its baseline falls on the font's.
  // With pos.y 100, ascent 14 and a layout baseline of 17, as a taller fallback face may give, the
  // top is 97.
  int top = pos.y + font->ascent - baseline;
  cairo_move_to(cr, pos.x, top);
  pango_cairo_show_layout(cr, layout);
  int w = 0, h = 0;
  pango_layout_get_pixel_size(layout, &w, &h);
  // Decorations are one-pixel bars placed from the font's ascent, so they stay level even when
  // fallback glyphs change the layout's height.
  if (font->decoration & litehtml::font_decoration_underline) {
    cairo_rectangle(cr, pos.x, pos.y + font->ascent + 1, w, 1);
    cairo_fill(cr);
  }
  if (font->decoration & litehtml::font_decoration_linethrough) {
    cairo_rectangle(cr, pos.x, pos.y + font->ascent / 2.0 + 1, w, 1);
    cairo_fill(cr);
  }
  g_object_unref(layout);
  cairo_restore(cr);
}

const litehtml::tchar_t* PagePainter::get_default_font_name() const { return kDefaultFontFace; }

void PagePainter::draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) {
  auto* cr = reinterpret_cast<cairo_t*>(hdc);
  if (!cr || marker.marker_type == litehtml::list_style_type_none) return;
  cairo_save(cr);
  applyClips(cr);
  setColor(cr, marker.color);
  // The diameter is the marker's width, with a minimum of one pixel so that an empty box still
  // shows a dot.
  double r = std::max(1, marker.pos.width) / 2.0;
  cairo_arc(cr, marker.pos.x + r, marker.pos.y + marker.pos.height / 2.0, r, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_restore(cr);
}

// Returns a borrowed surface that stays owned by the cache. Null covers an unusable address, a
// picture not here yet and one known to be missing; only the second is noted as wanted.
cairo_surface_t* PagePainter::picture(const std::string& src, const std::string& base) {
  (void)base;
  std::string url = resolve(src);
  if (url.empty()) return nullptr;
  auto it = m_pictures.find(url);
  if (it == m_pictures.end()) {
    m_wantedPictures.insert(url);
    return nullptr;
  }
  return it->second;
}

// Called for its side effect: looking the picture up notes it as wanted if it is unknown.
void PagePainter::load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool) {
  if (src) picture(src, baseurl ? baseurl : "");
}

// A picture not here yet measures 0 by 0, so the page must be rendered again after it arrives for
// its real size to count.
void PagePainter::get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, litehtml::size& sz) {
  cairo_surface_t* s = src ? picture(src, baseurl ? baseurl : "") : nullptr;
  sz.width = s ? cairo_image_surface_get_width(s) : 0;
  sz.height = s ? cairo_image_surface_get_height(s) : 0;
}

void PagePainter::draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) {
  auto* cr = reinterpret_cast<cairo_t*>(hdc);
  if (!cr) return;
  cairo_save(cr);
  applyClips(cr);
  // The two clips intersect, so the paint stays inside both the rounded border box and the clip
  // box.
  roundedRect(cr, bg.border_box, bg.border_radius);
  cairo_clip(cr);
  cairo_rectangle(cr, bg.clip_box.x, bg.clip_box.y, bg.clip_box.width, bg.clip_box.height);
  cairo_clip(cr);
  if (bg.color.alpha > 0) {
    setColor(cr, bg.color);
    cairo_paint(cr);
  }
  if (!bg.image.empty()) {
    if (cairo_surface_t* s = picture(bg.image, bg.baseurl)) {
      int iw = cairo_image_surface_get_width(s), ih = cairo_image_surface_get_height(s);
      // A size of zero or less in either direction falls back to the picture's own.
      double w = bg.image_size.width > 0 ? bg.image_size.width : iw;
      double h = bg.image_size.height > 0 ? bg.image_size.height : ih;
      cairo_translate(cr, bg.position_x, bg.position_y);
      // From here on, units are picture pixels: a picture 100 wide shown at 50 gets a scale of
      // 0.5, and a rectangle of iw by ih covers exactly the wanted area.
      cairo_scale(cr, w / iw, h / ih);
      cairo_set_source_surface(cr, s, 0, 0);
      cairo_pattern_t* pattern = cairo_get_source(cr);
      bool repeat = bg.repeat != litehtml::background_repeat_no_repeat;
      cairo_pattern_set_extend(pattern, repeat ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_NONE);
      cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
      // A repeated pattern has no edge, so painting everything tiles it up to the clip; a single
      // picture is filled within its own bounds.
      if (repeat)
        cairo_paint(cr);
      else {
        cairo_rectangle(cr, 0, 0, iw, ih);
        cairo_fill(cr);
      }
    }
  }
  cairo_restore(cr);
}

void PagePainter::draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& b, const litehtml::position& p, bool) {
  auto* cr = reinterpret_cast<cairo_t*>(hdc);
  if (!cr) return;
  cairo_save(cr);
  applyClips(cr);
  auto side = [&](const litehtml::border& e, double x, double y, double w, double h) {
    if (e.width <= 0 || e.style == litehtml::border_style_none || e.style == litehtml::border_style_hidden) return;
    setColor(cr, e.color);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
  };
  bool uniform = b.left.width == b.top.width && b.top.width == b.right.width && b.right.width == b.bottom.width &&
                 b.left.style == litehtml::border_style_solid && b.top.style == b.left.style &&
                 b.right.style == b.left.style && b.bottom.style == b.left.style;
  // One stroke can follow rounded corners only when all four sides share a width and a solid
  // style; other borders are drawn as four straight bars.
  if (uniform && b.top.width > 0 && (b.radius.top_left_x > 0 || b.radius.bottom_right_x > 0)) {
    double half = b.top.width / 2.0;
    litehtml::position inner(p.x, p.y, p.width, p.height);
    // A stroke is centred on its path, so the path moves in by half the width and shrinks by the
    // full width. For a box 100 wide with a border of 4, it runs from 2 to 98 and the ink fills 0
    // to 100.
    cairo_translate(cr, half, half);
    inner.width -= b.top.width;
    inner.height -= b.top.width;
    roundedRect(cr, inner, b.radius);
    setColor(cr, b.top.color);
    cairo_set_line_width(cr, b.top.width);
    cairo_stroke(cr);
  } else {
    side(b.top, p.x, p.y, p.width, b.top.width);
    side(b.bottom, p.x, p.y + p.height - b.bottom.width, p.width, b.bottom.width);
    side(b.left, p.x, p.y, b.left.width, p.height);
    side(b.right, p.x + p.width - b.right.width, p.y, b.right.width, p.height);
  }
  cairo_restore(cr);
}

void PagePainter::set_caption(const litehtml::tchar_t* caption) { m_caption = caption ? caption : ""; }

// Resolves against the page's address, not the current base, so repeated calls do not build on
// each other. An address that cannot be resolved leaves the base as it was.
void PagePainter::set_base_url(const litehtml::tchar_t* base_url) {
  std::string candidate = base_url ? base_url : "";
  std::string resolved = resolveAgainst(m_pageUrl, candidate);
  if (!resolved.empty()) m_baseUrl = resolved;
}

void PagePainter::link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) {}

void PagePainter::on_anchor_click(const litehtml::tchar_t* url, const litehtml::element::ptr&) {
  if (url && onAnchor) onAnchor(url);
}

void PagePainter::set_cursor(const litehtml::tchar_t*) {}

// Works byte by byte. The casts to unsigned char matter because toupper and tolower are undefined
// for negative values, which bytes of UTF-8 text can be.
void PagePainter::transform_text(litehtml::tstring& text, litehtml::text_transform tt) {
  if (tt == litehtml::text_transform_uppercase)
    for (auto& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  else if (tt == litehtml::text_transform_lowercase)
    for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  else if (tt == litehtml::text_transform_capitalize && !text.empty())
    text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
}

// A sheet not here yet leaves text and baseurl untouched, so this layout goes on without it and
// the address waits in the wanted set.
void PagePainter::import_css(litehtml::tstring& text, const litehtml::tstring& url, litehtml::tstring& baseurl) {
  std::string absolute = resolve(url);
  if (absolute.empty()) return;
  auto it = m_sheets.find(absolute);
  if (it == m_sheets.end()) {
    m_wantedSheets.insert(absolute);
    return;
  }
  text = it->second;
  baseurl = absolute;
}

void PagePainter::set_clip(const litehtml::position& pos, const litehtml::border_radiuses&, bool, bool) {
  m_clips.push_back(pos);
}

void PagePainter::del_clip() {
  if (!m_clips.empty()) m_clips.pop_back();
}

// Clips intersect, so the result is the area common to the whole stack. Call it after cairo_save,
// since only the matching restore takes the clips off again.
void PagePainter::applyClips(cairo_t* cr) const {
  for (const auto& c : m_clips) {
    cairo_rectangle(cr, c.x, c.y, c.width, c.height);
    cairo_clip(cr);
  }
}

void PagePainter::get_client_rect(litehtml::position& client) const { client = {0, 0, m_width, m_height}; }

std::shared_ptr<litehtml::element> PagePainter::create_element(const litehtml::tchar_t*, const litehtml::string_map&,
                                                               const std::shared_ptr<litehtml::document>&) {
  // Null tells the engine to build its own element for the tag.
  return nullptr;
}

void PagePainter::get_media_features(litehtml::media_features& media) const {
  media.type = litehtml::media_type_screen;
  // The device is reported as large as the view, so media queries on either one see the view's
  // size.
  media.width = media.device_width = m_width;
  media.height = media.device_height = m_height;
  media.color = 8;
  media.monochrome = 0;
  media.color_index = 256;
  // Agrees with pt_to_px, which counts 96 pixels to 72 points: 12 points become 16 pixels.
  media.resolution = 96;
}

void PagePainter::get_language(litehtml::tstring& language, litehtml::tstring& culture) const {
  language = "ja";
  culture = "JP";
}

}  // namespace platform
