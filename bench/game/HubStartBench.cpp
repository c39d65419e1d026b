// From nothing to the hub's first uncovered frame, headless: the runtime,
// the drawn content, the application root with every service, the loading
// cover opening over the hub, and the frame drawn.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "app/SceneController.h"
#include "game/GameScenes.h"
#include "platform/clip/clip_library.h"
#include "platform/runtime/content_loader.h"
#include "platform/runtime/runtime.h"

static void BM_StartUpToHubFirstFrame(benchmark::State& state) {
  auto dir = std::filesystem::temp_directory_path() / ("kano_hub_bench_" + std::to_string(::getpid()));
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
    auto& controller = *root->sceneController;
    for (int i = 0; i < 400; ++i) {
      if (controller.getStartClass() == "StandbyScene" && !controller.changing() && !controller.loading().parent())
        break;
      runtime.step();
    }
    if (controller.getStartClass() != "StandbyScene") state.SkipWithError("the hub did not open");
    runtime.renderer()->render(runtime.stage());
    state.PauseTiming();
    root.reset();
    state.ResumeTiming();
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StartUpToHubFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);
