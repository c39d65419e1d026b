/*
 * Sends the install report and marks it in the store once the service accepts it. m_request holds
 * the id of the request under way: it blocks a second one, lets the destructor cancel the first,
 * and goes back to 0 when the reply comes.
 */
#include "services/MyDB.h"

#include "platform/core/log.h"
#include "services/CacheBuster.h"
#include "platform/net/http_client.h"
#include "platform/net/url.h"
#include "platform/store/store.h"

MyDB::~MyDB() {
  // The reply handler uses `this`, so it must not run once the object is gone.
  if (m_request) m_http.cancel(m_request);
}

void MyDB::_install(const std::string& domain, const std::string& appName, std::shared_ptr<platform::Store> so,
                    int os) {
  // No service host: nothing is sent.
  if (m_request || domain.empty()) return;
  std::string url = platform::Url::build(
      "http", domain, "/install/" + appName + "_install.php",
      {{"ram", std::to_string(cacheBuster(99999))}, {"os", std::to_string(os)}});
  platform::RequestOptions options;
  options.timeoutMs = TIMEOUT_MS;
  // The handler holds its own share of `so`, which keeps the store alive until the reply.
  m_request = m_http.get(
      url,
      [this, so](const platform::HttpReply& reply) {
        m_request = 0;
        if (!reply.ok() || reply.status < 200 || reply.status > 299) {
          platform::logInfo("install report not taken (status " + std::to_string(reply.status) + ")");
          return;
        }
        so->set("install", platform::Value(1));
        so->flush();
      },
      options);
}
