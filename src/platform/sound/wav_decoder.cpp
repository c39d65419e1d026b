/*
 * Turns RIFF/WAVE bytes into a SoundData for the mixer. A walk over the chunks yields a Layout,
 * its format is checked, the decoded size is bounded, and only then are samples copied out: 16-bit
 * PCM already at the mixer's rate stays integer, the rest becomes float stereo and is resampled.
 * Later steps lean on earlier checks, such as the division by blockAlign. The Layout only points
 * into the caller's bytes, which must stay alive until decode returns. Every refusal is logged and
 * gives null.
 */
#include "platform/sound/wav_decoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace platform {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;
// The rates real recordings use. A lower one would make a tiny file resample
// into a huge one.
constexpr uint32_t kMinRate = 8'000;
constexpr uint32_t kMaxRate = 192'000;
// What one decoded sound may take in memory (float stereo at the mixer's rate).
constexpr uint64_t kMaxDecodedBytes = 64ull << 20;

// Built byte by byte, low byte first, so the host's byte order and the pointer's alignment do not
// matter: 0x44 0xAC gives 0xAC44, which is 44,100.
uint16_t u16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t u32(const uint8_t* p) {
  // Each byte is widened before its shift: as a plain int, a top byte of 0x80 or more would run
  // into the sign bit.
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

struct Format {
  uint16_t tag = 0;
  uint16_t channels = 0;
  uint32_t rate = 0;
  uint16_t blockAlign = 0;
  uint16_t bits = 0;
};

// The span views the caller's bytes and owns nothing. hasData tells an empty data chunk, which is
// accepted, from a missing one.
struct Layout {
  std::optional<Format> format;
  std::span<const uint8_t> data;
  bool hasData = false;
};

void fail(std::string_view label, std::string_view why) {
  logWarn("sound: cannot decode " + std::string(label) + ": " + std::string(why));
}

// Walks the chunks. Sound data that claims more than the file holds is
// refused: a size that lies about the data cannot be trusted for the rest.
std::optional<Layout> readChunks(std::span<const uint8_t> bytes, std::string_view label) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    fail(label, "not a RIFF/WAVE file");
    return std::nullopt;
  }
  Layout layout;
  size_t pos = 12;
  while (pos + 8 <= bytes.size()) {
    const uint8_t* head = bytes.data() + pos;
    // Held in 64 bits so that adding the pad byte to 0xFFFFFFFF further down does not wrap to
    // zero.
    uint64_t size = u32(head + 4);
    size_t body = pos + 8;
    // What the file really holds of this chunk. Only sound data must be complete; a chunk that is
    // skipped may claim more.
    size_t avail = static_cast<size_t>(std::min<uint64_t>(size, bytes.size() - body));
    const uint8_t* p = bytes.data() + body;
    if (std::memcmp(head, "fmt ", 4) == 0) {
      if (avail < 16) {
        fail(label, "format chunk too short");
        return std::nullopt;
      }
      Format f{u16(p), u16(p + 2), u32(p + 4), u16(p + 12), u16(p + 14)};
      if (f.tag == kFormatExtensible) {
        if (avail < 26) {
          fail(label, "extensible format chunk too short");
          return std::nullopt;
        }
        f.tag = u16(p + 24);  // first two bytes of the sub-format GUID
      }
      // A later format chunk replaces an earlier one, while for sound data the first chunk wins.
      layout.format = f;
    } else if (std::memcmp(head, "data", 4) == 0 && !layout.hasData) {
      if (avail < size) {
        fail(label, "declares " + std::to_string(size) + " bytes of sound, the file holds " + std::to_string(avail));
        return std::nullopt;
      }
      layout.data = bytes.subspan(body, avail);
      layout.hasData = true;
    }
    // Chunks start on even offsets and the pad byte is not counted in the size, so a size of 5
    // skips 6 bytes. The clamp keeps pos within the file when the pad byte or the rest of a chunk
    // is absent, and the 8 header bytes guarantee progress even for a size of 0.
    pos = body + static_cast<size_t>(std::min<uint64_t>(size + (size & 1), bytes.size() - body));
  }
  if (!layout.format) {
    fail(label, "no format chunk");
    return std::nullopt;
  }
  if (!layout.hasData) {
    fail(label, "no data chunk");
    return std::nullopt;
  }
  return layout;
}

