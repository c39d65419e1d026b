// A real process killed from outside: the signal has to travel through the
// watcher and the hub's pump before the game's exit handler runs.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "platform/device/app_lifecycle.h"

using platform::AppEvent;
using platform::AppLifecycle;

namespace fs = std::filesystem;

namespace {

// The child: a minimal main loop whose exit handler writes `marker`.
[[noreturn]] void runChild(const fs::path& marker, int readyFd) {
  AppLifecycle hub;
  hub.addListener(AppEvent::Exiting, [&] {
    std::ofstream(marker) << "exiting";
    hub.requestQuit(0);
  });
  if (!hub.watchSignals()) _exit(2);
  char ready = 'r';
  if (write(readyFd, &ready, 1) != 1) _exit(2);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!hub.quitRequested() && std::chrono::steady_clock::now() < deadline) {
    hub.pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  _exit(hub.quitRequested() ? hub.exitCode() : 3);
}

// Waits up to ten seconds; kills the child if it hangs.
int waitForExit(pid_t pid) {
  int status = 0;
  for (int i = 0; i < 1000; ++i) {
    if (waitpid(pid, &status, WNOHANG) == pid) return status;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return status;
}

TEST(SignalWatcher, ChildProcessExitsCleanlyOnSignal) {
  for (int sig : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(strsignal(sig));
    fs::path marker = fs::temp_directory_path() / ("kano_signal_child_" + std::to_string(getpid()));
    fs::remove(marker);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(ready[0]);
      runChild(marker, ready[1]);
    }
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    ASSERT_EQ(kill(pid, sig), 0);
    int status = waitForExit(pid);
    ASSERT_TRUE(WIFEXITED(status)) << "child ended by signal "
                                   << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::string text;
    std::ifstream(marker) >> text;
    EXPECT_EQ(text, "exiting");
    fs::remove(marker);
  }
}

}  // namespace
