/*
 * Runs a Python server as a child process for the life of one object. The constructor sends the
 * child's standard output into a pipe and blocks until it reads the port printed there; the
 * destructor ends the child and reaps it. A failed start leaves port() at 0.
 */
#pragma once
// Starts tests/fixtures/net/loopback_server.py on 127.0.0.1 with a port of the
// system's choosing and stops it again.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

extern char** environ;

class LoopbackServer {
 public:
  LoopbackServer() {
    int fds[2];
    if (pipe(fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::string script = KANO_TEST_DATA "/net/loopback_server.py";
    char* argv[] = {const_cast<char*>("python3"), script.data(), nullptr};
    // A failed spawn resets the pid to -1, which the destructor skips; kill with -1 would signal
    // every process it may reach.
    if (posix_spawnp(&m_pid, "python3", &actions, nullptr, argv, environ) != 0) m_pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's write end closed, fscanf sees end of file if the child exits without
    // printing; left open, it would wait forever.
    close(fds[1]);
    FILE* out = fdopen(fds[0], "r");
    if (out == nullptr || std::fscanf(out, "%d", &m_port) != 1) m_port = 0;
    if (out != nullptr) std::fclose(out);
  }
  ~LoopbackServer() {
    if (m_pid <= 0) return;
    kill(m_pid, SIGTERM);
    waitpid(m_pid, nullptr, 0);
  }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int port() const { return m_port; }
  std::string host() const { return "127.0.0.1:" + std::to_string(m_port); }
  std::string url(const std::string& path) const { return "http://" + host() + path; }

 private:
  pid_t m_pid = -1;
  int m_port = 0;
};
