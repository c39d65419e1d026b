/*
 * Stands in for a page under test control. load() and stop() act at once and begin a new
 * generation, while finish(), fail() and navigate() only hand work to the queue of the base class,
 * so the title, the location and the navigation answers change at delivery.
 */
#include "platform/web/fake_web_view.h"

#include "platform/net/url.h"

namespace platform {
namespace {
// Taps are counted for the whole process, as the stage counts presses.
std::uint64_t nextTap() {
  static std::uint64_t taps = 0;
  return ++taps;
}
}  // namespace

bool FakeWebView::load(const std::string& url) {
  // A pending refusal is used up by the next load that fails here, even one whose address is bad
  // anyway.
  if (m_refuseNext || !Url::parse(url)) {
    m_refuseNext = false;
    return false;
  }
  newGeneration();
  m_loads.push_back(url);
  m_location = url;
  m_title.clear();
  return true;
}

void FakeWebView::stop() {
  ++m_stops;
  newGeneration();
}

void FakeWebView::finish(const std::string& title) {
  post([this, title] {
    m_title = title;
    if (handlers().complete) handlers().complete();
  });
}

void FakeWebView::fail(const std::string& why) { postError(why); }

void FakeWebView::navigate(const std::string& url, bool byTap) {
  postNavigation(
      Navigation{url, byTap, byTap ? nextTap() : 0},
      [this, url] {
        m_asked.push_back({url, true});
        m_location = url;
      },
      [this, url] { m_asked.push_back({url, false}); });
}

std::shared_ptr<WebView> FakeWebViewFactory::create() {
  auto view = std::make_shared<FakeWebView>();
  m_views.push_back(view);
  m_registry.add(view);
  return view;
}

}  // namespace platform
