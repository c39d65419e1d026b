#include "platform/core/decode_worker.h"

#include <algorithm>

namespace platform {

DecodeWorker& DecodeWorker::shared() {
  // The game thread keeps a core of its own.
  static DecodeWorker worker(std::clamp<std::size_t>(std::thread::hardware_concurrency(), 2, 4) - 1);
  return worker;
}

DecodeWorker::~DecodeWorker() {
  {
    std::lock_guard lock(m_mutex);
    m_stopping = true;
    m_jobs.clear();  // nobody is left to collect them
  }
  m_wake.notify_all();
  for (auto& t : m_threads)
    if (t.joinable()) t.join();
}

void DecodeWorker::later(std::function<void()> job) {
  if (!enqueue(job, false)) job();
}

void DecodeWorker::post(std::function<void()> job) { enqueue(job, true); }

bool DecodeWorker::enqueue(std::function<void()>& job, bool evenStopping) {
  {
    std::lock_guard lock(m_mutex);
    if (m_stopping && !evenStopping) return false;
    m_jobs.push_back(std::move(job));
    // One more thread for each waiting job, up to the count.
    if (m_threads.size() < m_threadCount && m_jobs.size() > m_idle) m_threads.emplace_back([this] { run(); });
  }
  m_wake.notify_one();
  return true;
}

void DecodeWorker::run() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(m_mutex);
      ++m_idle;
      m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
      --m_idle;
      if (m_stopping) return;
      job = std::move(m_jobs.front());
      m_jobs.pop_front();
    }
    job();
  }
}

}  // namespace platform
