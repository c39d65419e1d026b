/*
 * Stores listeners in the order they were added and runs them from a snapshot, so a listener may
 * add or remove others while an event is being delivered.
 */
#include <algorithm>

#include "platform/display/event.h"

namespace platform {
namespace {
ListenerId g_nextListener = 0;
}

ListenerId EventDispatcher::addEventListener(const std::string& type, Listener fn) {
  // Ids come from one counter shared by all dispatchers and start at 1, so an id from another
  // object matches nothing here.
  ListenerId id = ++g_nextListener;
  m_listeners.push_back({id, type, std::make_shared<Listener>(std::move(fn))});
  return id;
}

void EventDispatcher::removeEventListener(ListenerId id) {
  std::erase_if(m_listeners, [id](const Entry& e) { return e.id == id; });
}

void EventDispatcher::removeEventListeners(const std::string& type) {
  std::erase_if(m_listeners, [&](const Entry& e) { return e.type == type; });
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
  return std::any_of(m_listeners.begin(), m_listeners.end(), [&](const Entry& e) { return e.type == type; });
}

void EventDispatcher::invokeListeners(Event& e) {
  // Sharing the function keeps it alive while it removes itself; listeners added during the pass
  // wait for the next one.
  std::vector<std::pair<ListenerId, std::shared_ptr<Listener>>> due;
  for (const auto& l : m_listeners)
    if (l.type == e.type) due.emplace_back(l.id, l.fn);
  for (auto& [id, fn] : due) {
    bool still = std::any_of(m_listeners.begin(), m_listeners.end(), [id](const Entry& x) { return x.id == id; });
    if (still) (*fn)(e);
  }
}

}  // namespace platform
