#pragma once
// The video link that goes with every share, asked of the maker's service
// until a good answer arrives, then kept for the run.
#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {
class HttpClient;
}

class MyMovie {
 public:
  static constexpr std::size_t MAX_URL_BYTES = 2048;
  static constexpr long TIMEOUT_MS = 10'000;

  explicit MyMovie(platform::HttpClient& http) : m_http(http) {}
  ~MyMovie();

  // One request at a time; a reply that is not one plain web address leaves
  // the link empty, so the next ask tries again.
  void _get_movie_url(const std::string& domain, int appID);
  // The body as it came (a trailing line break included).
  static bool isAcceptable(int status, const std::string& body);

  std::string movie_url;

 private:
  platform::HttpClient& m_http;
  std::uint64_t m_request = 0;
};
