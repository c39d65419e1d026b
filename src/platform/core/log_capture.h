#pragma once
// Keeps the lines the current thread logs while it lives, instead of
// writing them: a worker's lines are replayed on the main thread, where
// the log's sink belongs.
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace platform {

class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };

  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // The capture of this thread, if one is alive.
  static LogCapture* current();
  void add(LogLevel level, std::string_view text) { m_lines.push_back({level, std::string(text)}); }
  std::vector<Line> take() { return std::move(m_lines); }
  // Logs captured lines on the calling thread.
  static void replay(const std::vector<Line>& lines);

 private:
  std::vector<Line> m_lines;
  LogCapture* m_previous;
};

}  // namespace platform
