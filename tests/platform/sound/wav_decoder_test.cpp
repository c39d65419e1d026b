/*
 * Feeds WAV bytes built in memory to the decoder and checks the frames, the stored form and the
 * log. The table covers sample conversion, the single tests cover chunk walking, resampling and
 * which sources stay 16-bit, and the last fixture gives damaged or unsupported input, which must
 * yield null and one log line. Expected values are raw values over full scale.
 */
#include "platform/sound/wav_decoder.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "sound_test_support.h"

using platform::WavDecoder;
using namespace soundtest;

namespace {

Bytes floats(std::initializer_list<float> values) {
  Bytes b;
  for (float f : values) {
    uint32_t v;
    std::memcpy(&v, &f, 4);
    put32(b, v);
  }
  return b;
}

struct FormatCase {
  const char* label;
  WavSpec spec;
  Bytes samples;                 // two frames
  std::vector<float> leftRight;  // expected frame 0 L, R, frame 1 L, R
};

class WavFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(WavFormats, DecodesToFloatStereo) {
  const auto& c = GetParam();
  auto sound = WavDecoder::decode(wav(c.spec, c.samples), c.label);
  ASSERT_TRUE(sound);
  ASSERT_EQ(sound->frames(), 2);
  // Walks frame by frame, left then right: i = 2 is frame 1, channel 0. Mono cases list each value
  // twice because one channel fills both sides.
  for (size_t i = 0; i < 4; ++i)
    EXPECT_FLOAT_EQ(sound->sample(static_cast<int64_t>(i / 2), static_cast<int>(i % 2)), c.leftRight[i])
        << c.label << " sample " << i;
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();

// Integer samples are divided by half their range. 8-bit ones are unsigned around 0x80, so 0xC0 is
// (192 - 128) / 128 = 0.5; wider ones are signed with the low byte first, so 0x00, 0x40 is 16384 /
// 32768 = 0.5.
INSTANTIATE_TEST_SUITE_P(
    Table, WavFormats,
    ::testing::Values(
        FormatCase{"pcm8 mono", {.bits = 8}, {0x80, 0xC0}, {0, 0, 0.5f, 0.5f}},
        FormatCase{
            "pcm8 stereo", {.channels = 2, .bits = 8}, {0x00, 0xFF, 0x40, 0x80}, {-1, 127 / 128.f, -0.5f, 0}},
        FormatCase{"pcm16 mono", {.bits = 16}, {0x00, 0x40, 0x00, 0x80}, {0.5f, 0.5f, -1, -1}},
        FormatCase{"pcm16 stereo",
                   {.channels = 2, .bits = 16},
                   {0x00, 0x20, 0x00, 0xE0, 0xFF, 0x7F, 0x00, 0x00},
                   {0.25f, -0.25f, 32767 / 32768.f, 0}},
        FormatCase{"pcm24 mono", {.bits = 24}, {0, 0, 0x40, 0, 0, 0xC0}, {0.5f, 0.5f, -0.5f, -0.5f}},
        FormatCase{"pcm24 stereo",
                   {.channels = 2, .bits = 24},
                   {0xFF, 0xFF, 0x7F, 0, 0, 0x80, 1, 0, 0, 0xFF, 0xFF, 0xFF},
                   {8388607 / 8388608.f, -1, 1 / 8388608.f, -1 / 8388608.f}},
        FormatCase{"pcm32 mono", {.bits = 32}, {0, 0, 0, 0x40, 0, 0, 0, 0x80}, {0.5f, 0.5f, -1, -1}},
        FormatCase{"float stereo",
                   {.tag = 3, .channels = 2, .bits = 32},
                   floats({0.25f, -0.75f, 1, -1}),
                   {0.25f, -0.75f, 1, -1}},
        // Non-finite samples would poison the whole mix; out-of-range ones are held to full scale.
        FormatCase{"float sanitised",
                   {.tag = 3, .channels = 2, .bits = 32},
                   floats({kNaN, std::numeric_limits<float>::infinity(), 2.0f, -3.0f}),
                   {0, 0, 1, -1}}),
    [](const auto& info) {
      // Test names may hold just letters, digits and underscores, so "pcm8 mono" becomes
      // pcm8_mono; labels must stay distinct after this.
      std::string n = info.param.label;
      for (auto& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

TEST(WavDecoder, ExtensibleFormatUsesItsSubFormat) {
  Bytes fmt;
  putTag(fmt, "fmt ");
  // 40 bytes: 16 for the plain fields, 2 for the extension size and 22 for the extension, which is
  // 2 of valid bits, 4 of mask and 16 of sub-format.
  put32(fmt, 40);
  put16(fmt, 0xFFFE);
  put16(fmt, 1);
  put32(fmt, 44100);
  put32(fmt, 88200);
  put16(fmt, 2);
  put16(fmt, 16);
  put16(fmt, 22);  // extension size
  put16(fmt, 16);  // valid bits
  put32(fmt, 4);   // channel mask
  put16(fmt, 1);   // sub-format: PCM
  fmt.insert(fmt.end(), 14, 0);
  auto sound = WavDecoder::decode(riff({fmt, dataChunk({0x00, 0x40}, 2)}), "ext");
  ASSERT_TRUE(sound);
  EXPECT_FLOAT_EQ(sound->sample(0, 0), 0.5f);
}

TEST(WavDecoder, OtherRatesAreResampledKeepingDuration) {
  for (uint32_t rate : {8000u, 22050u, 48000u, 96000u}) {
    Bytes samples;
    // At 8,000 Hz this is 800 frames, and 800 * 44100 / 8000 = 4410, the length expected at every
    // rate. Just the length is checked, so the sample values don't matter here.
    const int frames = static_cast<int>(rate / 10);  // 100 ms
    for (int i = 0; i < frames; ++i) put16(samples, static_cast<uint16_t>(i * 8));
    auto sound = WavDecoder::decode(wav({.rate = rate}, samples), "rate");
    ASSERT_TRUE(sound) << rate;
    EXPECT_EQ(sound->frames(), 4410) << rate;
    EXPECT_NEAR(sound->durationMs(), 100.0, 0.05) << rate;
  }
  // 22,050 Hz doubles: source frames land on even frames, odd ones between them.
  Bytes samples;
  for (int i = 0; i < 4; ++i) put16(samples, static_cast<uint16_t>(i * 1024));
  auto sound = WavDecoder::decode(wav({.rate = 22050}, samples), "half");
  ASSERT_TRUE(sound);
  ASSERT_EQ(sound->frames(), 8);
  EXPECT_FLOAT_EQ(sound->samples[4 * 2], 2048 / 32768.f);
  // Output frame 3 lies at source position 1.5, so it is the mean of 1024 and 2048. The index is
  // doubled because left and right alternate.
  EXPECT_FLOAT_EQ(sound->samples[3 * 2], 1536 / 32768.f);
  EXPECT_FLOAT_EQ(sound->samples[7 * 2], 3072 / 32768.f);  // the last frame holds, never reads past the end
}

TEST(WavDecoder, SkipsPaddedChunksInAnyOrder) {
  Bytes list;
  putTag(list, "LIST");
  // The size leaves out the pad byte. Stepping by 3 alone would look for the next chunk one byte
  // early and miss fmt.
  put32(list, 3);
  list.insert(list.end(), {'a', 'b', 'c', 0});  // odd size plus its pad byte
  auto sound = WavDecoder::decode(riff({list, fmtChunk({}), dataChunk({0x00, 0x40, 0x00, 0x20}, 4)}), "list");
  ASSERT_TRUE(sound);
  EXPECT_EQ(sound->frames(), 2);
  EXPECT_FLOAT_EQ(sound->sample(1, 0), 0.25f);
}

// Music is 16-bit mono at the mixer's rate: kept as read, a quarter of stereo floats; other sources stay floats.
TEST(WavDecoder, SixteenBitsAtTheMixersRateAreKeptAsRead) {
  // Expected counts are elements, not bytes, for two source frames. 8-bit mono gives 2 frames * 2
  // sides = 4 floats; at 22,050 Hz the frames double first, so 4 * 2 = 8.
  struct Case {
    WavSpec spec;
    size_t pcm, floats;
  };
  for (Case c : {Case{{.bits = 16}, 2, 0}, Case{{.channels = 2, .bits = 16}, 4, 0}, Case{{.bits = 8}, 0, 4},
                 Case{{.rate = 22050, .bits = 16}, 0, 8}}) {
    Bytes samples(static_cast<size_t>(2 * c.spec.channels * c.spec.bits / 8), 0x10);
    auto sound = WavDecoder::decode(wav(c.spec, samples), "kept");
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->pcm.size(), c.pcm) << c.spec.channels << "/" << c.spec.bits << "/" << c.spec.rate;
    EXPECT_EQ(sound->samples.size(), c.floats) << c.spec.channels << "/" << c.spec.bits << "/" << c.spec.rate;
  }
}

class WavDecoderLogs : public SoundAssetsTest {};

TEST_F(WavDecoderLogs, BrokenFilesGiveNullAndALogLine) {
  Bytes pcm = {0, 0, 0, 0};
  Bytes shortFmt;
  putTag(shortFmt, "fmt ");
  put32(shortFmt, 10);
  shortFmt.insert(shortFmt.end(), 10, 1);
  Bytes notWave = wav({}, pcm);
  notWave[8] = 'X';
  Bytes cutHeader = wav({}, pcm);
  // The fmt body spans bytes 20 to 35, so this cuts inside it.
  cutHeader.resize(30);
  Bytes cutData;
  putTag(cutData, "data");
  put32(cutData, 1000);
  for (uint8_t b : {0, 0x40, 0, 0x20, 0x7F}) cutData.push_back(b);
  // A 6 kB file that would resample to gigabytes at 1 Hz, and one that is
  // honestly long but past the cap.
  Bytes tiny(6000, 0);
  // 8,912,896 frames of 16-bit mono. At 8 bytes a frame as stereo floats that is 68 MiB, so the
  // cap has to count the float size even for a source that is kept as 16-bit.
  Bytes longOne(std::size_t{17} << 20, 0);
  // The 12-bit and 4-bit cases set the block size by hand because the division in fmtChunk would
  // give 1 and 0.
  const std::vector<std::pair<const char*, Bytes>> cases = {
      {"empty", {}},
      {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!'}},
      {"not WAVE", notWave},
      {"header cut", cutHeader},
      {"no fmt", riff({dataChunk(pcm, 4)})},
      {"no data", riff({fmtChunk({})})},
      {"fmt too short", riff({shortFmt, dataChunk(pcm, 4)})},
      {"three channels", wav({.channels = 3, .bits = 16}, Bytes(6, 0))},
      {"12 bits", wav({.bits = 12, .blockAlign = 2}, pcm)},
      {"64-bit float", wav({.tag = 3, .bits = 64}, Bytes(8, 0))},
      {"compressed", wav({.tag = 2, .bits = 4, .blockAlign = 1}, pcm)},
      {"block size lies", wav({.bits = 16, .blockAlign = 3}, pcm)},
      {"rate 0", wav({.rate = 0}, pcm)},
      {"rate 1 Hz", wav({.rate = 1}, tiny)},
      {"rate 7,999 Hz", wav({.rate = 7999}, pcm)},
      {"rate 192,001 Hz", wav({.rate = 192001}, pcm)},
      {"data longer than the file", riff({fmtChunk({}), cutData})},
      {"past 64 MiB decoded", wav({}, longOne)},
  };
  for (const auto& [label, bytes] : cases) {
    logs.clear();
    EXPECT_FALSE(WavDecoder::decode(bytes, label)) << label;
    EXPECT_EQ(logs.size(), 1u) << label;
  }
}

TEST_F(WavDecoderLogs, MissingFileGivesNullAndALogLine) {
  EXPECT_FALSE(WavDecoder::decodeFile(m_root / "sounds/none.wav"));
  EXPECT_EQ(logs.size(), 1u);
  // A good file through the same call shows that the null above came from the missing file.
  auto path = writeSound("ok", wav({}, {0, 0x40}));
  EXPECT_TRUE(WavDecoder::decodeFile(path));
}

}  // namespace
