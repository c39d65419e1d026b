#pragma once
// Desktop HTTP client on libcurl's multi interface, driven from pump() on the
// main thread; no worker thread, no blocking.
#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/net/http_client.h"
#include "platform/net/reply_queue.h"

namespace platform {

struct CurlHttpOptions {
  long timeoutMs = 15000;               // whole transfer, connect included
  long maxRedirects = 5;                // one more ends the request as an error
  std::size_t maxReplyBytes = 1 << 20;  // a longer body ends the request as an error
  std::string userAgent = "Kanomeria";
};

class CurlHttpClient final : public HttpClient {
 public:
  explicit CurlHttpClient(CurlHttpOptions options = {});
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  // Applies to requests started afterwards.
  void setOptions(CurlHttpOptions options) { m_options = std::move(options); }
  const CurlHttpOptions& options() const { return m_options; }

  using HttpClient::get;
  RequestId get(const std::string& url, Callback done, const RequestOptions& options) override;
  void cancel(RequestId id) override;
  void pump() override;
  bool hasPending() const override;
  int suggestedWaitMs() const override;

 private:
  struct Transfer;
  void collectFinished();

  CurlHttpOptions m_options;
  void* m_multi = nullptr;
  std::unordered_map<RequestId, std::unique_ptr<Transfer>> m_transfers;
  ReplyQueue m_ready;
  RequestId m_lastId = 0;
};

}  // namespace platform
