#pragma once
// Reads RIFF/WAVE files: integer PCM of 8, 16, 24 or 32 bits and 32-bit
// float, mono or stereo, 8,000 to 192,000 Hz, up to 64 MiB once decoded. Everything is converted once, here,
// to the mixer's float stereo at SoundData::kRate, so the audio thread only
// ever adds samples. Called on the main thread or the decode worker (it
// touches no shared state).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/sound/sound_data.h"

namespace platform {

class WavDecoder {
 public:
  // Null (with a log line) when the file is missing or not a WAV we can read.
  static std::shared_ptr<const SoundData> decodeFile(const std::filesystem::path& path);
  // The file's bytes in one read; none (with a log line) when it cannot be read.
  static std::optional<std::vector<uint8_t>> readFile(const std::filesystem::path& path);
  // `label` names the source in log lines.
  static std::shared_ptr<const SoundData> decode(std::span<const uint8_t> bytes, std::string_view label);
};

}  // namespace platform
