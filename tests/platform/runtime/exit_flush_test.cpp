/*
 * Forks a child that sets a value in a store and enters the run loop, ends it with SIGTERM, then
 * reopens the same folder in the parent to see whether the value reached the disk.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/runtime/runtime.h"
#include "platform/store/store.h"

using namespace platform;

// A terminated app writes what it had not flushed yet.
TEST(RuntimeExit, SigtermFlushesEveryOpenStore) {
  auto dir = std::filesystem::temp_directory_path() / ("kano_exit_" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    RuntimeOptions o;
    o.headless = true;
    Runtime rt(o);
    auto store = Store::open("exit-test", dir);
    store->set("money", Value(std::int64_t{4242}));
    char c = 1;
    // Sent after set(), so the signal can't arrive before there is something to flush.
    if (write(ready[1], &c, 1) != 1) _exit(3);
    int code = rt.run();
    // _exit runs no destructors, so the store's own can't be what wrote the value.
    _exit(code == 0 ? 0 : 2);
  }
  // With this end closed, a child that dies early makes read() return 0 instead of blocking.
  close(ready[1]);
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  close(ready[0]);
  kill(child, SIGTERM);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  auto reopened = Store::open("exit-test", dir);
  EXPECT_EQ(reopened->readInt("money"), 4242);
  std::filesystem::remove_all(dir);
}
