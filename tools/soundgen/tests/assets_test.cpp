// Checks the generated sounds as the game will use them: each registered asset
// exists, loads, starts after its lead-in, does not clip at its game volume,
// and has the length and seam its use needs.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "loudness.h"
#include "pcm_checks.h"
#include "platform/sound/mixer_core.h"
#include "recipe.h"
#include "render.h"

namespace {

namespace fs = std::filesystem;
using soundgen::testing::expectSeamless;
using soundgen::testing::peakOf;

struct Registered {
  const char* asset;
  bool music;
  double offsetMs;
  double volume;
  int plays;
  double maxHeardS;  // effects: how long it may sound after its offset
};

constexpr double kCrisp = 0.3;

// The game's sound table, as the sound service registers it.
const Registered kSounds[] = {
    {"ClickSound", false, 50, 0.5, 1, kCrisp},      {"ClickNGSound", false, 50, 0.6, 1, kCrisp},
    {"TrushSound", false, 0, 0.5, 1, kCrisp},       {"MoneySound", false, 0, 0.3, 1, kCrisp},
    {"PowerUpSound", false, 0, 0.3, 1, 1.0},        {"BattleSound", false, 0, 0.6, 1, 1.5},
    {"StampSound", false, 0, 1.8, 1, kCrisp},       {"SpringSound", false, 0, 0.6, 1, kCrisp},
    {"AlertSound", false, 0, 0.5, 1, kCrisp},       {"ConstructSound", false, 0, 0.6, 2, kCrisp},
    {"NoticeSound", false, 0, 2.0, 1, kCrisp},      {"CompSound", false, 0, 1.0, 1, 1.5},
    {"TelSound", false, 0, 1.0, 10000, 4.0},        {"PickupSound", false, 0, 1.0, 1, kCrisp},
    {"CutSound", false, 80, 2.0, 1, kCrisp},        {"BashSound", false, 20, 0.7, 1, kCrisp},
    {"BonusSound", false, 0, 1.0, 1, 2.0},          {"BoxOpenSound", false, 0, 1.0, 1, kCrisp},
    {"E1Sound", false, 0, 1.0, 1, 1.2},             {"E4Sound", false, 0, 1.0, 1, kCrisp},
    {"E5Sound", false, 0, 1.0, 1, 1.5},             {"E6Sound", false, 0, 1.0, 1, 2.5},
    {"E7Sound", false, 0, 1.0, 1, 2.0},             {"E8Sound", false, 0, 1.0, 1, kCrisp},
    {"E9Sound", false, 0, 1.0, 1, kCrisp},          {"E10Sound", false, 0, 1.0, 1, kCrisp},
    {"E11Sound", false, 0, 1.0, 1, kCrisp},         {"TapeSound", false, 0, 1.0, 1, kCrisp},
    {"OfficeSound", true, 95, 0.7, 30000, 0},       {"RepaySound", true, 85, 0.8, 30000, 0},
    {"StandbySound", true, 125, 0.5, 30000, 0},     {"ResultSound", true, 100, 0.4, 30000, 0},
    {"TitleSound", true, 100, 0.5, 30000, 0},       {"ZousetsuSound", true, 110, 0.7, 30000, 0},
    {"ListSound", true, 220, 0.8, 30000, 0},        {"ZukanSound", true, 98, 1.2, 30000, 0},
    {"MascomSound", true, 110, 0.5, 30000, 0},      {"WairoSound", true, 50, 0.6, 30000, 0},
    {"GumbleSound", true, 172, 0.5, 30000, 0},      {"SearchSound", true, 103, 0.7, 30000, 0},
    {"LoseSound", true, 112, 0.7, 30000, 0},        {"WinSound", true, 174, 0.5, 30000, 0},
    {"E2Sound", true, 140, 0.7, 30000, 0},          {"E3Sound", true, 100, 0.7, 30000, 0},
};

struct Pcm {
  int rate = 0;
  int channels = 0;
  SDL_AudioFormat format = 0;
  std::vector<float> samples;
};

// Loaded the way the runtime's audio layer would see a WAV, through SDL.
bool loadWav(const fs::path& path, Pcm& out) {
  SDL_AudioSpec spec;
  Uint8* buf = nullptr;
  Uint32 len = 0;
  if (!SDL_LoadWAV(path.string().c_str(), &spec, &buf, &len)) return false;
  out.rate = spec.freq;
  out.channels = spec.channels;
  out.format = spec.format;
  out.samples.resize(len / 2);
  for (size_t i = 0; i < out.samples.size(); ++i) {
    int16_t v;
    std::memcpy(&v, buf + 2 * i, 2);
    out.samples[i] = v / 32768.f;
  }
  SDL_FreeWAV(buf);
  return true;
}

// The left channel of the mixer's output for `plays` passes from the game's
// start offset, each repeat going back to it, as the sound service plays it;
// with the lead-in put back in front so the seam lies where it does in the file.
std::vector<float> asTheGamePlaysIt(const std::vector<float>& mono, double offsetMs, int plays) {
  auto data = std::make_shared<platform::SoundData>();
  for (float v : mono) data->samples.insert(data->samples.end(), {v, v});
  platform::MixerCore mixer;
  mixer.play(data, {.startMs = offsetMs, .loopStartMs = offsetMs, .plays = plays});
  const int64_t pass = data->frames() - platform::SoundData::msToFrames(offsetMs);
  std::vector<float> out(static_cast<size_t>(pass * plays * 2));
  mixer.render(out.data(), pass * plays);
  std::vector<float> heard(mono.size() - static_cast<size_t>(pass), 0.f);
  for (size_t i = 0; i < out.size(); i += 2) heard.push_back(out[i]);
  return heard;
}

// Loudness as the player hears it: at the game's volume.
double heardLoudness(const Pcm& pcm, const Registered& r) {
  const size_t leadIn = soundgen::leadInSamples(r.offsetMs);
  std::vector<float> body(pcm.samples.begin() + static_cast<std::ptrdiff_t>(leadIn), pcm.samples.end());
  return r.music || r.plays > 2 ? soundgen::loopLoudness(body, r.volume) : soundgen::momentaryLoudness(body, r.volume);
}

void PrintTo(const Registered& r, std::ostream* os) { *os << r.asset; }

class RegisteredSound : public ::testing::TestWithParam<Registered> {};

TEST_P(RegisteredSound, RecipeCarriesTheRegistration) {
  const Registered& r = GetParam();
  const auto recipe = soundgen::loadRecipe(fs::path(RECIPE_DIR) / (std::string(r.asset) + ".json"));
  EXPECT_EQ(recipe.music, r.music);
  EXPECT_DOUBLE_EQ(recipe.offsetMs, r.offsetMs);
  EXPECT_DOUBLE_EQ(recipe.volume, r.volume);
  EXPECT_EQ(recipe.plays, r.plays);
  EXPECT_EQ(recipe.loop, r.music || r.plays > 2) << "sounds repeated back to back are authored as loops";
}

TEST_P(RegisteredSound, GeneratedWavFitsItsUse) {
  const Registered& r = GetParam();
  Pcm pcm;
  ASSERT_TRUE(loadWav(fs::path(SOUND_DIR) / (std::string(r.asset) + ".wav"), pcm)) << SDL_GetError();
  EXPECT_EQ(pcm.rate, soundgen::kRate);
  EXPECT_EQ(pcm.channels, 1);
  EXPECT_EQ(pcm.format, AUDIO_S16LSB);

  const size_t leadIn = soundgen::leadInSamples(r.offsetMs);
  ASSERT_GT(pcm.samples.size(), leadIn);
  EXPECT_EQ(static_cast<int64_t>(leadIn), platform::SoundData::msToFrames(r.offsetMs))
      << "the game starts on another frame than the sound";
  EXPECT_EQ(peakOf(pcm.samples, 0, leadIn), 0.f)
      << "sound inside the lead-in the game skips";

  const float peak = peakOf(pcm.samples, leadIn);
  EXPECT_LE(peak * r.volume, 1.0) << "clips at its game volume";
  EXPECT_GE(peak, 0.1f) << "too quiet for the file's resolution";

  const double heard = static_cast<double>(pcm.samples.size() - leadIn) / pcm.rate;
  if (r.music) {
    EXPECT_GE(heard, 20.0);
    EXPECT_LE(heard, 40.0);
  } else {
    EXPECT_LE(heard, r.maxHeardS);
  }
  if (r.music || r.plays > 2) {
    expectSeamless(asTheGamePlaysIt(pcm.samples, r.offsetMs, 2), leadIn);
  } else {
    EXPECT_LT(std::abs(pcm.samples.back()), 0.01f) << "cut off instead of ending on silence";
  }
}

TEST_P(RegisteredSound, HeardAtItsRecipesLoudness) {
  const Registered& r = GetParam();
  const auto recipe = soundgen::loadRecipe(fs::path(RECIPE_DIR) / (std::string(r.asset) + ".json"));
  ASSERT_TRUE(recipe.loudness) << "every recipe names the level it is heard at";
  Pcm pcm;
  ASSERT_TRUE(loadWav(fs::path(SOUND_DIR) / (std::string(r.asset) + ".wav"), pcm)) << SDL_GetError();
  EXPECT_NEAR(heardLoudness(pcm, r), *recipe.loudness, 0.5);
}

INSTANTIATE_TEST_SUITE_P(All, RegisteredSound, ::testing::ValuesIn(kSounds),
                         [](const auto& info) { return std::string(info.param.asset); });

TEST(SoundRecipes, OneRecipePerRegisteredAssetAndNoOther) {
  std::set<std::string> expected, found;
  for (const auto& r : kSounds) expected.insert(r.asset);
  for (const auto& e : fs::directory_iterator(RECIPE_DIR))
    if (e.path().extension() == ".json") found.insert(e.path().stem().string());
  EXPECT_EQ(found, expected);
  EXPECT_EQ(expected.size(), 44u);
}

}  // namespace

