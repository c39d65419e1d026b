#include "platform/core/decode_worker.h"

namespace platform {

DecodeWorker& DecodeWorker::shared() {
  static DecodeWorker worker;
  return worker;
}

DecodeWorker::~DecodeWorker() {
  {
    std::lock_guard lock(m_mutex);
    m_stopping = true;
    m_jobs.clear();  // nobody is left to collect them
  }
  m_wake.notify_all();
  if (m_thread.joinable()) m_thread.join();
}

void DecodeWorker::post(std::function<void()> job) {
  {
    std::lock_guard lock(m_mutex);
    m_jobs.push_back(std::move(job));
    if (!m_thread.joinable()) m_thread = std::thread([this] { run(); });
  }
  m_wake.notify_one();
}

void DecodeWorker::run() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(m_mutex);
      m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
      if (m_stopping) return;
      job = std::move(m_jobs.front());
      m_jobs.pop_front();
    }
    job();
  }
}

}  // namespace platform
