#pragma once
// Registers the device for the maker's push notifications, once per
// installation. Where the platform lists no notification style (the
// desktop) nothing is asked and nothing is sent.
#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class HttpClient;
class RemoteNotifier;
}  // namespace platform

class ZqPushIOS {
 public:
  ZqPushIOS(std::string app_id, std::string client_id, std::string domain, platform::HttpClient& http);
  ~ZqPushIOS();

  // True when it asked the system, which then shows its prompt.
  bool _regist();
  // Nothing more will come of it: it may go.
  bool done() const;

  // "production", "development" or "" from the descriptor's text.
  static std::string readApnDiv(const std::string& descriptor);

  const std::string app_id;
  const std::string client_id;
  const std::string domain;
  const std::string apn_div;
  std::int64_t regDate = 0;

 private:
  void sendToken(const std::string& token);

  platform::HttpClient& m_http;
  std::unique_ptr<platform::RemoteNotifier> m_notifier;
  bool m_subscribed = false;
  bool m_sent = false;
  std::uint64_t m_request = 0;
};
