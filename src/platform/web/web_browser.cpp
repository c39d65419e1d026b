/*
 * Checks an address by length and then by Url::parse before the current opener sees it. That
 * opener is one shared object, made on first use, and open() looks it up at each call, so a change
 * through setOpener() takes effect at once.
 */
#include "platform/web/web_browser.h"

#include "platform/core/log.h"
#include "platform/net/url.h"
#include "platform/web/sdl_url_opener.h"

namespace platform {
namespace {

std::unique_ptr<UrlOpener>& currentOpener() {
  static std::unique_ptr<UrlOpener> opener = std::make_unique<SdlUrlOpener>();
  return opener;
}

}  // namespace

bool WebBrowser::isOpenable(std::string_view url) {
  return url.size() <= kMaxUrlBytes && Url::parse(url).has_value();
}

bool WebBrowser::open(std::string_view url) {
  if (!isOpenable(url)) {
    logWarn("browser: refused an address that is not a plain http(s) page");
    return false;
  }
  return currentOpener()->launch(std::string(url));
}

std::unique_ptr<UrlOpener> WebBrowser::setOpener(std::unique_ptr<UrlOpener> opener) {
  if (!opener) opener = std::make_unique<SdlUrlOpener>();
  // After the swap `opener` holds the former one, which passes to the caller.
  currentOpener().swap(opener);
  return opener;
}

}  // namespace platform
