/*
 * Thin helpers that forward to Utility and the platform's browser, plus a string trim of its own.
 */
#include "common/MyUtil.h"

#include "common/Utility.h"
#include "platform/web/web_browser.h"

std::int64_t MyUtil::xGetRandom(std::int64_t min, std::int64_t max) {
  return Utility::xGetRandom(min, max);
}

// Strips spaces, line feeds and carriage returns at both ends; tabs and inner spaces stay. A
// string of nothing else gives an empty one.
std::string MyUtil::trim(const std::string& s) {
  static constexpr const char* kStrip = " \n\r";
  auto first = s.find_first_not_of(kStrip);
  if (first == std::string::npos) return "";
  auto last = s.find_last_not_of(kStrip);
  return s.substr(first, last - first + 1);
}

bool MyUtil::webOpen(const std::string& url) {
  return platform::WebBrowser::open(url);
}

platform::Point MyUtil::getGlobalPoint(const platform::DisplayObject& obj) {
  return Utility::localToStage(obj);
}
