/*
 * Keeps each address in order and answers with the preset result.
 */
#include "platform/web/recording_url_opener.h"

namespace platform {

bool RecordingUrlOpener::launch(const std::string& url) {
  m_opened.push_back(url);
  return m_succeeds;
}

}  // namespace platform
