/*
 * Lets sound tests make their input in memory and trace what came out. The byte writers feed the
 * chunk builders, and wav joins a format and a data chunk into a whole file; tests can also join
 * chunks by hand for broken or unusual files. The fixture swaps the process-wide asset roots and
 * log sink in SetUp and undoes this in TearDown, so a subclass overriding either must call the
 * base version.
 */
#pragma once
// WAV files built byte by byte, a temporary asset root and captured log lines.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/assets.h"
#include "platform/core/log.h"

namespace soundtest {

using Bytes = std::vector<uint8_t>;

// Writes the low 16 bits, low byte first as WAV stores numbers: 0x1234 gives 0x34, 0x12.
inline void put16(Bytes& b, uint32_t v) {
  b.push_back(v & 0xFF);
  b.push_back((v >> 8) & 0xFF);
}
inline void put32(Bytes& b, uint32_t v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}
inline void putTag(Bytes& b, const char* tag) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(tag[i]));
}

struct WavSpec {
  uint16_t tag = 1;
  uint16_t channels = 1;
  uint32_t rate = 44100;
  uint16_t bits = 16;
  int blockAlign = -1;  // -1: the right one
};

inline Bytes fmtChunk(const WavSpec& s) {
  Bytes b;
  putTag(b, "fmt ");
  put32(b, 16);
  put16(b, s.tag);
  put16(b, s.channels);
  put32(b, s.rate);
  // Bytes per frame: 2 channels of 24 bits give 6. The division drops fractions, so 12-bit mono
  // gives 1 unless the test sets blockAlign.
  uint16_t align = s.blockAlign >= 0 ? static_cast<uint16_t>(s.blockAlign) : s.channels * s.bits / 8;
  put32(b, s.rate * align);
  put16(b, align);
  put16(b, s.bits);
  return b;
}

// The declared size is passed apart from the samples so that a test can make the two disagree.
inline Bytes dataChunk(const Bytes& samples, uint32_t declared) {
  Bytes b;
  putTag(b, "data");
  put32(b, declared);
  b.insert(b.end(), samples.begin(), samples.end());
  // Chunks start at even offsets; the pad byte is not part of the declared size.
  if (samples.size() & 1) b.push_back(0);
  return b;
}

inline Bytes riff(const std::vector<Bytes>& chunks) {
  Bytes body;
  putTag(body, "WAVE");
  for (const auto& c : chunks) body.insert(body.end(), c.begin(), c.end());
  Bytes b;
  putTag(b, "RIFF");
  // Counts WAVE and the chunks, but not the 8 bytes of tag and size before them.
  put32(b, static_cast<uint32_t>(body.size()));
  b.insert(b.end(), body.begin(), body.end());
  return b;
}

inline Bytes wav(const WavSpec& s, const Bytes& samples) {
  return riff({fmtChunk(s), dataChunk(samples, static_cast<uint32_t>(samples.size()))});
}

// Mono 24-bit whose frame i holds i + 1, so every output sample names the
// source frame it came from: index = round(sample * 2^23) - 1.
inline Bytes counterWav(int frames) {
  Bytes samples;
  for (int i = 0; i < frames; ++i) {
    // Starting at 1 keeps frame 0 apart from silence, which counterIndex turns into -1. The frame
    // count must stay below 2^23, where a 24-bit value turns negative.
    uint32_t v = static_cast<uint32_t>(i + 1);
    samples.push_back(v & 0xFF);
    samples.push_back((v >> 8) & 0xFF);
    samples.push_back((v >> 16) & 0xFF);
  }
  return wav({.tag = 1, .channels = 1, .rate = 44100, .bits = 24}, samples);
}
inline int counterIndex(float sample) {
  return static_cast<int>(std::lround(sample * 8388608.0)) - 1;
}

// Mono 32-bit float holding one level throughout.
inline Bytes levelWav(int frames, float level) {
  Bytes samples;
  for (int i = 0; i < frames; ++i) {
    uint32_t v;
    std::memcpy(&v, &level, 4);
    put32(samples, v);
  }
  return wav({.tag = 3, .channels = 1, .rate = 44100, .bits = 32}, samples);
}

// A private asset root with a sounds/ folder, and every log line captured.
class SoundAssetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static int serial = 0;
    m_root = std::filesystem::temp_directory_path() /
             ("kano_sound_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
    std::filesystem::remove_all(m_root);
    std::filesystem::create_directories(m_root / "sounds");
    m_savedRoots = platform::AssetPaths::roots();
    platform::AssetPaths::setRoots({m_root});
    // The sink holds this fixture's address, so TearDown must remove it before the object goes.
    // The text is copied because the view need not outlive the call.
    platform::setLogSink([this](platform::LogLevel, std::string_view m) { logs.emplace_back(m); });
  }
  void TearDown() override {
    platform::setLogSink({});
    platform::AssetPaths::setRoots(m_savedRoots);
    std::filesystem::remove_all(m_root);
  }
  std::filesystem::path writeSound(const std::string& name, const Bytes& bytes) {
    auto path = m_root / "sounds" / (name + ".wav");
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return path;
  }

  std::vector<std::string> logs;
  std::filesystem::path m_root;

 private:
  std::vector<std::filesystem::path> m_savedRoots;
};

}  // namespace soundtest
