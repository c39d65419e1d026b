// A whole played business day headless, drawn every frame as the window
// would: the end-to-end whole-day script with its options, without its screenshots.
// Reports the frame cost (tick and draw) at p50, p90, p99 and its maximum,
// how many frames were drawn and presented, how many of two idle seconds on
// the result board were, and the peak memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GameCommands.h"
#include "PresetSave.h"
#include "app/Main.h"
#include "game/GameScenes.h"
#include "platform/clip/clip_library.h"
#include "platform/runtime/content_loader.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/script_driver.h"

namespace {
constexpr const char* kLeaveResult = "tap result_pop.close_btn";
constexpr const char* kScript = "/tests/e2e/whole_day.txt";

// The script's own first line, "# options: --seed N --set KEY=VALUE ...", as the playtest tool reads it.
struct ScriptOptions {
  std::uint32_t seed = 1;
  std::vector<std::string> presets;
};

ScriptOptions scriptOptions() {
  std::ifstream in(std::string(KANO_SOURCE_DIR) + kScript);
  std::string first;
  std::getline(in, first);
  ScriptOptions o;
  std::istringstream words(first.rfind("# options:", 0) == 0 ? first.substr(10) : std::string());
  for (std::string w, value; words >> w;) {
    if (!(words >> value)) break;
    if (w == "--seed") o.seed = static_cast<std::uint32_t>(std::stoul(value));
    if (w == "--set") o.presets.push_back(value);
  }
  return o;
}

// The script without its screenshots, cut where the player leaves the result board.
std::pair<std::string, std::string> scriptWithoutScreenshots() {
  std::ifstream in(std::string(KANO_SOURCE_DIR) + kScript);
  std::ostringstream before, after;
  std::ostringstream* out = &before;
  for (std::string line; std::getline(in, line);) {
    if (line == kLeaveResult) out = &after;
    if (line.rfind("screenshot", 0) != 0) *out << line << "\n";
  }
  return {before.str(), after.str()};
}

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  auto i = static_cast<size_t>(p * static_cast<double>(v.size() - 1));
  return v[i];
}
}  // namespace

static void BM_WholeDayDrawnFrames(benchmark::State& state) {
  namespace fs = std::filesystem;
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    auto store = fs::temp_directory_path() / ("kano_whole_day_bench_" + std::to_string(::getpid()));
    fs::remove_all(store);
    fs::create_directories(store);
    ScriptOptions options = scriptOptions();
    writePresetSave(store, options.presets);
    platform::RuntimeOptions o;
    o.headless = true;
    o.seed = options.seed;
    platform::Runtime runtime(o);
    platform::loadContent(platform::ClipLibrary::instance());
    MainConfig config = gameConfig();
    config.storeFolder = store;
    auto root = Main::create(runtime, config);
    std::vector<double> frames;
    std::uint64_t drawn = 0;
    auto last = Clock::now();
    runtime.setAfterTick([&] {
      if (runtime.renderer()->render(runtime.stage())) ++drawn;
      auto now = Clock::now();
      frames.push_back(std::chrono::duration<double, std::milli>(now - last).count());
      last = now;
    });
    std::ostringstream quiet;
    platform::ScriptDriver driver(runtime, gameHooks(runtime, *root), quiet);
    auto [toResult, fromResult] = scriptWithoutScreenshots();
    last = Clock::now();
    int rc = driver.runText(toResult, "whole_day.txt");
    std::uint64_t drawnBefore = drawn;
    for (int i = 0; i < 48; ++i) runtime.step();
    std::uint64_t idleDrawn = drawn - drawnBefore;
    if (rc == 0) rc = driver.runText(fromResult, "whole_day.txt (after the result)");
    runtime.setAfterTick(nullptr);
    root->removeFromParent();
    root.reset();
    fs::remove_all(store);
    if (rc != 0) state.SkipWithError("the whole-day script failed");
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["drawn"] = static_cast<double>(drawn);
    state.counters["idle_drawn"] = static_cast<double>(idleDrawn);
    state.counters["p50_ms"] = percentile(frames, 0.50);
    state.counters["p90_ms"] = percentile(frames, 0.90);
    state.counters["p99_ms"] = percentile(frames, 0.99);
    state.counters["max_ms"] = frames.empty() ? 0 : *std::max_element(frames.begin(), frames.end());
    state.counters["peak_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024;
  }
}
BENCHMARK(BM_WholeDayDrawnFrames)->Unit(benchmark::kMillisecond)->Iterations(1);
