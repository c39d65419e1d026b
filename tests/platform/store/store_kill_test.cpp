// A process killed in the middle of a flush must leave a file that reopens
// to exactly one of the states that were flushed, never a torn one.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>

#include "platform/store/store.h"
#include "store_test_support.h"

using platform::Record;
using platform::Store;
using platform::Value;

namespace {

constexpr int kKeys = 40;
constexpr int kListLength = 300;

// State number n of the store. Which keys exist changes with n too, so a
// flush that dropped or kept a stale row would show.
Record stateNumber(std::int64_t n) {
  Record r;
  r["n"] = n;
  r["money"] = static_cast<double>(n) * 1.5;
  for (int k = 0; k < kKeys; ++k) {
    if ((n + k) % 7 != 0) r["key" + std::to_string(k)] = n * 100 + k;
  }
  auto list = Value::list();
  for (int i = 0; i < kListLength; ++i) list.asList()->push_back(n + i);
  r["list"] = list;
  r["nested"] = Value::record({{"text", "回" + std::to_string(n)}, {"pair", Value::list({n, -n})}});
  return r;
}

// Brings the store to state n, editing the held list in place as the game
// edits its flag lists.
void moveTo(Store& store, std::int64_t n, platform::List& held) {
  Record next = stateNumber(n);
  for (const auto& key : store.keys()) {
    if (!next.contains(key)) store.remove(key);
  }
  held = *next["list"].asList();
  next.erase("list");
  for (auto& [key, value] : next) store.set(key, value);
}

[[noreturn]] void flushForever(const std::filesystem::path& folder, int readyFd) {
  auto store = Store::open("kill", folder);
  std::int64_t n = store->readInt("n");
  auto held = store->readList("list");
  if (!held) {
    held = std::make_shared<platform::List>();
    store->set("list", Value(held));
  }
  bool told = false;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    moveTo(*store, ++n, *held);
    if (!store->flush()) _exit(2);
    if (!told) {
      char byte = 1;
      if (write(readyFd, &byte, 1) != 1) _exit(3);
      told = true;
    }
  }
  _exit(0);
}

}  // namespace

TEST_F(StoreTest, KilledWhileFlushingLeavesOneOfTheFlushedStates) {
  std::mt19937 moments(20240611);
  std::int64_t last = 0;
  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      flushForever(root(), fds[1]);
    }
    close(fds[1]);
    char byte = 0;
    ASSERT_EQ(read(fds[0], &byte, 1), 1) << "the child never flushed";
    close(fds[0]);
    usleep(std::uniform_int_distribution<useconds_t>(0, 20000)(moments));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child ended on its own with " << WEXITSTATUS(status);

    auto store = Store::open("kill", root());
    std::int64_t n = store->readInt("n");
    ASSERT_GT(n, last) << "a flushed state was lost";
    Record expected = stateNumber(n);
    ASSERT_EQ(store->keys().size(), expected.size());
    for (const auto& [key, value] : expected) EXPECT_EQ(store->get(key), value) << key;
    last = n;
  }
  EXPECT_TRUE(errors().empty()) << errors().front();
}
