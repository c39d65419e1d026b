/*
 * Checks the background worker that decodes pictures. Jobs go in through submit, which returns a
 * future, or through later, which returns nothing; one thread takes them in order, while several
 * run them side by side. The ten-second waits turn a job that never runs into a failed check
 * instead of a hang.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/decode_worker.h"
#include "platform/core/log_capture.h"

using namespace platform;

TEST(DecodeWorker, JobsRunInOrderOffTheCallingThread) {
  DecodeWorker worker;
  std::vector<std::shared_future<std::thread::id>> ids;
  std::vector<int> order;  // written by the worker only, read after every future
  std::vector<std::shared_future<int>> done;
  for (int i = 0; i < 5; ++i) {
    ids.push_back(worker.submit<std::thread::id>([] { return std::this_thread::get_id(); }));
    done.push_back(worker.submit<int>([i, &order] {
      order.push_back(i);
      return i;
    }));
  }
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(done[static_cast<size_t>(i)].get(), i);
    EXPECT_NE(ids[static_cast<size_t>(i)].get(), std::this_thread::get_id());
  }
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(DecodeWorker, AWorkersLinesReachTheSinkOnlyWhenReplayed) {
  std::vector<std::string> seen;
  setLogSink([&](LogLevel, std::string_view m) { seen.emplace_back(m); });
  DecodeWorker worker;
  auto lines = worker.submit<std::vector<LogCapture::Line>>([] {
    // While it lives, the capture holds back the lines logged on this thread; take() carries them
    // out as the job's result, to be replayed by the caller.
    LogCapture capture;
    logWarn("cannot decode x");
    return capture.take();
  });
  auto got = lines.get();
  EXPECT_TRUE(seen.empty());
  LogCapture::replay(got);
  setLogSink(nullptr);
  EXPECT_EQ(seen, (std::vector<std::string>{"cannot decode x"}));
}

// The shared worker decodes a screen's pictures side by side: two jobs that each wait for the other both end.
TEST(DecodeWorker, SeveralThreadsRunJobsSideBySide) {
  DecodeWorker worker(2);
  std::promise<void> firstStarted, secondStarted;
  auto first = worker.submit<bool>([&] {
    firstStarted.set_value();
    // Each job announces itself before waiting for the other. With a single thread the second
    // could not start until the first gave up, and the first would return false.
    return secondStarted.get_future().wait_for(std::chrono::seconds(10)) == std::future_status::ready;
  });
  auto second = worker.submit<bool>([&] {
    secondStarted.set_value();
    return firstStarted.get_future().wait_for(std::chrono::seconds(10)) == std::future_status::ready;
  });
  EXPECT_TRUE(first.get());
  EXPECT_TRUE(second.get());
}

// Work nobody waits for runs off the calling thread, in its turn after what came before it.
TEST(DecodeWorker, WorkGivenLaterRunsOffTheCallingThreadInItsTurn) {
  DecodeWorker worker;
  std::promise<std::thread::id> ran;
  auto first = worker.submit<int>([] { return 1; });
  // No future comes back from later, so the promise carries the thread id out.
  worker.later([&ran] { ran.set_value(std::this_thread::get_id()); });
  auto id = ran.get_future();
  ASSERT_EQ(id.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_NE(id.get(), std::this_thread::get_id());
  // A wait of zero suffices: the single thread has finished the later job, so the one before it
  // must be done.
  EXPECT_EQ(first.wait_for(std::chrono::seconds(0)), std::future_status::ready);
}
