#pragma once
// Finished requests waiting for pump(). Shared by the HTTP clients so that
// cancel and delivery order behave the same everywhere.
#include <deque>

#include "platform/net/http_client.h"

namespace platform {

class ReplyQueue {
 public:
  void push(HttpClient::RequestId id, HttpClient::Callback done, HttpReply reply);
  // Queues the error reply of an address that may not be sent.
  void refuse(HttpClient::RequestId id, HttpClient::Callback done);
  // False when `id` was not waiting.
  bool remove(HttpClient::RequestId id);
  bool empty() const { return m_entries.empty(); }
  // Runs the callbacks queued before this call, oldest first. Replies queued
  // by those callbacks wait for the next call, so a callback that retries at
  // once cannot keep the loop here.
  void deliver();

 private:
  struct Entry {
    std::uint64_t seq;
    HttpClient::RequestId id;
    HttpClient::Callback done;
    HttpReply reply;
  };
  std::deque<Entry> m_entries;
  std::uint64_t m_nextSeq = 0;
};

}  // namespace platform
