/*
 * Runs HTTP GETs on one libcurl multi handle. get() either registers a transfer or queues an error
 * reply at once; pump() lets curl move the sockets, turns finished transfers into replies in
 * m_ready, then delivers them. A request sits in m_transfers or in m_ready, never in both, so
 * cancel() tries one and then the other.
 */
#include "platform/net/curl_http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

#include "platform/core/log.h"
#include "platform/net/url.h"

namespace platform {
namespace {

// Sockets are not watched, so a loop with transfers in flight should come
// back this often to read them.
constexpr long kMaxPollMs = 10;

// Global set-up has to precede other curl calls and happens once per process, however many clients
// are built.
void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// One request in flight. Curl holds raw pointers to this object and its error buffer, so it lives
// on the heap and must not move while the easy handle exists.
struct CurlHttpClient::Transfer {
  RequestId id = 0;
  Callback done;
  CURL* easy = nullptr;
  std::string body;
  std::size_t cap = 0;
  bool oversize = false;
  char errorText[CURL_ERROR_SIZE] = {};

  // The easy handle must already be out of the multi handle here.
  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
  }

  static size_t write(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<Transfer*>(self);
    size_t n = size * count;
    // The body never exceeds the cap, so this subtraction cannot wrap. With cap 10 and 8 bytes
    // held, 2 more fit and 3 are refused; returning less than was offered makes curl end the
    // transfer.
    if (n > t->cap - t->body.size()) {
      t->oversize = true;
      return 0;
    }
    t->body.append(data, n);
    return n;
  }

  // Call once, while the easy handle is alive: it moves the body out and reads the status from the
  // handle.
  HttpReply finish(CURLcode result) {
    HttpReply reply;
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    reply.status = static_cast<int>(status);
    char* redirect = nullptr;
    if (curl_easy_getinfo(easy, CURLINFO_REDIRECT_URL, &redirect) == CURLE_OK && redirect) reply.location = redirect;
    // The size case comes first because a refusal in write() reaches us as a plain write error. An
    // HTTP status such as 404 still counts as CURLE_OK and keeps its body.
    if (oversize || result == CURLE_FILESIZE_EXCEEDED) {
      reply.error = "reply larger than " + std::to_string(cap) + " bytes";
    } else if (result != CURLE_OK) {
      reply.error = errorText[0] ? errorText : curl_easy_strerror(result);
    } else {
      reply.body = std::move(body);
    }
    return reply;
  }
};

CurlHttpClient::CurlHttpClient(CurlHttpOptions options) : m_options(std::move(options)) {
  initCurlOnce();
  m_multi = curl_multi_init();
}

CurlHttpClient::~CurlHttpClient() {
  // Easy handles leave the multi handle before they are freed, and the multi handle goes last.
  // Callbacks still waiting are dropped without running.
  for (auto& [id, t] : m_transfers) curl_multi_remove_handle(m_multi, t->easy);
  m_transfers.clear();
  curl_multi_cleanup(m_multi);
}

HttpClient::RequestId CurlHttpClient::get(const std::string& url, Callback done, const RequestOptions& request) {
  RequestId id = ++m_lastId;
  if (!Url::parse(url)) {
    logDebug("http: refused address \"" + url + "\"");
    m_ready.refuse(id, std::move(done));
    return id;
  }
  auto t = std::make_unique<Transfer>();
  t->id = id;
  t->done = std::move(done);
  t->cap = request.maxReplyBytes ? request.maxReplyBytes : m_options.maxReplyBytes;
  long timeoutMs = request.timeoutMs > 0 ? request.timeoutMs : m_options.timeoutMs;
  t->easy = curl_easy_init();
  CURL* e = t->easy;
  curl_easy_setopt(e, CURLOPT_URL, url.c_str());
  curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  // Redirects are followed, but never to anything but http(s).
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, m_options.maxRedirects);
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);
  // This stops only replies that announce their length; write() enforces the same cap on the rest.
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->cap));
  curl_easy_setopt(e, CURLOPT_USERAGENT, m_options.userAgent.c_str());
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::write);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
  curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
  if (curl_multi_add_handle(m_multi, e) != CURLM_OK) {
    m_ready.push(id, std::move(t->done), HttpReply{0, {}, "could not start the transfer"});
    return id;
  }
  m_transfers.emplace(id, std::move(t));
  return id;
}

void CurlHttpClient::cancel(RequestId id) {
  if (auto it = m_transfers.find(id); it != m_transfers.end()) {
    curl_multi_remove_handle(m_multi, it->second->easy);
    m_transfers.erase(it);
    return;
  }
  // The transfer may have finished but not been delivered yet.
  m_ready.remove(id);
}

void CurlHttpClient::collectFinished() {
  int running = 0;
  curl_multi_perform(m_multi, &running);
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(m_multi, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    CURL* easy = msg->easy_handle;
    CURLcode result = msg->data.result;
    Transfer* raw = nullptr;
    curl_easy_getinfo(easy, CURLINFO_PRIVATE, &raw);
    auto it = m_transfers.find(raw->id);
    // Order matters: finish() needs the live handle, removing the handle invalidates msg (hence
    // the copies above), and the erase frees both raw and easy.
    HttpReply reply = raw->finish(result);
    curl_multi_remove_handle(m_multi, easy);
    m_ready.push(raw->id, std::move(raw->done), std::move(reply));
    m_transfers.erase(it);
  }
}

void CurlHttpClient::pump() {
  // Collecting first lets a transfer found finished here be answered in this same pump.
  if (!m_transfers.empty()) collectFinished();
  m_ready.deliver();
}

bool CurlHttpClient::hasPending() const {
  return !m_transfers.empty() || !m_ready.empty();
}

int CurlHttpClient::suggestedWaitMs() const {
  if (!m_ready.empty()) return 0;
  if (m_transfers.empty()) return -1;
  long wait = -1;
  curl_multi_timeout(m_multi, &wait);
  // Curl's wish is capped: 3 stays 3, while 200 or -1 (no timer set) becomes 10.
  if (wait < 0 || wait > kMaxPollMs) wait = kMaxPollMs;
  return static_cast<int>(wait);
}

}  // namespace platform
