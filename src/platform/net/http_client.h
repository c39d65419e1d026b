#pragma once
// Asynchronous HTTP GET with a text reply. Replies are handed over only from
// pump(), which the main loop calls between frames, so every callback runs on
// the main thread. A phone port supplies its own implementation.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace platform {

struct HttpReply {
  int status = 0;     // HTTP status of the last response, 0 if none arrived
  std::string body;   // empty when the transfer failed
  std::string error;  // empty when a response arrived, whatever its status
  // Where a redirect points, when the request did not follow it.
  std::string location = {};
  bool ok() const { return error.empty(); }
};

struct RequestOptions {
  bool followRedirects = true;
  long timeoutMs = 0;             // 0: the client's own
  std::size_t maxReplyBytes = 0;  // 0: the client's own
};

class HttpClient {
 public:
  using RequestId = std::uint64_t;  // never 0
  using Callback = std::function<void(const HttpReply&)>;

  virtual ~HttpClient() = default;

  // Starts a GET of `url` (see Url::build). An address that Url::parse
  // rejects is never sent; its error reply comes through the next pump().
  // `done` never runs inside this call.
  RequestId get(const std::string& url, Callback done) { return get(url, std::move(done), RequestOptions{}); }
  virtual RequestId get(const std::string& url, Callback done, const RequestOptions& options) = 0;
  // The request's callback will not run. Unknown or finished ids are ignored.
  virtual void cancel(RequestId id) = 0;
  // Moves transfers on without blocking and runs the callbacks of requests
  // that finished before this call.
  virtual void pump() = 0;
  // True while any request is in flight or waiting for delivery.
  virtual bool hasPending() const = 0;
  // How long the loop may sleep before the next pump(): 0 when replies are
  // waiting, -1 when nothing is on its way.
  virtual int suggestedWaitMs() const = 0;
};

}  // namespace platform
