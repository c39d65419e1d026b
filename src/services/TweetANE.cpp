/*
 * Forwards calls to the native extension and returns a missing context or a thrown exception as
 * text. The constructor opens the context and makes the init call at once, ignoring its answer.
 */
#include "services/TweetANE.h"

#include <exception>

#include "platform/share/native_extension.h"

TweetANE::TweetANE() : m_context(platform::NativeExtension::open(EXTENSION_ID)) { call("adid_func", "adid_init"); }

TweetANE::~TweetANE() = default;

std::string TweetANE::tweet_text(const std::string& text) { return call("tweet", text); }

std::string TweetANE::call(const std::string& function, const std::string& argument) {
  if (!m_context) return "no native extension " + std::string(EXTENSION_ID);
  try {
    return m_context->call(function, argument);
  } catch (const std::exception& e) {
    return e.what();
  }
}
