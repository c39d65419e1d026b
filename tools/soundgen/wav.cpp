/*
 * Writes samples as a WAV file: a 44-byte header, then one 16-bit value per sample. put16 and
 * put32 emit the low byte first, as WAV requires, whatever the machine's own byte order.
 */
#include "wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace soundgen {
namespace {

void put16(std::ofstream& out, uint16_t v) {
  const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
  out.write(b, 2);
}

void put32(std::ofstream& out, uint32_t v) {
  put16(out, static_cast<uint16_t>(v & 0xffff));
  put16(out, static_cast<uint16_t>(v >> 16));
}

}  // namespace

void writeWav(const std::filesystem::path& path, const std::vector<float>& samples, int rate) {
  // Written beside and renamed into place, so an interrupted build never leaves half a file.
  auto tmp = path;
  tmp += ".part";
  {
    std::ofstream out(tmp, std::ios::binary);
    if (!out) throw std::runtime_error("cannot write " + tmp.string());
    const auto data = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes, so it is 36 header bytes plus the data.
    put32(out, 36 + data);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, static_cast<uint32_t>(rate));
    put32(out, static_cast<uint32_t>(rate) * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, data);
    for (float s : samples) {
      float c = std::clamp(s, -1.f, 1.f);
      // Scaling by 32767 keeps both ends in range: 1 becomes 32767 and -1 becomes -32767.
      put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767.f))));
    }
    if (!out) throw std::runtime_error("cannot write " + tmp.string());
  }
  std::filesystem::rename(tmp, path);
}

}  // namespace soundgen
