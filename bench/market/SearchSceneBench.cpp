// One tick plus the headless draw of the market with a shop's popup open
// (every shop bought, the new-marks and the picture frame playing).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "ads/AdManager.h"
#include "app/Main.h"
#include "app/SceneController.h"
#include "common/MyClickManager.h"
#include "common/SoundMaster.h"
#include "data/Pro.h"
#include "data/Savedata.h"
#include "market/SearchScene.h"
#include "platform/clip/clip_library.h"
#include "platform/runtime/content_loader.h"
#include "platform/runtime/runtime.h"
#include "platform/store/store.h"

// Main is put together by hand instead of through Main::create, so the order of the assignments
// matters: a service that takes another by reference comes after it. Opening the popup happens
// before the loop and is not timed.
static void BM_MarketTickWithShopPopDrawn(benchmark::State& state) {
  platform::RuntimeOptions o;
  o.headless = true;
  platform::Runtime runtime(o);
  platform::loadContent(platform::ClipLibrary::instance());
  // The process id in the name keeps two runs at the same time from sharing a store.
  auto folder = std::filesystem::temp_directory_path() / ("kano_market_bench_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  {
    auto store = platform::Store::open("game", folder);
    Main main;
    main.pro = std::make_unique<Pro>();
    main.savedata = std::make_unique<Savedata>(store, *main.pro);
    // The purchases go into the save before the scene is built on it, so they are already there
    // when it starts.
    for (int i = 1; i <= 8; ++i) main.savedata->setBoughtOffice(i);
    main.myClickManager = std::make_unique<MyClickManager>();
    main.soundMaster = std::make_unique<SoundMaster>(runtime.sound(), *store);
    main.adManager = std::make_unique<AdManager>();
    main.ad_fotter = main.adManager->addFotter(main.displayWidth);
    main.ad_wide = main.adManager->addNativeWide(150);
    // The controller takes the ad manager by reference, so dereferencing it any earlier would
    // follow a null pointer.
    main.sceneController = std::make_unique<SceneController>(main, *main.adManager);
    auto scene = std::make_shared<SearchScene>(main);
    runtime.stage().addChild(scene);
    scene->_start();
    // The click handlers are called directly, without a simulated tap: first the shop, then an
    // item in it.
    scene->_shop1_8_click(1);
    scene->_item1_4_click(1);
    for (auto _ : state) {
      runtime.step();
      runtime.renderer()->render(runtime.stage());
    }
    // Closes the scene before the block ends and takes Main and the store with it.
    scene->_remove();
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_MarketTickWithShopPopDrawn)->Unit(benchmark::kMillisecond);
