#pragma once
// The app's own comings and goings: the window backend posts activate and
// deactivate (focus, minimise, restore) and exiting (window closed), the
// signal watcher adds exiting for SIGTERM and SIGINT, and the game listens.
// Listeners run only inside pump(), on the main thread, in posting order.
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace platform {

enum class AppEvent { Activate, Deactivate, Exiting };

class AppLifecycle {
 public:
  using Listener = std::function<void()>;
  using ListenerId = std::uint64_t;  // never 0

  // The hub the backends post to and the game listens on.
  static AppLifecycle& instance();

  ListenerId addListener(AppEvent event, Listener listener);
  // Also safe from inside a listener: a removed listener is not called again.
  void removeListener(ListenerId id);

  // Queues `event` for the next pump(); callable from any thread.
  void post(AppEvent event);
  // From now on a SIGTERM or SIGINT reaches this hub as exiting. False if the
  // signal handlers could not be installed.
  bool watchSignals();
  // Delivers what was posted before the call. A listener that throws is
  // logged and the others still run.
  void pump();
  // True while an event waits for pump().
  bool hasPending() const;

  // The main loop ends after the frame in which this was called and the
  // process returns `exitCode`.
  void requestQuit(int exitCode = 0);
  bool quitRequested() const { return m_quitRequested; }
  int exitCode() const { return m_exitCode; }

 private:
  struct Entry {
    ListenerId id;
    AppEvent event;
    Listener listener;
  };
  void dispatch(AppEvent event);

  mutable std::mutex m_queueMutex;
  std::vector<AppEvent> m_queue;
  std::vector<Entry> m_listeners;
  ListenerId m_lastId = 0;
  bool m_watchingSignals = false;
  bool m_quitRequested = false;
  int m_exitCode = 0;
};

}  // namespace platform
