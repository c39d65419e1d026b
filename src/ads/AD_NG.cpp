/*
 * Fetches a list of text lines over HTTP and keeps the last good one in a store, which get_ng_list
 * reads on each call. A send ends in onReply or in the timeout, and failures of both kinds go to
 * onFailure, which arms a repeating retry timer. A reply with a success status ends the retries,
 * even if its body is then not used.
 */
#include "ads/AD_NG.h"

#include "common/MyUtil.h"
#include "platform/core/log.h"

AD_NG::AD_NG(std::string url, platform::HttpClient* http, std::shared_ptr<platform::Store> store)
    : m_url(std::move(url)), m_http(http), m_store(std::move(store)) {
  if (m_store && !m_store->has(KEY)) m_store->set(KEY, platform::Value::list());
  if (!m_url.empty() && m_http) {
    m_fetching = true;
    send();
  }
}

AD_NG::~AD_NG() {
  // The request and both timers hold callbacks that capture this, so none may outlive the object.
  if (m_request && m_http) m_http->cancel(m_request);
  platform::mainTimers().cancel(m_timeout);
  platform::mainTimers().cancel(m_retryTimer);
}

std::vector<std::string> AD_NG::get_ng_list() const {
  std::vector<std::string> out;
  if (!m_store) return out;
  auto list = m_store->readList(KEY);
  if (!list) return out;
  for (const auto& v : *list)
    if (v.isText()) out.push_back(v.toText());
  return out;
}

void AD_NG::send() {
  // The random number varies the address between sends. The question mark is added here, so m_url
  // must come without a query.
  std::string address = m_url + "?xram=" + std::to_string(MyUtil::xGetRandom(1, 1000));
  m_request = m_http->get(address, [this](const platform::HttpReply& r) { onReply(r); });
  platform::mainTimers().cancel(m_timeout);
  m_timeout = platform::mainTimers().addOnce(TIMEOUT_MS, [this] {
    m_timeout = 0;
    // Cancelled before the failure is handled, so a retry never runs beside the old request.
    m_http->cancel(m_request);
    m_request = 0;
    onFailure();
  });
}

void AD_NG::onReply(const platform::HttpReply& reply) {
  m_request = 0;
  platform::mainTimers().cancel(m_timeout);
  m_timeout = 0;
  // Only an answer of the service counts; an error page is a failure.
  if (!reply.ok() || reply.status < 200 || reply.status > 299) {
    onFailure();
    return;
  }
  platform::mainTimers().cancel(m_retryTimer);
  m_retryTimer = 0;
  m_retryArmed = false;
  m_fetching = false;
  if (reply.body.size() > MAX_BODY) {
    platform::logWarn("ad exception list: reply too large, kept the old list");
    return;
  }
  auto entries = parseReply(reply.body);
  // A blank reply leaves the stored list as it was.
  if (!entries.empty()) store(entries);
}

// The timer is created once and keeps its rhythm; a failure only sets the flag that lets the next
// tick send. With no replies at all, sends go out at 0, 25, 40 and 55 s: a 10 s timeout, then
// ticks every 15 s.
void AD_NG::onFailure() {
  m_retryArmed = true;
  if (m_retryTimer) return;
  m_retryTimer = platform::mainTimers().addRepeating(RETRY_MS, [this] {
    if (!m_retryArmed) return;
    m_retryArmed = false;
    send();
  });
}

std::vector<std::string> AD_NG::parseReply(const std::string& body) {
  std::vector<std::string> out;
  std::string text = MyUtil::trim(body.size() > MAX_BODY ? body.substr(0, MAX_BODY) : body);
  if (text.empty()) return out;
  std::size_t from = 0;
  while (out.size() < MAX_ENTRIES) {
    std::size_t at = text.find("\r\n", from);
    std::size_t end = at == std::string::npos ? text.size() : at;
    // An entry that is too long is dropped whole, not cut. An empty line between two others is
    // kept as an empty entry, which Ad::onNavigating skips.
    if (end - from <= MAX_ENTRY_BYTES) out.push_back(text.substr(from, end - from));
    if (at == std::string::npos) break;
    from = at + 2;
  }
  return out;
}

void AD_NG::store(const std::vector<std::string>& entries) {
  // An unchanged list costs no write.
  if (entries == get_ng_list()) return;
  auto list = platform::Value::list();
  for (const auto& e : entries) list.asList()->push_back(platform::Value(e));
  m_store->set(KEY, list);
  m_store->flush();
}
