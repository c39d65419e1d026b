#pragma once
// Our side of the HTML layout engine: fonts and text through Pango, boxes,
// borders and pictures through Cairo, style sheets and pictures from what
// the page view has fetched. The engine asks for a style sheet or a picture
// while it reads the page; whatever is not here yet is noted as wanted, and
// the view lays the page out again once it has arrived.
#include <cairo.h>
#include <litehtml/litehtml.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace platform {

class PagePainter final : public litehtml::document_container {
 public:
  PagePainter();
  ~PagePainter();
  PagePainter(const PagePainter&) = delete;
  PagePainter& operator=(const PagePainter&) = delete;

  // The page's own address: relative links, pictures and sheets resolve on it.
  void setPageUrl(const std::string& url);
  void setViewSize(int width, int height);
  // An address of the page made absolute ("" when it cannot be).
  std::string resolve(const std::string& ref) const { return resolveAgainst(m_baseUrl, ref); }
  static std::string resolveAgainst(const std::string& base, const std::string& ref);

  // What the page has asked for and not got yet, absolute addresses.
  const std::set<std::string>& wantedSheets() const { return m_wantedSheets; }
  const std::set<std::string>& wantedPictures() const { return m_wantedPictures; }
  void addSheet(const std::string& url, std::string css);
  // Takes encoded bytes; a picture that does not decode is kept as missing.
  void addPicture(const std::string& url, const std::string& bytes);
  void markMissing(const std::string& url);
  void clearWanted();

  const std::string& caption() const { return m_caption; }
  // A tapped link's address as written in the page.
  std::function<void(const std::string& href)> onAnchor;

  // document_container
  litehtml::uint_ptr create_font(const litehtml::tchar_t* faceName, int size, int weight, litehtml::font_style italic,
                                 unsigned int decoration, litehtml::font_metrics* fm) override;
  void delete_font(litehtml::uint_ptr hFont) override;
  int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) override;
  void draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr hFont,
                 litehtml::web_color color, const litehtml::position& pos) override;
  int pt_to_px(int pt) const override { return pt * 96 / 72; }
  int get_default_font_size() const override { return 16; }
  const litehtml::tchar_t* get_default_font_name() const override;
  void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override;
  void load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool redraw_on_ready) override;
  void get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, litehtml::size& sz) override;
  void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override;
  void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders, const litehtml::position& draw_pos,
                    bool root) override;
  void set_caption(const litehtml::tchar_t* caption) override;
  void set_base_url(const litehtml::tchar_t* base_url) override;
  void link(const std::shared_ptr<litehtml::document>& doc, const litehtml::element::ptr& el) override;
  void on_anchor_click(const litehtml::tchar_t* url, const litehtml::element::ptr& el) override;
  void set_cursor(const litehtml::tchar_t* cursor) override;
  void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override;
  void import_css(litehtml::tstring& text, const litehtml::tstring& url, litehtml::tstring& baseurl) override;
  void set_clip(const litehtml::position& pos, const litehtml::border_radiuses& bdr_radius, bool valid_x,
                bool valid_y) override;
  void del_clip() override;
  void get_client_rect(litehtml::position& client) const override;
  std::shared_ptr<litehtml::element> create_element(const litehtml::tchar_t* tag_name,
                                                    const litehtml::string_map& attributes,
                                                    const std::shared_ptr<litehtml::document>& doc) override;
  void get_media_features(litehtml::media_features& media) const override;
  void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override;

 private:
  struct Font;
  cairo_surface_t* picture(const std::string& src, const std::string& base);
  void applyClips(cairo_t* cr) const;

  std::string m_pageUrl;
  std::string m_baseUrl;
  int m_width = 0;
  int m_height = 0;
  std::string m_caption;
  std::map<std::string, std::string> m_sheets;
  std::map<std::string, cairo_surface_t*> m_pictures;  // null: did not decode or fetch
  std::set<std::string> m_wantedSheets;
  std::set<std::string> m_wantedPictures;
  std::vector<litehtml::position> m_clips;
};

}  // namespace platform
