#pragma once
// Diagnostic lines for developers. The player never sees them.
#include <functional>
#include <string>
#include <string_view>

namespace platform {

enum class LogLevel { Debug, Info, Warn, Error };

void log(LogLevel level, std::string_view message);
inline void logDebug(std::string_view m) { log(LogLevel::Debug, m); }
inline void logInfo(std::string_view m) { log(LogLevel::Info, m); }
inline void logWarn(std::string_view m) { log(LogLevel::Warn, m); }
inline void logError(std::string_view m) { log(LogLevel::Error, m); }

// Tests capture lines here; pass an empty function to restore stderr.
using LogSink = std::function<void(LogLevel, std::string_view)>;
void setLogSink(LogSink sink);
// Lines below this level are dropped (default Info).
void setLogLevel(LogLevel level);

}  // namespace platform
