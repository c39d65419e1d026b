// From nothing to the first frame of the game, headless: the runtime, the
// drawn content, the application root with every service, and one tick.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "game/GameScenes.h"
#include "platform/clip/clip_library.h"
#include "platform/runtime/content_loader.h"
#include "platform/runtime/runtime.h"

static void BM_StartUpToFirstFrame(benchmark::State& state) {
  auto dir = std::filesystem::temp_directory_path() / "kano_startup_bench";
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(dir);
    platform::ClipLibrary::instance().clear();
    state.ResumeTiming();
    platform::RuntimeOptions o;
    o.headless = true;
    platform::Runtime runtime(o);
    platform::loadContent(platform::ClipLibrary::instance());
    MainConfig c = gameConfig();
    c.storeFolder = dir;
    auto root = Main::create(runtime, c);
    runtime.step();
    runtime.screenshot((dir / "first.png").string());
    state.PauseTiming();
    root.reset();
    state.ResumeTiming();
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);