bool supported(const Format& f, std::string_view label) {
  bool pcm = f.tag == kFormatPcm && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
  bool flt = f.tag == kFormatFloat && f.bits == 32;
  if (!pcm && !flt) {
    fail(label, "unsupported encoding " + std::to_string(f.tag) + "/" + std::to_string(f.bits) + " bits");
    return false;
  }
  if (f.channels != 1 && f.channels != 2) {
    fail(label, std::to_string(f.channels) + " channels (mono or stereo only)");
    return false;
  }
  if (f.rate < kMinRate || f.rate > kMaxRate) {
    fail(label, "sample rate " + std::to_string(f.rate) + " Hz (" + std::to_string(kMinRate) + " to " +
                    std::to_string(kMaxRate) + " only)");
    return false;
  }
  // Stereo at 24 bits must give 2 * 24 / 8 = 6. This keeps both channel reads inside one frame and
  // rules out a zero divisor in decode.
  if (f.blockAlign != f.channels * f.bits / 8) {
    fail(label, "block size " + std::to_string(f.blockAlign) + " does not match the format");
    return false;
  }
  return true;
}

// Scales one sample to the range -1 to 1. Dividing by the size of the negative half makes the
// lowest integer exactly -1. The format must have passed supported, because the default case takes
// any other depth for 32 bits.
float sampleAt(const uint8_t* p, const Format& f) {
  switch (f.bits) {
    case 8:
      // 8-bit WAVE samples are unsigned with silence at 128: 0 gives -1, 128 gives 0 and 255 gives
      // about 0.992.
      return (static_cast<int>(p[0]) - 128) / 128.0f;
    case 16:
      return static_cast<int16_t>(u16(p)) / 32768.0f;
    case 24: {
      uint32_t raw = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                     (static_cast<uint32_t>(p[2]) << 16);
      // For example 0xFFFFFF becomes 0xFFFFFF00, which is -256, and shifting back gives -1.
      int32_t v = static_cast<int32_t>(raw << 8) >> 8;  // sign-extend the top byte
      return static_cast<float>(v / 8388608.0);
    }
    default:
      if (f.tag == kFormatFloat) {
        float v;
        std::memcpy(&v, p, 4);
        // A NaN or infinity would poison every sound mixed beside it.
        return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
      }
      return static_cast<float>(static_cast<int32_t>(u32(p)) / 2147483648.0);
  }
}

// Frames once resampled to the mixer's rate: the duration is kept.
uint64_t decodedFrames(uint64_t inFrames, uint32_t rate) {
  if (rate == static_cast<uint32_t>(SoundData::kRate) || inFrames == 0) return inFrames;
  // Adding rate / 2 rounds to the nearest frame. A single frame at more than twice the mixer's
  // rate would round to 0, so at least one is kept.
  return std::max<uint64_t>(1, (inFrames * SoundData::kRate + rate / 2) / rate);
}

