#pragma once
// What every ad web view judges the same way: the page's title, the address
// of each load, and whether a navigation leaves the ad for the browser.
#include <string>

#include "platform/web/web_view.h"

class AdRules {
 public:
  // Empty, or holding "404", "Not" or "ページが" anywhere (case as written).
  static bool titleFails(const std::string& title);
  // base + "&xram=" + 1..1000, new at every load.
  static std::string withRam(const std::string& base);
  // The address without its "&xram=..." tail.
  static std::string cutRam(const std::string& address);
  // A tap inside a good ad page that leaves it: the browser takes the new
  // address and the view stays on its ad.
  static bool leavesAd(const std::string& current, const std::string& next, const std::string& adUrl,
                       const std::string& adUrl_ram, int compFlg);
  // Opens a navigation that leaves an ad in the system browser: only one the
  // player's tap started, at most one per tap, and only an address the
  // browser check passes. False when nothing opened.
  static bool openInBrowser(const platform::WebView::Navigation& nav);
};
