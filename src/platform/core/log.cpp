/*
 * Sends a line to the first place that will have it: the calling thread's live capture, the
 * installed sink, or stderr. The level threshold comes after the capture check, so lines already
 * captured meet the level in force when they are replayed.
 */
#include "platform/core/log.h"

#include <cstdio>

#include "platform/core/log_capture.h"

namespace platform {
namespace {
LogSink g_sink;
LogLevel g_level = LogLevel::Info;
const char* label(LogLevel l) {
  switch (l) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warn: return "warn";
    case LogLevel::Error: return "error";
  }
  return "?";
}
}  // namespace

void log(LogLevel level, std::string_view message) {
  if (LogCapture* capture = LogCapture::current()) {
    capture->add(level, message);  // filtered when replayed
    return;
  }
  if (level < g_level) return;
  if (g_sink) {
    g_sink(level, message);
    return;
  }
  // A string_view need not end in a zero byte, so its length goes along as the precision.
  std::fprintf(stderr, "[%s] %.*s\n", label(level), static_cast<int>(message.size()), message.data());
}

void setLogSink(LogSink sink) { g_sink = std::move(sink); }
void setLogLevel(LogLevel level) { g_level = level; }

}  // namespace platform
