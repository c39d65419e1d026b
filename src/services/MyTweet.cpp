/*
 * Builds the text to share and sends it by the share sheet, the native bridge or the share page,
 * chosen afresh at each call. The sheet and the share page both report through complete(), which
 * fires a COMPLETE event if eventFlg is 1; the bridge fires none. Exceptions on the way end in the
 * log, so the caller gets no result.
 */
#include "services/MyTweet.h"

#include <exception>

#include "platform/core/log.h"
#include "platform/device/device.h"
#include "platform/net/url.h"
#include "platform/share/share_sheet.h"
#include "platform/web/web_browser.h"
#include "services/TweetANE.h"

MyTweet::MyTweet(std::string domain_, std::string appName_, const std::string& prefix)
    : domain(std::move(domain_)),
      appName(std::move(appName_)),
      appPrefix("qz-" + prefix),
      m_sheet(platform::ShareSheet::create(SERVICE)),
      m_bridge(std::make_unique<TweetANE>()) {}

// Defined here because the unique_ptr members need the complete ShareSheet and TweetANE types to
// delete them.
MyTweet::~MyTweet() = default;

std::string MyTweet::sharedText(const std::string& str) const {
  return appName + "\n" + str + "\nアプリ→" + "http://" + domain + "/" + appPrefix + "\n\n";
}

std::string MyTweet::sharePageUrl(const std::string& text, const std::string& movie_url) const {
  return platform::Url::build("http", domain, "/api_v1/tw_common.php", {{"in_msg", text + movie_url}});
}

void MyTweet::_send_for_movie(const std::string& str, const std::string& movie_url) {
  try {
    std::string text = sharedText(str);
    if (!platform::ShareSheet::isSupported()) {
      auto& device = platform::Device::current();
      bool ios = device.manufacturer().find("iOS") != std::string::npos;
      if (!ios && !device.isDesktopBuild()) {
        m_bridge->tweet_text(text + movie_url);
        return;
      }
      if (!platform::WebBrowser::open(sharePageUrl(text, movie_url))) platform::logInfo("share page not opened");
      // Does not depend on the result above: a listener hears the completion even when the page
      // was not opened.
      if (eventFlg == 1) complete();
      return;
    }
    // A new sheet for each share. The callback set on the former sheet goes with it, so it has to
    // be set again below, before launch().
    m_sheet = platform::ShareSheet::create(SERVICE);
    if (!m_sheet) return;
    if (eventFlg == 1) listenToSheet();
    m_sheet->clear();
    m_sheet->setMessage(text);
    m_sheet->setLink(movie_url);
    m_sheet->launch();
  } catch (const std::exception& e) {
    platform::logInfo(std::string("share failed: ") + e.what());
  }
}

platform::ListenerId MyTweet::addEventListener(const std::string& type, platform::Listener listener) {
  auto id = m_dispatcher.addEventListener(type, std::move(listener));
  // One flag serves all event types, so a listener of any type turns the completion on.
  eventFlg = 1;
  listenToSheet();
  return id;
}

void MyTweet::removeEventListener(platform::ListenerId id) {
  m_dispatcher.removeEventListener(id);
  eventFlg = 0;
  // The other listeners stay registered, but completions do not reach them until the next
  // addEventListener() sets the flag again.
  if (m_sheet) m_sheet->onComplete = nullptr;
}

void MyTweet::dispatchEvent(platform::Event& e) { m_dispatcher.fire(e); }

bool MyTweet::hasEventListener(const std::string& type) const { return m_dispatcher.hasEventListener(type); }

void MyTweet::listenToSheet() {
  if (m_sheet) m_sheet->onComplete = [this] {
      // Tested again when the sheet finishes, since eventFlg may have changed after the launch.
      if (eventFlg == 1) complete();
    };
}

void MyTweet::complete() {
  platform::Event e;
  e.type = COMPLETE;
  dispatchEvent(e);
}
