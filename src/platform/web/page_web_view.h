#pragma once
// The desktop web view: the page and its style sheets and pictures come
// through the game's HTTP client (size caps, time-outs), the HTML layout
// engine lays them out at the view's width, and the page is drawn on a node
// of the web layer, above everything the game draws. A press and release on
// a link becomes a navigation question; a redirect of a load is asked too.
// No script runs.
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "platform/display/container.h"
#include "platform/net/http_client.h"
#include "platform/web/queued_web_view.h"
#include "platform/web/web_page_node.h"

namespace litehtml {
class document;
}

namespace platform {

class PagePainter;

struct PageLimits {
  long timeoutMs = 10'000;                     // each request
  std::size_t maxPageBytes = 1 << 20;          // the page itself
  std::size_t maxResourceBytes = 2 << 20;      // each sheet or picture
  int maxRedirects = 5;
  int maxResources = 32;                       // sheets and pictures of one page
  std::size_t maxTitleBytes = 512;
};

class PageWebView final : public QueuedWebView {
 public:
  PageWebView(HttpClient& http, std::shared_ptr<Container> layer, PageLimits limits = {});
  ~PageWebView() override;

  bool load(const std::string& url) override;
  void stop() override;
  void setRect(const Rect& r) override;
  Rect rect() const override { return m_rect; }
  void attach() override;
  void detach() override;
  bool attached() const override { return m_node->parent() != nullptr; }
  std::string location() const override { return m_location; }
  std::string title() const override { return m_title; }

  WebPageNode& node() { return *m_node; }
  // Lays a page out from its text alone (benchmarks, fuzzing).
  static std::string layOutForTest(const std::string& html, int width, std::string* title);
  // A link or picture address of a page at `base`, made absolute ("" when it may not be loaded).
  static std::string resolve(const std::string& base, const std::string& ref);

 private:
  void cancelRequests();
  void fetchPage(const std::string& url, int redirects);
  // A request whose id is kept until it answers, so a new load can cancel it.
  void request(const std::string& url, const RequestOptions& options, std::function<void(const HttpReply&)> done);
  void onPage(const std::string& url, int redirects, const HttpReply& reply);
  void build();
  void fetchWanted();
  void onResource(const std::string& url, bool sheet, const HttpReply& reply);
  void settle();
  void paint(cairo_t* cr, double width, double height);
  void press(Event& e, bool down);
  void goTo(const std::string& url);

  HttpClient& m_http;
  std::shared_ptr<Container> m_layer;
  PageLimits m_limits;
  std::shared_ptr<WebPageNode> m_node;
  Rect m_rect;
  std::string m_location;
  std::string m_title;
  std::string m_html;
  std::unique_ptr<PagePainter> m_painter;
  std::shared_ptr<litehtml::document> m_doc;
  std::set<HttpClient::RequestId> m_requests;
  std::set<std::string> m_asked;
  int m_rebuilds = 0;
  bool m_sheetArrived = false;
  bool m_completed = false;
  std::uint64_t m_pressTap = 0;
};

}  // namespace platform
