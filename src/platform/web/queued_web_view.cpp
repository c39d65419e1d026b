/*
 * Queues each event with the generation it was posted in and runs it from deliver(), unless the
 * generation has moved on by then. Navigation questions, completions and errors share the one
 * queue, so they run in the order they were posted.
 */
#include "platform/web/queued_web_view.h"

#include <algorithm>

namespace platform {

void QueuedWebView::post(std::function<void()> event) { m_queue.push_back({m_generation, std::move(event)}); }

void QueuedWebView::deliver() {
  // Events posted by these handlers wait for the next delivery.
  std::size_t due = m_queue.size();
  // A handler may call deliver() itself and drain the queue, so the count alone cannot end the
  // loop.
  for (std::size_t i = 0; i < due && !m_queue.empty(); ++i) {
    // Moved out before it runs, since the handler may change the queue.
    Pending p = std::move(m_queue.front());
    m_queue.pop_front();
    if (p.generation == m_generation) p.run();
  }
}

void QueuedWebView::postNavigation(const Navigation& nav, std::function<void()> go, std::function<void()> refused) {
  post([this, nav, go = std::move(go), refused = std::move(refused)] {
    std::uint64_t asked = m_generation;
    bool allowed = !handlers().navigating || handlers().navigating(nav);
    // The handler may have loaded something else meanwhile.
    if (asked != m_generation) return;
    if (allowed) {
      go();
    } else if (refused) {
      refused();
    }
  });
}

void QueuedWebView::postComplete() {
  post([this] {
    if (handlers().complete) handlers().complete();
  });
}

void QueuedWebView::postError(const std::string& why) {
  post([this, why] {
    if (handlers().error) handlers().error(why);
  });
}

void WebViewRegistry::deliverAll() {
  std::erase_if(m_views, [](const auto& w) { return w.expired(); });
  // A copy, so a handler that adds a view cannot invalidate this loop by growing m_views.
  auto views = m_views;
  for (auto& w : views)
    if (auto v = w.lock()) v->deliver();
}

}  // namespace platform
