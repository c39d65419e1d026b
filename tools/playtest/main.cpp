// Plays the real game headless from a script (see script_driver.h for the
// commands): `playtest SCRIPT [--seed N] [--store DIR]`. Without --store the
// run starts on a fresh, empty store. Exits 0 when every line held.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "app/SceneController.h"
#include "game/GameScenes.h"
#include "platform/clip/clip_library.h"
#include "platform/runtime/content_loader.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/script_driver.h"
#include "platform/store/store.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  std::string script;
  std::uint32_t seed = 1;
  fs::path store;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--seed" && i + 1 < argc) seed = static_cast<std::uint32_t>(std::strtoul(argv[++i], nullptr, 10));
    else if (a == "--store" && i + 1 < argc) store = argv[++i];
    else if (script.empty()) script = a;
    else {
      std::cerr << "usage: playtest SCRIPT [--seed N] [--store DIR]\n";
      return 2;
    }
  }
  if (script.empty()) {
    std::cerr << "usage: playtest SCRIPT [--seed N] [--store DIR]\n";
    return 2;
  }
  bool fresh = store.empty();
  if (fresh) {
    store = fs::temp_directory_path() / ("kano-playtest-" + std::to_string(getpid()));
    fs::remove_all(store);
  }
  fs::create_directories(store);

  platform::RuntimeOptions options;
  options.headless = true;
  options.seed = seed;
  platform::Runtime runtime(options);
  auto errors = platform::loadContent(platform::ClipLibrary::instance());
  if (!errors.empty()) {
    std::cerr << errors.size() << " error(s) in the drawn content\n";
    return 1;
  }
  MainConfig config = gameConfig();
  config.storeFolder = store;
  auto root = Main::create(runtime, config);

  platform::ScriptHooks hooks;
  hooks.currentScene = [&] { return static_cast<platform::DisplayObject*>(root->sceneController->currentScene()); };
  hooks.currentSceneName = [&] { return root->sceneController->currentClass(); };
  hooks.sceneStarted = [&] { return !root->sceneController->changing(); };
  hooks.storeValue = [&](const std::string& key) -> std::optional<platform::Value> {
    if (!root->so->has(key)) return std::nullopt;
    return root->so->get(key);
  };
  platform::ScriptDriver driver(runtime, hooks, std::cout);
  int rc = driver.runFile(script);
  root.reset();
  if (fresh) fs::remove_all(store);
  return rc;
}
