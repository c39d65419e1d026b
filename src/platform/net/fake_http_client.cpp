/*
 * Keeps each accepted request in m_open until respond() moves its callback and the reply into
 * m_ready, from where pump() delivers it. m_sent is a log: cancelling or answering a request does
 * not shorten it.
 */
#include "platform/net/fake_http_client.h"

#include "platform/net/url.h"

namespace platform {

HttpClient::RequestId FakeHttpClient::get(const std::string& url, Callback done, const RequestOptions& options) {
  RequestId id = ++m_lastId;
  if (!Url::parse(url)) {
    m_ready.refuse(id, std::move(done));
    return id;
  }
  m_sent.push_back({id, url, options});
  m_open.emplace(id, std::move(done));
  return id;
}

void FakeHttpClient::cancel(RequestId id) {
  // An answered request has left m_open but can still be cancelled until its reply is delivered.
  if (m_open.erase(id) == 0) m_ready.remove(id);
}

bool FakeHttpClient::respond(RequestId id, HttpReply reply) {
  auto it = m_open.find(id);
  if (it == m_open.end()) return false;
  m_ready.push(id, std::move(it->second), std::move(reply));
  m_open.erase(it);
  return true;
}

void FakeHttpClient::pump() {
  m_ready.deliver();
}

bool FakeHttpClient::hasPending() const {
  return !m_open.empty() || !m_ready.empty();
}

// Open requests wait for the test, not for time.
int FakeHttpClient::suggestedWaitMs() const {
  return m_ready.empty() ? -1 : 0;
}

}  // namespace platform