// The balance the player hears, measured on the files at their game volumes.
TEST(SoundBalance, RelatedSoundsSitAtTheirLevels) {
  auto level = [](const char* asset) {
    for (const auto& r : kSounds)
      if (std::string(r.asset) == asset) {
        Pcm pcm;
        EXPECT_TRUE(loadWav(fs::path(SOUND_DIR) / (std::string(asset) + ".wav"), pcm)) << asset;
        return heardLoudness(pcm, r);
      }
    ADD_FAILURE() << asset << " is not registered";
    return 0.0;
  };
  struct Pair {
    const char* quieter;
    const char* louder;
    double leastDb, mostDb;  // how much louder the second one is
  };
  for (const Pair& p : {Pair{"ClickSound", "ClickNGSound", -1, 1},     // a refused tap no louder than an accepted one
                        Pair{"MoneySound", "NoticeSound", 2, 6},       // money heard beside the notice
                        Pair{"ClickSound", "MoneySound", 2, 6},        // taps under the feedback they cause
                        Pair{"OfficeSound", "MoneySound", 0, 6}}) {    // the day's music under its effects
    const double diff = level(p.louder) - level(p.quieter);
    EXPECT_GE(diff, p.leastDb) << p.louder << " against " << p.quieter;
    EXPECT_LE(diff, p.mostDb) << p.louder << " against " << p.quieter;
  }
}
