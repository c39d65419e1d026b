#pragma once
// A signal does not end SDL's event wait (SDL retries its poll when
// interrupted), so a loop blocked there would never see the quit a SIGTERM
// asks for. This thread watches the signal watcher's wake descriptor and
// pushes an SDL event for it.
#include <thread>

namespace platform {

class SignalWake {
 public:
  SignalWake();
  ~SignalWake();
  SignalWake(const SignalWake&) = delete;
  SignalWake& operator=(const SignalWake&) = delete;

 private:
  void run(int wakeFd);
  bool stopRequested(int timeoutMs);

  int m_stop[2] = {-1, -1};
  std::thread m_thread;
};

}  // namespace platform
