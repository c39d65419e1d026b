/*
 * Turns a signal into a flag and a wake-up byte. The handler sets the flag before it writes to the
 * pipe, so a loop woken through wakeFd() can find the request. Several signals before one take()
 * count as a single request.
 */
#include "platform/device/signal_watcher.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace platform {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT};

std::atomic<int> g_requested{0};
// An atomic built on a lock could deadlock in the handler, on the very thread it interrupted.
static_assert(std::atomic<int>::is_always_lock_free);
int g_pipe[2] = {-1, -1};
bool g_installed = false;
struct sigaction g_previous[std::size(kSignals)];

extern "C" void onSignal(int) {
  // write() may change errno just before the interrupted code reads it.
  int savedErrno = errno;
  g_requested.store(1);
  if (g_pipe[1] >= 0) {
    char byte = 1;
    [[maybe_unused]] auto n = write(g_pipe[1], &byte, 1);  // a full pipe already wakes the reader
  }
  errno = savedErrno;
}

void drainPipe() {
  if (g_pipe[0] < 0) return;
  char buffer[64];
  while (read(g_pipe[0], buffer, sizeof buffer) > 0) {
  }
}

}  // namespace

bool SignalWatcher::install() {
  if (g_installed) return true;
  // The pipe is optional: without it the flag still works and wakeFd() stays -1. O_NONBLOCK keeps
  // the handler from waiting on a full pipe and lets drainPipe() stop at an empty one.
  if (g_pipe[0] < 0 && pipe2(g_pipe, O_NONBLOCK | O_CLOEXEC) != 0) g_pipe[0] = g_pipe[1] = -1;
  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < std::size(kSignals); ++i) {
    // All or nothing: if SIGINT fails, SIGTERM gets its earlier handler back.
    if (sigaction(kSignals[i], &action, &g_previous[i]) != 0) {
      while (i-- > 0) sigaction(kSignals[i], &g_previous[i], nullptr);
      return false;
    }
  }
  g_installed = true;
  return true;
}

void SignalWatcher::uninstall() {
  if (!g_installed) return;
  for (std::size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &g_previous[i], nullptr);
  g_installed = false;
}

bool SignalWatcher::pending() {
  return g_requested.load() != 0;
}

bool SignalWatcher::take() {
  if (g_requested.exchange(0) == 0) return false;
  drainPipe();
  return true;
}

int SignalWatcher::wakeFd() {
  return g_pipe[0];
}

}  // namespace platform
