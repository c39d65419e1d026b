#pragma once
// A web view for tests: it shows nothing and fetches nothing. The test reads
// what the view was asked to do and makes the page answer: completes with a
// title, errors, and navigation questions (link taps and redirects). Like a
// real view, it refuses bad addresses at once and delivers events only from
// the factory's pump().
#include <memory>
#include <string>
#include <vector>

#include "platform/web/queued_web_view.h"

namespace platform {

class FakeWebView final : public QueuedWebView {
 public:
  bool load(const std::string& url) override;
  void stop() override;
  void setRect(const Rect& r) override { m_rect = r; }
  Rect rect() const override { return m_rect; }
  void attach() override { m_attached = true; }
  void detach() override { m_attached = false; }
  bool attached() const override { return m_attached; }
  std::string location() const override { return m_location; }
  std::string title() const override { return m_title; }

  // Every address load() took, in order (refused ones are not).
  const std::vector<std::string>& loads() const { return m_loads; }
  int stops() const { return m_stops; }
  // The page of the current load finished with this title.
  void finish(const std::string& title);
  void fail(const std::string& why = "connection refused");
  // The player tapped a link to url (or the page redirected there). The
  // answer lands in navigations() at delivery; a navigation let through
  // moves the view to url and, like a real page, later finishes or fails
  // as the test says.
  void navigate(const std::string& url, bool byTap = true);
  struct Asked {
    std::string url;
    bool allowed;
  };
  const std::vector<Asked>& navigations() const { return m_asked; }
  // The next load() is refused even for a good address.
  void refuseNextLoad() { m_refuseNext = true; }

 private:
  Rect m_rect;
  bool m_attached = false;
  bool m_refuseNext = false;
  int m_stops = 0;
  std::string m_location;
  std::string m_title;
  std::vector<std::string> m_loads;
  std::vector<Asked> m_asked;
};

class FakeWebViewFactory final : public WebViewFactory {
 public:
  std::shared_ptr<WebView> create() override;
  void pump() override { m_registry.deliverAll(); }
  // The views made so far, oldest first.
  const std::vector<std::shared_ptr<FakeWebView>>& views() const { return m_views; }

 private:
  std::vector<std::shared_ptr<FakeWebView>> m_views;
  WebViewRegistry m_registry;
};

}  // namespace platform
