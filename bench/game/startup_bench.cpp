// From nothing to a first frame, headless: the runtime, the drawn content,
// the application root with every service, the frames until the screen is up,
// and that frame drawn. The game's own first frame, and the hub's and the
// business day's once the loading cover has opened over them.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/SceneController.h"
#include "game/GameScenes.h"
#include "platform/clip/clip_library.h"
#include "platform/runtime/content_loader.h"
#include "platform/runtime/runtime.h"

namespace {

void timeStartUp(benchmark::State& state, const std::string& firstScene,
                 const std::function<bool(SceneController&)>& shown) {
  auto dir = std::filesystem::temp_directory_path() / ("kano_startup_bench_" + std::to_string(::getpid()));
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
    if (!firstScene.empty()) c.firstScene = firstScene;
    auto root = Main::create(runtime, c);
    runtime.step();
    for (int i = 0; i < 400 && !shown(*root->sceneController); ++i) runtime.step();
    bool ok = shown(*root->sceneController);
    runtime.renderer()->render(runtime.stage());
    state.PauseTiming();
    // The game leaves the stage while the runtime still stands.
    root->removeFromParent();
    root.reset();
    state.ResumeTiming();
    if (!ok) {
      state.SkipWithError("the screen did not open");
      break;
    }
  }
  std::filesystem::remove_all(dir);
}

void BM_StartUpToFirstFrame(benchmark::State& state) {
  timeStartUp(state, "", [](SceneController&) { return true; });
}

// The screen's first frame with the loading cover gone.
void timeStartUpTo(benchmark::State& state, const std::string& scene) {
  timeStartUp(state, scene, [scene](SceneController& sc) {
    return sc.getStartClass() == scene && !sc.changing() && !sc.loading().parent();
  });
}

void BM_StartUpToHubFirstFrame(benchmark::State& state) { timeStartUpTo(state, "StandbyScene"); }

void BM_StartUpToDayFirstFrame(benchmark::State& state) { timeStartUpTo(state, "GameScene"); }

}  // namespace

BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StartUpToHubFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StartUpToDayFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);
