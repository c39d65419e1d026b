// Plays the real game headless from a script (commands: script_driver.h and
// GameCommands.h; README.md lists them all). Exits 0 when every line held.
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "FakeService.h"
#include "GameCommands.h"
#include "PlaytestOptions.h"
#include "PresetSave.h"
#include "app/Main.h"
#include "demo_scenes.h"
#include "game/GameScenes.h"
#include "platform/clip/clip_library.h"
#include "platform/device/device.h"
#include "platform/device/headless_device.h"
#include "platform/runtime/content_loader.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/script_driver.h"

namespace fs = std::filesystem;

namespace {
// Sets up the device, the content, the configuration and the game in that order, then runs the
// script and returns the driver's result, or 1 if the setup fails.
int play(const PlaytestOptions& o, const fs::path& store) {
  platform::RuntimeOptions options;
  options.headless = true;
  options.seed = o.seed;
  std::unique_ptr<platform::Device> desktop;
  if (o.screenWidth > 0) {
    // A phone: the game lays out for its screen, and the picture shows all of it.
    platform::DeviceFacts facts;
    facts.screen = {o.screenWidth, o.screenHeight};
    facts.desktop = false;
    // install hands back the device that was there before; it is kept to be put back at the end.
    // The phone goes in before the runtime and the game are built, so both start with its facts.
    desktop = platform::Device::install(std::make_unique<platform::HeadlessDevice>(facts));
    options.outputHeight = static_cast<int>(640.0 * o.screenHeight / o.screenWidth);
    options.outputWidth = 640;
    // Keeps the picture at least 640 by 960. A 390x844 screen gives 640x1385; a 768x1024 one would
    // give 640x853, so it becomes 720x960 instead.
    if (options.outputHeight < 960) {
      options.outputWidth = static_cast<int>(960.0 * o.screenWidth / o.screenHeight);
      options.outputHeight = 960;
    }
  }
  platform::Runtime runtime(options);
  auto errors = platform::loadContent(platform::ClipLibrary::instance());
  if (!errors.empty()) {
    std::cerr << errors.size() << " error(s) in the drawn content\n";
    return 1;
  }
  MainConfig config = gameConfig();
  config.storeFolder = store;
  // Declared before the game, so it is still there when the game is torn down.
  fake_service::FakeService service;
  if (o.fakeService) {
    if (!service.start()) {
      std::cerr << "cannot start the loopback service\n";
      return 1;
    }
    config.domain = service.host();
  } else if (!o.serviceHost.empty()) {
    config.domain = o.serviceHost;
  }
  if (o.demoScenes) {
    config.registerScenes = registerDemoScenes;
    config.firstScene = config.titleScene = "SceneA";
  }
  auto root = Main::create(runtime, config);
  platform::ScriptDriver driver(runtime, gameHooks(runtime, *root), std::cout);
  driver.setKeepGoing(o.keepGoing);
  int rc = driver.runFile(o.script);
  // The game leaves the stage while the runtime still stands.
  root->removeFromParent();
  root.reset();
  if (desktop) platform::Device::install(std::move(desktop));
  return rc;
}
}  // namespace

// Exits with 2 for bad options and 1 when the presets or the setup fail, else with the script's
// result.
int main(int argc, char** argv) {
  auto parsed = PlaytestOptions::parse(std::vector<std::string>(argv + 1, argv + argc));
  if (auto* problem = std::get_if<std::string>(&parsed)) {
    std::cerr << *problem << "\n";
    return 2;
  }
  const auto& o = std::get<PlaytestOptions>(parsed);
  fs::path store = o.store;
  if (store.empty()) {
    // The process id keeps parallel runs apart, and clearing the folder drops what an earlier
    // process with the same id may have left.
    store = fs::temp_directory_path() / ("kano-playtest-" + std::to_string(getpid()));
    fs::remove_all(store);
  }
  fs::create_directories(store);
  int rc = 1;
  // The presets must be on disk before the game is created, as it opens its store there.
  if (auto problem = writePresetSave(store, o.presets); !problem.empty()) std::cerr << problem << "\n";
  else rc = play(o, store);
  // A folder the caller named is kept, so a later run can go on from its save.
  if (o.store.empty()) fs::remove_all(store);
  return rc;
}
