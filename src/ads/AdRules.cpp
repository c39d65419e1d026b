/*
 * Stateless checks on page titles and addresses, plus one gate to the system browser that
 * remembers the last tap it used. The random tail from withRam() is what cutRam() removes, so
 * leavesAd() can match a loaded page to its base address.
 */
#include "ads/AdRules.h"

#include "common/MyUtil.h"

bool AdRules::titleFails(const std::string& title) {
  return title.empty() || title.find("404") != std::string::npos || title.find("Not") != std::string::npos ||
         title.find("ページが") != std::string::npos;
}

std::string AdRules::withRam(const std::string& base) {
  if (base.empty()) return base;
  // Joined with "&", so base must already carry a query.
  return base + "&xram=" + std::to_string(MyUtil::xGetRandom(1, 1000));
}

std::string AdRules::cutRam(const std::string& address) {
  auto at = address.find("&xram=");
  return at == std::string::npos ? address : address.substr(0, at);
}

bool AdRules::leavesAd(const std::string& current, const std::string& next, const std::string& adUrl,
                       const std::string& adUrl_ram, int compFlg) {
  std::string base = cutRam(current);
  return base == adUrl && current != next && base != next && compFlg == 1 && current == adUrl_ram;
}

bool AdRules::openInBrowser(const platform::WebView::Navigation& nav) {
  static std::uint64_t lastTap = 0;
  if (!nav.byTap || nav.tap == 0 || nav.tap == lastTap) return false;
  // Noted before the open, so a refused address uses up the tap too.
  lastTap = nav.tap;
  return MyUtil::webOpen(nav.url);
}
