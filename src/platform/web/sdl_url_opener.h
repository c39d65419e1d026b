#pragma once
// Desktop: the system's default browser through SDL, which starts it
// directly with an argument vector (no shell) and does not wait for it.
#include "platform/web/url_opener.h"

namespace platform {

class SdlUrlOpener final : public UrlOpener {
 public:
  bool launch(const std::string& url) override;
};

}  // namespace platform
