/*
 * Asks the service for the video link and keeps the reply's body once it passes the check. A
 * request under way or a link already held stops another ask, while a refused reply only clears
 * m_request.
 */
#include "services/MyMovie.h"

#include "platform/core/log.h"
#include "services/CacheBuster.h"
#include "platform/net/http_client.h"
#include "platform/net/url.h"

MyMovie::~MyMovie() {
  if (m_request) m_http.cancel(m_request);
}

bool MyMovie::isAcceptable(int status, const std::string& body) {
  if (status < 200 || status > 299 || body.size() > MAX_URL_BYTES) return false;
  std::string url = body;
  // One line break at the end is dropped for the check alone; a second one stays in the text given
  // to the parser.
  if (url.ends_with("\r\n")) url.resize(url.size() - 2);
  else if (url.ends_with("\n")) url.pop_back();
  return platform::Url::parse(url).has_value();
}

void MyMovie::_get_movie_url(const std::string& domain, int appID) {
  // No service host: nothing is sent.
  if (m_request || !movie_url.empty() || domain.empty()) return;
  std::string url = platform::Url::build(
      "http", domain, "/api_v1/get_movie_urlstall.php",
      {{"ram", std::to_string(cacheBuster(99999))}, {"app_id", std::to_string(appID)}});
  platform::RequestOptions options;
  options.timeoutMs = TIMEOUT_MS;
  // The cap is 2049, one above what isAcceptable() lets through, so a body of exactly 2048 bytes
  // stays within it.
  options.maxReplyBytes = MAX_URL_BYTES + 1;
  m_request = m_http.get(
      url,
      [this](const platform::HttpReply& reply) {
        m_request = 0;
        if (reply.ok() && isAcceptable(reply.status, reply.body)) movie_url = reply.body;
        else platform::logInfo("video link not taken (status " + std::to_string(reply.status) + ")");
      },
      options);
}
