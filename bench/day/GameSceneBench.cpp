/*
 * Runs the business day's scene one tick per iteration and measures the cost with and without
 * drawing. Both benchmarks go through dayTicks and differ in its draw flag alone. The setup fills
 * Main with its services before the scene is built from it, using short tables written here. The
 * loop does not step the runtime: it calls the scene's play_loop, then moves the tweens on by
 * hand. Figures that have stopped are sent off again first, which keeps the load steady however
 * long the run lasts.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>

#include "ads/AdManager.h"
#include "app/Main.h"
#include "common/MyClickManager.h"
#include "common/SoundMaster.h"
#include "data/Pro.h"
#include "data/Savedata.h"
#include "day/Charactor.h"
#include "day/GameScene.h"
#include "day/OfficeFloor.h"
#include "platform/clip/clip_library.h"
#include "platform/runtime/content_loader.h"
#include "platform/runtime/runtime.h"
#include "platform/store/store.h"
#include "platform/tween/tween_manager.h"

// One tick of the day scene (clock, door, spawns, ten walking figures,
// depth sort), without drawing or with the headless draw of the frame.
static void dayTicks(benchmark::State& state, bool draw) {
  platform::RuntimeOptions o;
  o.headless = true;
  platform::Runtime runtime(o);
  platform::loadContent(platform::ClipLibrary::instance());
  auto folder = std::filesystem::temp_directory_path() / ("kano_day_bench_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  {
    auto store = platform::Store::open("game", folder);
    std::string chars;
    // Each row has 18 fields: eight written out, nine filled with "s" by the inner loop, and a
    // closing 1. Row 3 starts "3,1,区,3," and a carriage return ends each row.
    for (int no = 1; no <= 10; ++no) {
      chars += std::to_string(no) + ",1,区," + std::to_string(no) + ",職,男,20,客";
      for (int i = 8; i <= 16; ++i) chars += ",s";
      chars += ",1\r";
    }
    Main main;
    main.pro = std::make_unique<Pro>(std::map<std::string, std::string>{{"charactorMasta", chars},
                                                                       {"atmMasta", "1,3,1\r2,0,5"}});
    // Savedata refers to the tables, so pro has to be set before this line.
    main.savedata = std::make_unique<Savedata>(store, *main.pro);
    main.myClickManager = std::make_unique<MyClickManager>();
    main.soundMaster = std::make_unique<SoundMaster>(runtime.sound(), *store);
    main.adManager = std::make_unique<AdManager>();
    main.ad_fotter = main.adManager->addFotter(main.displayWidth);
    main.ad_wide = main.adManager->addNativeWide(150);
    auto scene = std::make_shared<GameScene>(main);
    runtime.stage().addChild(scene);
    scene->_start();
    scene->floor->chairs_stats.fill(1);
    // The two route points are looked up once, outside the timed loop.
    auto* a = scene->floor->point("out_start_1");
    auto* b = scene->floor->point("turn_p");
    for (auto& c : scene->floor->charactors()) c->_start();
    for (auto _ : state) {
      for (auto& c : scene->floor->charactors())
        if (!c->isMoving()) {
          // A stopped figure is put at a and walks to b and back to a. It ends where the next
          // restart places it, and the restart itself is part of the timed work.
          c->x = a->x;
          c->y = a->y;
          c->setRoute({b, a});
          c->_start();
        }
      scene->play_loop();
      // Tween time moves by 1000 / 24, about 41.7 ms, per iteration whatever the real time spent,
      // so a slow machine does not take longer strides.
      platform::TweenManager::instance().advance(1000.0 / 24);
      if (draw) runtime.renderer()->render(runtime.stage());
    }
    // The scene is closed while Main and the services it was built on still exist.
    scene->_remove();
  }
  std::filesystem::remove_all(folder);
}
static void BM_DayTickTenWalking(benchmark::State& state) { dayTicks(state, false); }
static void BM_DayTickTenWalkingDrawn(benchmark::State& state) { dayTicks(state, true); }
BENCHMARK(BM_DayTickTenWalking);
BENCHMARK(BM_DayTickTenWalkingDrawn)->Unit(benchmark::kMillisecond);
