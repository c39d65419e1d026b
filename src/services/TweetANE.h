#pragma once
// The bridge to the maker's native share extension. Every call catches its
// own failure: where the extension is missing (iOS, the desktop) it is quiet.
#include <memory>
#include <string>

namespace platform {
class NativeExtension;
}

class TweetANE {
 public:
  static constexpr const char* EXTENSION_ID = "ane.tallowfern.tweet.TweetANE";

  TweetANE();
  ~TweetANE();
  // What the native side answered, or the failure's message.
  std::string tweet_text(const std::string& text);

 private:
  std::string call(const std::string& function, const std::string& argument);

  std::unique_ptr<platform::NativeExtension> m_context;
};
