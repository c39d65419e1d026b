/*
 * Queues events from any thread and hands them to listeners when pump() runs. The mutex guards
 * only the queue; the listener list, the signal switch and the quit state are used without it and
 * so belong to one thread. A signal takes the same path: pump() turns it into an Exiting event
 * behind those already queued.
 */
#include "platform/device/app_lifecycle.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/core/log.h"
#include "platform/device/signal_watcher.h"

namespace platform {

AppLifecycle& AppLifecycle::instance() {
  static AppLifecycle hub;
  return hub;
}

AppLifecycle::ListenerId AppLifecycle::addListener(AppEvent event, Listener listener) {
  // Ids count up from 1 and are not reused, so an id noted by dispatch() cannot come to mean
  // another listener.
  m_listeners.push_back({++m_lastId, event, std::move(listener)});
  return m_lastId;
}

void AppLifecycle::removeListener(ListenerId id) {
  std::erase_if(m_listeners, [id](const Entry& e) { return e.id == id; });
}

void AppLifecycle::post(AppEvent event) {
  std::lock_guard lock(m_queueMutex);
  m_queue.push_back(event);
}

bool AppLifecycle::watchSignals() {
  if (!SignalWatcher::install()) return false;
  m_watchingSignals = true;
  return true;
}

bool AppLifecycle::hasPending() const {
  if (m_watchingSignals && SignalWatcher::pending()) return true;
  std::lock_guard lock(m_queueMutex);
  return !m_queue.empty();
}

void AppLifecycle::pump() {
  if (m_watchingSignals && SignalWatcher::take()) post(AppEvent::Exiting);
  std::vector<AppEvent> events;
  {
    std::lock_guard lock(m_queueMutex);
    // Swapped out so that listeners run without the lock, which post() takes: an event posted by a
    // listener waits for the next pump().
    events.swap(m_queue);
  }
  for (AppEvent event : events) dispatch(event);
}

void AppLifecycle::dispatch(AppEvent event) {
  // Listeners may add or remove listeners; only those present now and still
  // registered when their turn comes are called.
  std::vector<ListenerId> ids;
  for (const auto& e : m_listeners) {
    if (e.event == event) ids.push_back(e.id);
  }
  for (ListenerId id : ids) {
    auto it =
        std::find_if(m_listeners.begin(), m_listeners.end(), [id](const Entry& e) { return e.id == id; });
    if (it == m_listeners.end()) continue;
    Listener listener = it->listener;  // a copy: the listener may remove itself
    try {
      listener();
    } catch (const std::exception& e) {
      logError(std::string("lifecycle listener failed: ") + e.what());
    } catch (...) {
      logError("lifecycle listener failed");
    }
  }
}

void AppLifecycle::requestQuit(int exitCode) {
  m_quitRequested = true;
  m_exitCode = exitCode;
}

}  // namespace platform
