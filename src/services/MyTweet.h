#pragma once
// Shares a text with the app's landing address and the video link, by the
// road the device offers: the system share sheet, the maker's native
// extension (phones that are not iOS), or the maker's share page opened in
// the system browser (the desktop). Every failure is silent.
#include <memory>
#include <string>

#include "platform/display/event.h"

namespace platform {
class ShareSheet;
}
class TweetANE;

class MyTweet {
 public:
  static constexpr const char* COMPLETE = "complete";
  static constexpr const char* SERVICE = "twitter";

  MyTweet(std::string domain, std::string appName, const std::string& appPrefix);
  ~MyTweet();

  void _send_for_movie(const std::string& str, const std::string& movie_url);

  // A listener hears the completion only while eventFlg is 1: removing any
  // listener turns it off for all of them.
  platform::ListenerId addEventListener(const std::string& type, platform::Listener listener);
  void removeEventListener(platform::ListenerId id);
  void dispatchEvent(platform::Event& e);
  bool hasEventListener(const std::string& type) const;
  bool willTrigger(const std::string& type) const { return hasEventListener(type); }

  // The text every road shares before the video link.
  std::string sharedText(const std::string& str) const;
  // The share page with the text and the link percent-encoded as UTF-8.
  std::string sharePageUrl(const std::string& text, const std::string& movie_url) const;

  const std::string domain;
  const std::string appName;
  const std::string appPrefix;
  int eventFlg = 0;

 private:
  class Dispatcher : public platform::EventDispatcher {
   public:
    void fire(platform::Event& e) { invokeListeners(e); }
  };
  void complete();
  void listenToSheet();

  Dispatcher m_dispatcher;
  std::unique_ptr<platform::ShareSheet> m_sheet;
  std::unique_ptr<TweetANE> m_bridge;
};
