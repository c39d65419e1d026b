#pragma once
// Opens web pages in the system browser. Only http(s) addresses with a valid
// host, in printable ASCII without spaces, of at most 2,048 bytes, get as far
// as the backend.
#include <cstddef>
#include <memory>
#include <string_view>

#include "platform/web/url_opener.h"

namespace platform {

class WebBrowser {
 public:
  static constexpr std::size_t kMaxUrlBytes = 2048;
  // True when the address passed the check and the backend took it.
  static bool open(std::string_view url);
  static bool isOpenable(std::string_view url);
  // Installs `opener` (null puts the desktop one back) and returns the one it replaces.
  static std::unique_ptr<UrlOpener> setOpener(std::unique_ptr<UrlOpener> opener);
};

}  // namespace platform