// Linear interpolation between neighbouring frames. Its length comes from decodedFrames, the same
// count decode checked against the limit. The early return for no frames also keeps inFrames - 1
// from wrapping.
std::vector<float> resample(std::vector<float> in, uint32_t rate) {
  const uint64_t inFrames = in.size() / 2;
  if (rate == static_cast<uint32_t>(SoundData::kRate) || inFrames == 0) return in;
  const uint64_t outFrames = decodedFrames(inFrames, rate);
  std::vector<float> out(outFrames * 2);
  // Input frames per output frame. At half the mixer's rate it is 0.5, so output frame 3 lies at
  // 1.5, midway between input frames 1 and 2.
  const double step = static_cast<double>(rate) / SoundData::kRate;
  for (uint64_t i = 0; i < outFrames; ++i) {
    double at = static_cast<double>(i) * step;
    uint64_t j = std::min<uint64_t>(static_cast<uint64_t>(at), inFrames - 1);
    // Past the last input frame both indices meet, so the difference is zero and the last frame is
    // held, whatever t is.
    uint64_t k = std::min<uint64_t>(j + 1, inFrames - 1);
    float t = static_cast<float>(at - static_cast<double>(j));
    for (int c = 0; c < 2; ++c) out[i * 2 + c] = in[j * 2 + c] + (in[k * 2 + c] - in[j * 2 + c]) * t;
  }
  return out;
}

}  // namespace

std::optional<std::vector<uint8_t>> WavDecoder::readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) {
    logWarn("sound: cannot open " + path.string());
    return std::nullopt;
  }
  // One read of the known size: a byte-wise copy of a song costs more than decoding it.
  std::streamoff size = in.tellg();
  // tellg gives -1 on failure; the buffer then stays empty and the test below returns before
  // reading.
  std::vector<uint8_t> bytes(size > 0 ? static_cast<size_t>(size) : 0);
  in.seekg(0);
  if (size < 0 || !in.read(reinterpret_cast<char*>(bytes.data()), size)) {
    logWarn("sound: cannot read " + path.string());
    return std::nullopt;
  }
  return bytes;
}

std::shared_ptr<const SoundData> WavDecoder::decodeFile(const std::filesystem::path& path) {
  auto bytes = readFile(path);
  return bytes ? decode(*bytes, path.string()) : nullptr;
}

std::shared_ptr<const SoundData> WavDecoder::decode(std::span<const uint8_t> bytes, std::string_view label) {
  auto layout = readChunks(bytes, label);
  if (!layout || !supported(*layout->format, label)) return nullptr;
  const Format& f = *layout->format;
  // An incomplete frame at the end is dropped: 10 bytes of 16-bit stereo make 2 frames.
  const size_t frames = layout->data.size() / f.blockAlign;
  // Checked before any sample buffer is allocated. At 8 bytes per frame the limit allows 8,388,608
  // frames, and the integer path below is held to the same count.
  const uint64_t decodedBytes = decodedFrames(frames, f.rate) * 2 * sizeof(float);
  if (decodedBytes > kMaxDecodedBytes) {
    fail(label, "decodes to " + std::to_string(decodedBytes >> 20) + " MiB (at most " +
                    std::to_string(kMaxDecodedBytes >> 20) + ")");
    return nullptr;
  }
  const size_t width = f.bits / 8;
  auto sound = std::make_shared<SoundData>();
  if (f.tag == kFormatPcm && f.bits == 16 && f.rate == static_cast<uint32_t>(SoundData::kRate)) {
    // Already the mixer's rate and depth: kept as read, converted while mixing.
    sound->pcmChannels = f.channels == 2 ? 2 : 1;
    sound->pcm.resize(frames * static_cast<size_t>(sound->pcmChannels));
    for (size_t i = 0; i < frames; ++i) {
      const uint8_t* frame = layout->data.data() + i * f.blockAlign;
      for (int c = 0; c < sound->pcmChannels; ++c)
        sound->pcm[i * sound->pcmChannels + c] = static_cast<int16_t>(u16(frame + c * width));
    }
    return sound;
  }
  std::vector<float> stereo(frames * 2);
  for (size_t i = 0; i < frames; ++i) {
    const uint8_t* frame = layout->data.data() + i * f.blockAlign;
    float left = sampleAt(frame, f);
    stereo[i * 2] = left;
    // Mono goes to both sides, so resample can count on two channels.
    stereo[i * 2 + 1] = f.channels == 2 ? sampleAt(frame + width, f) : left;
  }
  sound->samples = resample(std::move(stereo), f.rate);
  return sound;
}

}  // namespace platform
