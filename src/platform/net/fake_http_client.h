#pragma once
// HTTP client for tests and headless runs: nothing leaves the process. The
// test reads what was sent and answers each request when it likes; replies
// still arrive only through pump().
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/net/http_client.h"
#include "platform/net/reply_queue.h"

namespace platform {

class FakeHttpClient final : public HttpClient {
 public:
  struct Sent {
    RequestId id;
    std::string url;
    RequestOptions options;
  };

  using HttpClient::get;
  RequestId get(const std::string& url, Callback done, const RequestOptions& options) override;
  void cancel(RequestId id) override;
  void pump() override;
  bool hasPending() const override;
  int suggestedWaitMs() const override;

  // Every request that would have gone out (refused addresses are not), in order.
  const std::vector<Sent>& sent() const { return m_sent; }
  // Queues `reply` for the next pump(). False when the request is not open
  // (unknown, cancelled or already answered).
  bool respond(RequestId id, HttpReply reply);

 private:
  std::vector<Sent> m_sent;
  std::unordered_map<RequestId, Callback> m_open;
  ReplyQueue m_ready;
  RequestId m_lastId = 0;
};

}  // namespace platform
