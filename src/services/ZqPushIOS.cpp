/*
 * Reads the push environment from the app descriptor, subscribes for notifications and sends the
 * token it receives to the service. The constructor makes a notifier only when an environment was
 * found; without one _regist() returns false and done() is true from the start. After a
 * subscription done() waits until the token's request has been answered, whatever the reply says.
 */
#include "services/ZqPushIOS.h"

#include "platform/net/http_client.h"
#include "platform/net/url.h"
#include "platform/share/remote_notifier.h"
#include "platform/time/clock.h"

namespace {

void eraseAll(std::string& s, const std::string& what) {
  // The search resumes at the same index because the text behind the match has moved there, so two
  // blanks in a row both go.
  for (auto at = s.find(what); at != std::string::npos; at = s.find(what, at)) s.erase(at, what.size());
}

void eraseFirst(std::string& s, const std::string& what) {
  if (auto at = s.find(what); at != std::string::npos) s.erase(at, what.size());
}

}  // namespace

std::string ZqPushIOS::readApnDiv(const std::string& descriptor) {
  std::string s = descriptor;
  // Blanks go first, so that the commented-out entries match below however they were spaced or
  // broken over lines.
  for (const char* blank : {"\r", "\n", "\t", " ", "\u3000"}) eraseAll(s, blank);
  eraseFirst(s, "<!--<string>development</string>-->");
  // Without this, a descriptor with production commented out and development live would read as
  // "production", which is tested first.
  eraseFirst(s, "<!--<string>production</string>-->");
  if (s.find("<string>production</string>") != std::string::npos) return "production";
  if (s.find("<string>development</string>") != std::string::npos) return "development";
  return "";
}

ZqPushIOS::ZqPushIOS(std::string app_id_, std::string client_id_, std::string domain_, platform::HttpClient& http)
    : app_id(std::move(app_id_)),
      client_id(std::move(client_id_)),
      domain(std::move(domain_)),
      apn_div(readApnDiv(platform::appDescriptorText())),
      m_http(http) {
  if (apn_div.empty()) return;
  m_notifier = platform::RemoteNotifier::create();
  if (m_notifier) m_notifier->onToken = [this](const std::string& token) { sendToken(token); };
}

ZqPushIOS::~ZqPushIOS() {
  if (m_request) m_http.cancel(m_request);
}

bool ZqPushIOS::_regist() {
  if (!m_notifier) return false;
  std::int64_t now = platform::currentClock().wallMs() / 1000;
  if (now - regDate < 60) return false;
  // Set before the styles are checked, so a try that fails there also uses up the minute: after
  // one at second 1000, the next can pass at 1060.
  regDate = now;
  if (m_notifier->supportedStyles().empty()) return false;
  m_notifier->subscribe();
  m_subscribed = true;
  return true;
}

bool ZqPushIOS::done() const { return !m_subscribed || (m_sent && m_request == 0); }

void ZqPushIOS::sendToken(const std::string& token) {
  if (m_sent) return;
  // Set before the request goes out, so a further token is dropped both during it and after it.
  m_sent = true;
  std::string url = platform::Url::build("http", domain, "/APN/regist.php",
                                         {{"registration_id", token},
                                          {"app_id", app_id},
                                          {"client_id", client_id},
                                          {"apn_div", apn_div}});
  m_request = m_http.get(url, [this](const platform::HttpReply&) { m_request = 0; });
}
