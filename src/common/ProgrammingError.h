#pragma once
// A state that correct data and code never reach. A debug build stops there
// with the message; a release build logs it and the caller goes on along its
// harmless path.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/core/log.h"

inline void programmingError(std::string_view message) {
  platform::logError(message);
#ifndef NDEBUG
  std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
  std::abort();
#endif
}
