#pragma once
// 16-bit PCM mono WAV, the plainest file every loader reads.
#include <filesystem>
#include <vector>

namespace soundgen {

// Samples beyond -1..1 are clamped. Throws std::runtime_error when the file cannot be written.
void writeWav(const std::filesystem::path& path, const std::vector<float>& samples, int rate);

}  // namespace soundgen
