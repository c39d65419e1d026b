#pragma once
// Background threads that decode assets (pictures, sounds) ahead of their
// first use, so that no tick waits for a file. Jobs start in the order they
// came (one thread: they also end in that order); the main thread collects
// each result through its future.
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

class DecodeWorker {
 public:
  // The process's worker, a few threads so that a screen's pictures are
  // ready within the loading cover's frames; they start with the first job.
  static DecodeWorker& shared();

  explicit DecodeWorker(std::size_t threads = 1) : m_threadCount(threads < 1 ? 1 : threads) {}
  ~DecodeWorker();
  DecodeWorker(const DecodeWorker&) = delete;
  DecodeWorker& operator=(const DecodeWorker&) = delete;

  // Work nobody waits for (memory given back to the system: unmapping megabytes costs the main thread
  // a millisecond or more). Done at once while the worker stops, so none of it is dropped.
  void later(std::function<void()> job);

  template <class T>
  std::shared_future<T> submit(std::function<T()> job) {
    auto task = std::make_shared<std::packaged_task<T()>>(std::move(job));
    std::shared_future<T> result = task->get_future().share();
    post([task] { (*task)(); });
    return result;
  }

 private:
  void post(std::function<void()> job);
  // Queues the job and wakes a thread; false, leaving the job untouched, when the worker stops and
  // `evenStopping` is not set.
  bool enqueue(std::function<void()>& job, bool evenStopping);
  void run();

  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::deque<std::function<void()>> m_jobs;
  bool m_stopping = false;
  std::size_t m_threadCount;
  std::vector<std::thread> m_threads;
  std::size_t m_idle = 0;  // threads waiting for a job
};

}  // namespace platform
