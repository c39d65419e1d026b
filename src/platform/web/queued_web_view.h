#pragma once
// The event side every backend shares: events are queued as they happen and
// run from deliver(); a new generation (a new load, a stop) drops what the
// old one still had queued.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/web/web_view.h"

namespace platform {

class QueuedWebView : public WebView {
 public:
  // Runs the events queued before this call, oldest first.
  void deliver();

 protected:
  void post(std::function<void()> event);
  // Late events of the current load will not run.
  void newGeneration() { ++m_generation; }
  std::uint64_t generation() const { return m_generation; }
  // A navigation question, answered when it is delivered; `go` runs only
  // when the handler lets the view go (and while the same load is current).
  void postNavigation(const Navigation& nav, std::function<void()> go, std::function<void()> refused = {});
  void postComplete();
  void postError(const std::string& why);

 private:
  struct Pending {
    std::uint64_t generation;
    std::function<void()> run;
  };
  std::deque<Pending> m_queue;
  std::uint64_t m_generation = 0;
};

// Keeps the views a factory made, to pump them.
class WebViewRegistry {
 public:
  void add(const std::shared_ptr<QueuedWebView>& view) { m_views.push_back(view); }
  void deliverAll();

 private:
  std::vector<std::weak_ptr<QueuedWebView>> m_views;
};

}  // namespace platform
