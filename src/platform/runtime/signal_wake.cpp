#include "platform/runtime/signal_wake.h"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include "platform/device/signal_watcher.h"

namespace platform {
namespace {
constexpr int kRecheckMs = 20;  // while the main loop has not taken the signal yet
}  // namespace

SignalWake::SignalWake() {
  int wakeFd = SignalWatcher::wakeFd();
  if (wakeFd < 0 || pipe2(m_stop, O_CLOEXEC) != 0) return;
  m_thread = std::thread([this, wakeFd] { run(wakeFd); });
}

SignalWake::~SignalWake() {
  if (m_thread.joinable()) {
    char byte = 1;
    [[maybe_unused]] auto n = write(m_stop[1], &byte, 1);
    m_thread.join();
  }
  for (int fd : m_stop)
    if (fd >= 0) close(fd);
}

bool SignalWake::stopRequested(int timeoutMs) {
  pollfd p{m_stop[0], POLLIN, 0};
  return poll(&p, 1, timeoutMs) > 0;
}

void SignalWake::run(int wakeFd) {
  for (;;) {
    pollfd fds[2] = {{wakeFd, POLLIN, 0}, {m_stop[0], POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) continue;
    if (fds[1].revents) return;
    if (!fds[0].revents) continue;
    SDL_Event e{};
    e.type = SDL_USEREVENT;
    SDL_PushEvent(&e);
    // The main loop drains the descriptor when it takes the signal; until then it stays readable.
    while (SignalWatcher::pending())
      if (stopRequested(kRecheckMs)) return;
  }
}

}  // namespace platform
