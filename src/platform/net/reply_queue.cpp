/*
 * Holds finished replies in arrival order, each with a growing sequence number. deliver() notes
 * the next number on entry and stops there, which separates older replies from those its callbacks
 * add.
 */
#include "platform/net/reply_queue.h"

#include <algorithm>

namespace platform {

void ReplyQueue::push(HttpClient::RequestId id, HttpClient::Callback done, HttpReply reply) {
  m_entries.push_back({m_nextSeq++, id, std::move(done), std::move(reply)});
}

void ReplyQueue::refuse(HttpClient::RequestId id, HttpClient::Callback done) {
  push(id, std::move(done), HttpReply{0, {}, "refused: not an http(s) address with a valid host"});
}

bool ReplyQueue::remove(HttpClient::RequestId id) {
  auto it = std::find_if(m_entries.begin(), m_entries.end(), [id](const Entry& e) { return e.id == id; });
  if (it == m_entries.end()) return false;
  m_entries.erase(it);
  return true;
}

void ReplyQueue::deliver() {
  const auto end = m_nextSeq;
  while (!m_entries.empty() && m_entries.front().seq < end) {
    // The entry leaves the queue before its callback runs, because that callback may push or
    // remove entries.
    Entry entry = std::move(m_entries.front());
    m_entries.pop_front();
    if (entry.done) entry.done(entry.reply);
  }
}

}  // namespace platform
