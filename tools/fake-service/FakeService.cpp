/*
 * Answers the game's web requests from an httplib server on loopback and records what was asked.
 * The constructor registers each entry of routes() with the server, and every registered path goes
 * through answer(), which logs the target, looks up a failure set for the path and then runs the
 * route's handler or sends a broken reply. Requests are served on other threads than the caller's,
 * so the log, the failures and the shared texts are guarded by m_mutex. start() must succeed
 * before host() names a usable port.
 */
#include "FakeService.h"

#include <httplib.h>

#include <chrono>

#include "FakePages.h"

namespace fake_service {
namespace {

constexpr const char* kHtml = "text/html; charset=utf-8";
constexpr const char* kText = "text/plain; charset=utf-8";

Query queryOf(const httplib::Request& req) {
  Query q;
  // A key given twice keeps its first value, since emplace leaves an existing entry alone: w=1&w=2
  // gives w=1.
  for (const auto& [k, v] : req.params) q.emplace(k, v);
  return q;
}

void html(httplib::Response& res, const std::string& body) { res.set_content(body, kHtml); }
void text(httplib::Response& res, const std::string& body) { res.set_content(body, kText); }

}  // namespace

Failure failureNamed(const std::string& name) {
  if (name == "404") return Failure::NotFound;
  if (name == "500") return Failure::ServerError;
  if (name == "title404") return Failure::NotFoundTitle;
  if (name == "notitle") return Failure::EmptyTitle;
  if (name == "slow") return Failure::Slow;
  if (name == "cut") return Failure::Cut;
  // main.cpp treats None as a bad MODE, so a new mode needs a line above before --fail accepts it.
  return Failure::None;
}

FakeService::FakeService() : m_server(std::make_unique<httplib::Server>()) {
  // One request a connection, so a stop never waits on an idle keep-alive.
  m_server->set_keep_alive_max_count(1);
  for (auto& route : routes()) {
    // The lambda holds its own copy of route, because the vector from routes() is gone once the
    // loop ends.
    m_server->Get(route.path, [this, route](const httplib::Request& req, httplib::Response& res) {
      answer(route, req, res);
    });
  }
}

// Destroying a std::thread that is still joinable ends the program, so the join must come first.
FakeService::~FakeService() { stop(); }

// Every endpoint the game calls. The install report, the video link, the
// share page and the push registration answer as the service does, so the
// app services can be played against them.
std::vector<FakeService::Route> FakeService::routes() {
  std::vector<Route> r;
  for (const char* kind : {"fotter", "600_500", "feed", "300_180"}) {
    std::string k = kind;
    r.push_back({std::string("/ad/kanom/kanom_") + kind + ".php",
                 [k](const httplib::Request& req, httplib::Response& res) { html(res, FakePages::adPage(k, queryOf(req))); }});
  }
  r.push_back({"/app_cm/300x250_disp_ver2.php",
               [](const httplib::Request&, httplib::Response& res) { html(res, FakePages::fullScreenAd()); }});
  r.push_back({"/prof/index.php",
               [](const httplib::Request& req, httplib::Response& res) { html(res, FakePages::appsWall(queryOf(req))); }});
  r.push_back({"/api_v1/ad_ng_list.php",
               [](const httplib::Request&, httplib::Response& res) { text(res, FakePages::exceptionList()); }});
  r.push_back({"/static/ad.css", [](const httplib::Request&, httplib::Response& res) {
                 res.set_content(FakePages::styleSheet(), "text/css; charset=utf-8");
               }});
  r.push_back({"/static/banner.png", [](const httplib::Request& req, httplib::Response& res) {
                 auto q = queryOf(req);
                 // An absent key gives the fallback and text that is no number gives 0: ?w=600
                 // alone draws 600 by 200 in style 1.
                 auto n = [&](const char* key, int fallback) {
                   auto it = q.find(key);
                   return it == q.end() ? fallback : std::atoi(it->second.c_str());
                 };
                 res.set_content(FakePages::banner(n("w", 300), n("h", 200), n("s", 1)), "image/png");
               }});
  // A hop that sends the view on to another page of the service.
  r.push_back({"/r", [](const httplib::Request& req, httplib::Response& res) {
                 if (!req.has_param("to")) return res.set_redirect("/ad/kanom/kanom_fotter.php");
                 const std::string to = req.get_param_value("to");
                 // A target that does not start with '/' is replaced: to=/prof/index.php goes
                 // there, to=feed goes to "/".
                 res.set_redirect(!to.empty() && to.front() == '/' ? to : std::string("/"));
               }});
  r.push_back({"/install/kanom_install.php", [](const httplib::Request&, httplib::Response& res) { text(res, "OK"); }});
  r.push_back({"/api_v1/get_movie_urlstall.php",
               [](const httplib::Request&, httplib::Response& res) { text(res, "http://movie.example/kanomeria"); }});
  r.push_back({"/api_v1/tw_common.php", [this](const httplib::Request& req, httplib::Response& res) {
                 {
                   // Handlers can run at the same time on the server's worker threads. A request
                   // without in_msg still adds an empty text, so the list grows by one each time
                   // this handler runs.
                   std::lock_guard lock(m_mutex);
                   m_shared.push_back(req.has_param("in_msg") ? req.get_param_value("in_msg") : "");
                 }
                 html(res, "<html><head><title>シェア</title></head><body>シェアしました</body></html>");
               }});
  r.push_back({"/APN/regist.php", [](const httplib::Request&, httplib::Response& res) { text(res, "OK"); }});
  r.push_back({"/api_v1/review.php", [](const httplib::Request&, httplib::Response& res) {
                 html(res, "<html><head><title>レビュー</title></head><body>ありがとうございます</body></html>");
               }});
  return r;
}

void FakeService::answer(const Route& route, const httplib::Request& req, httplib::Response& res) {
  Failure failure = Failure::None;
  {
    // The lock covers the log and the look-up only; held through the switch, a slow reply would
    // block setFailure(), requests() and every other answer.
    std::lock_guard lock(m_mutex);
    std::string target = req.path;
    // The target is rebuilt from the parsed parameters, so it holds decoded text: to=%2Ffeed sent
    // to /r is logged as /r?to=/feed.
    if (!req.params.empty()) {
      char sep = '?';
      for (const auto& [k, v] : req.params) {
        target += sep + k + "=" + v;
        sep = '&';
      }
    }
    m_requests.push_back(target);
    // Failures are keyed by the path without its query, so one set for /r also meets /r?to=/feed.
    if (auto it = m_failures.find(req.path); it != m_failures.end()) failure = it->second;
  }
  switch (failure) {
    case Failure::None: route.handler(req, res); return;
    case Failure::NotFound:
      res.status = 404;
      html(res, FakePages::errorPage());
      return;
    case Failure::ServerError:
      res.status = 500;
      html(res, "<html><head><title>500 Internal Server Error</title></head><body></body></html>");
      return;
    case Failure::NotFoundTitle: html(res, FakePages::errorPage()); return;
    case Failure::EmptyTitle: html(res, FakePages::untitledPage()); return;
    case Failure::Slow:
      std::this_thread::sleep_for(std::chrono::milliseconds(m_slowMs.load()));
      route.handler(req, res);
      return;
    case Failure::Cut: {
      // The provider runs after answer() has returned, so the lambda shares ownership of the body.
      // With a body of 1000 bytes the reply announces 2000; the first call sends 1000, the next
      // comes with offset 1000 and returns false, which drops the connection.
      auto body = std::make_shared<std::string>(FakePages::adPage("fotter", {}));
      res.set_content_provider(body->size() * 2, kHtml,
                               [body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                 if (offset >= body->size()) return false;  // hang up early
                                 sink.write(body->data(), body->size());
                                 return true;
                               });
      return;
    }
  }
}

bool FakeService::start() {
  if (m_thread.joinable()) return true;
  // Binding comes before the thread starts, so the port is known, and a failure can be returned,
  // on the caller's thread.
  m_port = m_server->bind_to_any_port("127.0.0.1");
  if (m_port <= 0) return false;
  m_thread = std::thread([this] { m_server->listen_after_bind(); });
  // Waits for the listening thread, at most 2000 naps of 1 ms, so that a stop() right after
  // start() meets a running server.
  for (int i = 0; i < 2000 && !m_server->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return true;
}

void FakeService::stop() {
  if (!m_thread.joinable()) return;
  m_server->stop();
  m_thread.join();
}

std::string FakeService::host() const { return "127.0.0.1:" + std::to_string(m_port); }

void FakeService::setFailure(const std::string& path, Failure failure) {
  std::lock_guard lock(m_mutex);
  if (failure == Failure::None)
    m_failures.erase(path);
  else
    m_failures[path] = failure;
}

void FakeService::clearFailures() {
  std::lock_guard lock(m_mutex);
  m_failures.clear();
}

std::vector<std::string> FakeService::requests() const {
  std::lock_guard lock(m_mutex);
  return m_requests;
}

}  // namespace fake_service
