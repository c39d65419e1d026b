// Drawn content files of any content: loaded or refused with messages, and
// every symbol that loads builds (text children included).
#include <cstdint>
#include <string>

#include "platform/clip/clip_library.h"
#include "platform/core/log.h"
#include "platform/runtime/content_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (platform::setLogSink([](platform::LogLevel, std::string_view) {}), true);
  (void)quiet;
  platform::ClipLibrary lib;
  platform::registerContentKinds(lib);
  lib.loadText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json");
  for (const auto& symbol : lib.symbols()) {
    auto clip = lib.instantiate(symbol);
    for (int f = 1; f <= clip->totalFrames() && f <= 64; ++f) clip->gotoAndStop(f);
  }
  return 0;
}
