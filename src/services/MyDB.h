#pragma once
// The install report: sent at every start until the service has taken it.
#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class HttpClient;
class Store;
}  // namespace platform

class MyDB {
 public:
  static constexpr long TIMEOUT_MS = 10'000;

  explicit MyDB(platform::HttpClient& http) : m_http(http) {}
  ~MyDB();

  // `os`: 1 on iOS, 2 elsewhere. Only a 2xx reply writes `install` = 1 and
  // flushes; anything else is tried again at the next start.
  void _install(const std::string& domain, const std::string& appName, std::shared_ptr<platform::Store> so, int os);

 private:
  platform::HttpClient& m_http;
  std::uint64_t m_request = 0;
};
