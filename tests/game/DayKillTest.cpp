// A day killed at any moment leaves the store as it was before the day or as
// the day-end save wrote it, never a mix: the game writes the whole store in
// one transaction and only at its fixed points.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

#include "app/Main.h"
#include "platform/store/store.h"

namespace fs = std::filesystem;

namespace {
// How many times the day is killed: KANO_DAYKILL_RUNS (CI runs a few hundred).
int killRuns() {
  const char* text = std::getenv("KANO_DAYKILL_RUNS");
  int n = text ? std::atoi(text) : 0;
  return n > 0 ? n : 24;
}

std::int64_t heldStock(platform::Store& so) {
  std::int64_t n = 0;
  auto list = so.readList("have_bukkenData");
  if (!list) return -1;
  for (auto& row : *list) n += row.at(2).toInt();
  return n;
}
}  // namespace

TEST(DayKill, TheStoreHoldsTheDayBeforeOrItsSaveNeverAMix) {
  const std::string playtest = std::string(KANO_BINARY_DIR) + "/tools/playtest/playtest";
  const std::string script = std::string(KANO_SOURCE_ASSETS) + "/../tests/e2e/whole_day.txt";
  ASSERT_TRUE(fs::exists(playtest)) << playtest;
  std::mt19937 rng(20261227);
  std::uniform_int_distribution<int> delayMs(0, 1500);
  int before = 0, after = 0, untouched = 0;
  const int runs = killRuns();
  for (int run = 0; run < runs; ++run) {
    auto dir = fs::temp_directory_path() / ("kano_daykill_" + std::to_string(getpid()) + "_" + std::to_string(run));
    fs::remove_all(dir);
    fs::create_directories(dir);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      dup2(null, 2);
      if (chdir(dir.c_str()) != 0) _exit(126);  // its screenshots go with the store
      execl(playtest.c_str(), playtest.c_str(), script.c_str(), "--store", dir.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(rng)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    auto so = platform::Store::open(Main::appName, dir);
    if (!so->has("days")) {
      untouched++;  // killed before the first flush
    } else if (so->readInt("days") == 1) {
      before++;
      EXPECT_EQ(so->readReal("money"), 1000) << "run " << run;
      EXPECT_EQ(so->readInt("credit"), 80) << "run " << run;
      EXPECT_EQ(heldStock(*so), 27) << "run " << run;
    } else {
      after++;
      EXPECT_EQ(so->readInt("days"), 2) << "run " << run;
      EXPECT_LT(heldStock(*so), 27) << "run " << run;
      EXPECT_GT(so->readReal("money"), 1000) << "run " << run;
    }
    so.reset();
    fs::remove_all(dir);
  }
  // The delays reach both sides of the day's save.
  EXPECT_GT(before + untouched, 0);
  std::printf("killed before the first flush %d, before the save %d, after it %d\n", untouched, before, after);
}
