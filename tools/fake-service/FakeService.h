#pragma once
// The maker's app service on loopback, for tests and for playing by hand:
// ad pages for every slot size (HTML, a style sheet, a drawn banner, a title
// and an outside link), the full-screen ad, the own-apps wall, the ad
// exception list, the install report, the video link, the share page and the
// push registration. It listens on 127.0.0.1 only, on a port the system
// picks. Any path can be made to fail on demand.
//
// A new endpoint is one more entry in routes() (FakeService.cpp): a path and
// a function that fills the reply.
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace fake_service {

// How a path answers while a failure is set for it.
enum class Failure {
  None,
  NotFound,       // 404 with an error page
  ServerError,    // 500
  NotFoundTitle,  // 200, but the page is titled "404 Not Found"
  EmptyTitle,     // 200, a page without a title
  Slow,           // answers after the game's time-outs have passed
  Cut,            // promises more bytes than it sends, then hangs up
};
// "404", "500", "title404", "notitle", "slow", "cut"; None for anything else.
Failure failureNamed(const std::string& name);

class FakeService {
 public:
  FakeService();
  ~FakeService();
  FakeService(const FakeService&) = delete;
  FakeService& operator=(const FakeService&) = delete;

  // Listens on 127.0.0.1 and a free port; false when it cannot.
  bool start();
  void stop();
  int port() const { return m_port; }
  // "127.0.0.1:PORT", as the game takes its service host.
  std::string host() const;

  void setFailure(const std::string& path, Failure failure);
  void clearFailures();
  // The request targets that arrived (path and query), oldest first.
  std::vector<std::string> requests() const;
  // The texts the share page received, decoded, oldest first.
  std::vector<std::string> sharedTexts() const {
    std::lock_guard lock(m_mutex);
    return m_shared;
  }
  // How long a slow reply waits (ms).
  void setSlowMs(int ms) { m_slowMs = ms; }

 private:
  using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;
  struct Route {
    std::string path;
    Handler handler;
  };
  std::vector<Route> routes();
  void answer(const Route& route, const httplib::Request& req, httplib::Response& res);

  std::unique_ptr<httplib::Server> m_server;
  std::thread m_thread;
  int m_port = 0;
  std::atomic<int> m_slowMs{12'000};
  mutable std::mutex m_mutex;
  std::map<std::string, Failure> m_failures;
  std::vector<std::string> m_requests;
  std::vector<std::string> m_shared;
};

}  // namespace fake_service
