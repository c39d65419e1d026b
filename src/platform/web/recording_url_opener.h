#pragma once
// For tests: keeps the addresses instead of opening anything.
#include <string>
#include <vector>

#include "platform/web/url_opener.h"

namespace platform {

class RecordingUrlOpener final : public UrlOpener {
 public:
  explicit RecordingUrlOpener(bool succeeds = true) : m_succeeds(succeeds) {}
  bool launch(const std::string& url) override;
  const std::vector<std::string>& opened() const { return m_opened; }

 private:
  bool m_succeeds;
  std::vector<std::string> m_opened;
};

}  // namespace platform
