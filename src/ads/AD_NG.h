#pragma once
// The ad exception list: address fragments from the maker's service. A
// navigation to an address holding one of them stays inside its web view.
// Fetched once per run, retried until the service answers, and kept in a
// store of its own between runs.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/http_client.h"
#include "platform/store/store.h"
#include "platform/time/timer_queue.h"

class AD_NG {
 public:
  static inline const std::string STORE_NAME = "ng_ad_string";
  static inline const std::string KEY = "ngArray";
  static constexpr std::int64_t TIMEOUT_MS = 10'000;
  static constexpr std::int64_t RETRY_MS = 15'000;
  // What a reply may bring; more is left out.
  static constexpr std::size_t MAX_BODY = 64 * 1024;
  static constexpr std::size_t MAX_ENTRIES = 256;
  static constexpr std::size_t MAX_ENTRY_BYTES = 1024;

  // An empty url sends nothing (no service host).
  AD_NG(std::string url, platform::HttpClient* http, std::shared_ptr<platform::Store> store);
  ~AD_NG();
  AD_NG(const AD_NG&) = delete;
  AD_NG& operator=(const AD_NG&) = delete;

  std::vector<std::string> get_ng_list() const;
  // The entries of a list reply, in order and untrimmed; empty when the
  // reply holds nothing but blanks.
  static std::vector<std::string> parseReply(const std::string& body);
  bool fetching() const { return m_fetching; }

 private:
  void send();
  void onReply(const platform::HttpReply& reply);
  void onFailure();
  void store(const std::vector<std::string>& entries);

  std::string m_url;
  platform::HttpClient* m_http;
  std::shared_ptr<platform::Store> m_store;
  platform::HttpClient::RequestId m_request = 0;
  platform::TimerId m_timeout = 0;
  platform::TimerId m_retryTimer = 0;
  bool m_retryArmed = false;
  bool m_fetching = false;
};
