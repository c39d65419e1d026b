/*
 * Captures on one thread nest: each constructor remembers the capture it covers and the destructor
 * puts that one back, so they must end in reverse order.
 */
#include "platform/core/log_capture.h"

namespace platform {
namespace {
thread_local LogCapture* t_capture = nullptr;
}  // namespace

LogCapture::LogCapture() : m_previous(t_capture) { t_capture = this; }

LogCapture::~LogCapture() { t_capture = m_previous; }

LogCapture* LogCapture::current() { return t_capture; }

void LogCapture::replay(const std::vector<Line>& lines) {
  for (const Line& l : lines) log(l.level, l.text);
}

}  // namespace platform
