// WAV files of any shape: decoded or refused, never a crash or a huge allocation.
#include <cstdint>
#include <span>

#include "platform/core/log.h"
#include "platform/sound/wav_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (platform::setLogSink([](platform::LogLevel, std::string_view) {}), true);
  (void)quiet;
  platform::WavDecoder::decode(std::span<const std::uint8_t>(data, size), "fuzz");
  return 0;
}
