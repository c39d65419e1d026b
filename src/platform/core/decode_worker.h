#pragma once
// One background thread that decodes assets (pictures, sounds) ahead of
// their first use, so that no tick waits for a file. Jobs run in the order
// they came; the main thread collects each result through its future.
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

namespace platform {

class DecodeWorker {
 public:
  // The process's worker; its thread starts with the first job.
  static DecodeWorker& shared();

  DecodeWorker() = default;
  ~DecodeWorker();
  DecodeWorker(const DecodeWorker&) = delete;
  DecodeWorker& operator=(const DecodeWorker&) = delete;

  template <class T>
  std::shared_future<T> submit(std::function<T()> job) {
    auto task = std::make_shared<std::packaged_task<T()>>(std::move(job));
    std::shared_future<T> result = task->get_future().share();
    post([task] { (*task)(); });
    return result;
  }

 private:
  void post(std::function<void()> job);
  void run();

  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::deque<std::function<void()>> m_jobs;
  bool m_stopping = false;
  std::thread m_thread;
};

}  // namespace platform
