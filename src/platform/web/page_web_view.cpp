/*
 * Loads a page over HTTP, lays it out with the engine and shows it through a node on the given
 * layer. A load runs from goTo through fetchPage to onPage, which follows redirects hop by hop or
 * keeps the HTML and calls build. build parses and renders, then fetches what the painter found
 * wanting; each reply ends in settle, which rebuilds if a sheet came, or else renders a last time
 * and posts completion. Document and painter belong together: the document must go first.
 */
#include "platform/web/page_web_view.h"

#include <algorithm>
#include <vector>

#include "platform/net/url.h"
#include "platform/web/page_painter.h"
#include "platform/web/page_style.h"

namespace platform {
namespace {

// A sheet may import others that are found only on the next build, so rebuilding is bounded: one
// first build and at most four more.
constexpr int kMaxRebuilds = 4;

// Built on first use and shared by all pages, so the master sheet is parsed once. It is not
// deleted, and so stays valid for documents that live until the process ends.
litehtml::context& pageContext() {
  static litehtml::context* context = [] {
    auto* c = new litehtml::context;
    c->load_master_stylesheet(kPageMasterStyle);
    return c;
  }();
  return *context;
}

// The limit is in bytes. For "abcé", five bytes, and a max of 4, index 4 is a continuation byte,
// so the cut moves back to 3 and leaves "abc".
std::string cutTitle(const std::string& caption, std::size_t max) {
  if (caption.size() <= max) return caption;
  std::size_t end = max;
  // Not in the middle of a UTF-8 sequence.
  while (end > 0 && (static_cast<unsigned char>(caption[end]) & 0xC0) == 0x80) --end;
  return caption.substr(0, end);
}

}  // namespace

PageWebView::PageWebView(HttpClient& http, std::shared_ptr<Container> layer, PageLimits limits)
    : m_http(http), m_layer(std::move(layer)), m_limits(limits) {
  m_node = std::make_shared<WebPageNode>([this](cairo_t* cr, double w, double h) { paint(cr, w, h); });
  m_node->name = "web_page";
  m_node->addEventListener(events::MouseDown, [this](Event& e) { press(e, true); });
  m_node->addEventListener(events::MouseUp, [this](Event& e) { press(e, false); });
}

// The pending callbacks hold a bare this pointer, so they are cancelled before the members go.
PageWebView::~PageWebView() {
  cancelRequests();
  m_node->removeFromParent();
}

bool PageWebView::load(const std::string& url) {
  if (!Url::parse(url)) return false;
  goTo(url);
  return true;
}

// The old document is kept and goes on being painted until onPage has the new page's reply.
void PageWebView::goTo(const std::string& url) {
  newGeneration();
  cancelRequests();
  m_location = url;
  m_title.clear();
  m_completed = false;
  fetchPage(url, 0);
}

void PageWebView::stop() {
  newGeneration();
  cancelRequests();
}

void PageWebView::cancelRequests() {
  for (auto id : m_requests) m_http.cancel(id);
  m_requests.clear();
}

void PageWebView::setRect(const Rect& r) {
  bool widthChanged = r.width != m_rect.width;
  m_rect = r;
  m_node->x = r.x;
  m_node->y = r.y;
  m_node->setSize(r.width, r.height);
  if (m_painter) m_painter->setViewSize(static_cast<int>(r.width), static_cast<int>(r.height));
  // Lines break by width, so a change of height or position alone needs no new layout.
  if (widthChanged && m_doc) {
    m_doc->render(std::max(1, static_cast<int>(r.width)));
    m_node->invalidate();
  }
}

void PageWebView::attach() {
  if (m_layer) m_layer->addChild(m_node);
}

void PageWebView::detach() { m_node->removeFromParent(); }

void PageWebView::fetchPage(const std::string& url, int redirects) {
  RequestOptions options;
  // Redirects come back to onPage as replies, so each hop is counted and posted as a navigation
  // before it is fetched.
  options.followRedirects = false;
  options.timeoutMs = m_limits.timeoutMs;
  options.maxReplyBytes = m_limits.maxPageBytes;
  request(url, options, [this, url, redirects](const HttpReply& reply) { onPage(url, redirects, reply); });
}

void PageWebView::request(const std::string& url, const RequestOptions& options,
                          std::function<void(const HttpReply&)> done) {
  // The callback needs an id that exists only once get() returns, so both share this box, filled
  // in afterwards.
  auto id = std::make_shared<HttpClient::RequestId>(0);
  *id = m_http.get(
      url,
      [this, id, done = std::move(done)](const HttpReply& reply) {
        // Erased before done runs, because settle() takes an empty set to mean that nothing is
        // outstanding.
        m_requests.erase(*id);
        done(reply);
      },
      options);
  m_requests.insert(*id);
}

void PageWebView::onPage(const std::string& url, int redirects, const HttpReply& reply) {
  if (!reply.ok()) {
    postError(reply.error);
    return;
  }
  if (reply.status >= 300 && reply.status < 400 && !reply.location.empty()) {
    std::string target = PagePainter::resolveAgainst(url, reply.location);
    // The count starts at 0, so with a limit of 3 three redirects are followed and the fourth is
    // an error.
    if (target.empty() || redirects >= m_limits.maxRedirects) {
      postError(target.empty() ? "redirect to an address that may not be loaded" : "too many redirects");
      return;
    }
    postNavigation({target, false, 0}, [this, target, redirects] {
      m_location = target;
      fetchPage(target, redirects + 1);
    });
    return;
  }
  if (reply.status >= 400) {
    postError("HTTP " + std::to_string(reply.status));
    return;
  }
  // Kept as a member because each rebuild parses the same text again.
  m_html = reply.body;
  // The old page gives its fonts back to the painter that made them.
  m_doc.reset();
  m_painter = std::make_unique<PagePainter>();
  m_painter->setPageUrl(url);
  m_painter->setViewSize(static_cast<int>(m_rect.width), static_cast<int>(m_rect.height));
  m_painter->onAnchor = [this](const std::string& href) {
    std::string target = m_painter->resolve(href);
    if (target.empty()) return;
    // The tap serial was stored by press() on mouse down, which ties the navigation to the press
    // that began it.
    postNavigation({target, true, m_pressTap}, [this, target] { goTo(target); });
  };
  m_asked.clear();
  m_rebuilds = 0;
  build();
}

// Also run again for each rebuild. The sheet flag is cleared first, so that only sheets arriving
// after this build call for another one.
void PageWebView::build() {
  m_sheetArrived = false;
  m_doc.reset();
  m_doc = litehtml::document::createFromUTF8(m_html.c_str(), m_painter.get(), &pageContext());
  if (m_doc) m_doc->render(std::max(1, static_cast<int>(m_rect.width)));
  m_title = cutTitle(m_painter->caption(), m_limits.maxTitleBytes);
  fetchWanted();
  settle();
}

void PageWebView::fetchWanted() {
  // Copied out first, since markMissing erases from the very sets being read. Sheets come before
  // pictures and so get the first share of the resource limit.
  std::vector<std::pair<std::string, bool>> wanted;
  for (const auto& u : m_painter->wantedSheets()) wanted.emplace_back(u, true);
  for (const auto& u : m_painter->wantedPictures()) wanted.emplace_back(u, false);
  for (const auto& [url, sheet] : wanted) {
    // A rebuild finds the same addresses again; each is requested once per page.
    if (m_asked.count(url)) continue;
    if (static_cast<int>(m_asked.size()) >= m_limits.maxResources) {
      m_painter->markMissing(url);
      continue;
    }
    m_asked.insert(url);
    RequestOptions options;
    options.timeoutMs = m_limits.timeoutMs;
    options.maxReplyBytes = m_limits.maxResourceBytes;
    // Plain copies, because C++17 does not let a lambda capture structured bindings.
    bool isSheet = sheet;
    std::string address = url;
    request(url, options, [this, address, isSheet](const HttpReply& reply) { onResource(address, isSheet, reply); });
  }
}

void PageWebView::onResource(const std::string& url, bool sheet, const HttpReply& reply) {
  bool good = reply.ok() && reply.status >= 200 && reply.status < 300;
  if (!good) {
    m_painter->markMissing(url);
  } else if (sheet) {
    m_painter->addSheet(url, reply.body);
    m_sheetArrived = true;
  } else {
    m_painter->addPicture(url, reply.body);
  }
  settle();
}

void PageWebView::settle() {
  // Waits for the whole batch, so several sheets cost one rebuild instead of one each.
  if (!m_requests.empty()) return;
  if (m_sheetArrived && m_rebuilds < kMaxRebuilds) {
    ++m_rebuilds;
    build();
    return;
  }
  // Pictures that arrived give their sizes to the layout.
  if (m_doc) m_doc->render(std::max(1, static_cast<int>(m_rect.width)));
  m_painter->clearWanted();
  m_node->invalidate();
  // Completion is posted once per load, however many builds it took.
  if (!m_completed) {
    m_completed = true;
    postComplete();
  }
}

void PageWebView::paint(cairo_t* cr, double width, double height) {
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  if (!m_doc) return;
  // Adding one before the cut to whole pixels keeps a partly covered last column: a width of 100.5
  // gives 101.
  litehtml::position clip(0, 0, static_cast<int>(width + 1), static_cast<int>(height + 1));
  m_doc->draw(reinterpret_cast<litehtml::uint_ptr>(cr), 0, 0, &clip);
}

void PageWebView::press(Event& e, bool down) {
  if (!m_doc) return;
  // The engine counts from the page's corner, so the view's place on the stage is taken off.
  int lx = static_cast<int>(e.stageX - m_rect.x);
  int ly = static_cast<int>(e.stageY - m_rect.y);
  litehtml::position::vector redraw;
  if (down) {
    m_pressTap = e.tapSerial;
    m_doc->on_lbutton_down(lx, ly, lx, ly, redraw);
  } else {
    m_doc->on_lbutton_up(lx, ly, lx, ly, redraw);
  }
  if (!redraw.empty()) m_node->invalidate();
}

std::string PageWebView::resolve(const std::string& base, const std::string& ref) {
  return PagePainter::resolveAgainst(base, ref);
}

// Returns the laid-out size as "WxH" and draws into a throwaway surface to exercise painting. Only
// the surface height is capped; the text reports the full one. The document is declared after the
// painter, so it is destroyed first and can still give back its fonts.
std::string PageWebView::layOutForTest(const std::string& html, int width, std::string* title) {
  PagePainter painter;
  painter.setPageUrl("http://page.test/");
  painter.setViewSize(width, width);
  auto doc = litehtml::document::createFromUTF8(html.c_str(), &painter, &pageContext());
  if (!doc) return "";
  doc->render(std::max(1, width));
  int height = std::clamp(doc->height(), 1, 2048);
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, width), height);
  cairo_t* cr = cairo_create(s);
  litehtml::position clip(0, 0, width, height);
  doc->draw(reinterpret_cast<litehtml::uint_ptr>(cr), 0, 0, &clip);
  cairo_destroy(cr);
  cairo_surface_destroy(s);
  if (title) *title = painter.caption();
  return std::to_string(doc->width()) + "x" + std::to_string(doc->height());
}

}  // namespace platform
