// Plays the real game headless from a script (see script_driver.h for the
// commands): `playtest SCRIPT [--seed N] [--store DIR] [--set KEY=VALUE]... [--demo-scenes]`.
// Without --store the run starts on a fresh, empty store; --demo-scenes runs
// three plain switching scenes instead of the game's; --set writes a value
// (a whole number or a text) into the store before the game starts. A script's first line
// may carry options as "# options: ...". Exits 0 when every line held.
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <filesystem>
#include <iostream>
#include <string>

#include "app/SceneController.h"
#include "demo_scenes.h"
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
  bool demoScenes = false;
  std::vector<std::string> presets;  // KEY=VALUE written to the store before the start
  std::vector<std::string> args(argv + 1, argv + argc);
  for (size_t i = 0; i < args.size(); ++i)
    if (args[i].rfind("--", 0) != 0 && (i == 0 || args[i - 1] != "--seed") && (i == 0 || args[i - 1] != "--store")) {
      std::ifstream in(args[i]);
      std::string first;
      std::getline(in, first);
      const std::string tag = "# options:";
      if (first.rfind(tag, 0) == 0) {
        std::istringstream words(first.substr(tag.size()));
        for (std::string w; words >> w;) args.push_back(w);
      }
      break;
    }
  for (size_t i = 0; i < args.size(); ++i) {
    std::string a = args[i];
    if (a == "--seed" && i + 1 < args.size()) seed = static_cast<std::uint32_t>(std::strtoul(args[++i].c_str(), nullptr, 10));
    else if (a == "--store" && i + 1 < args.size()) store = args[++i];
    else if (a == "--demo-scenes") demoScenes = true;
    else if (a == "--set" && i + 1 < args.size()) presets.push_back(args[++i]);
    else if (script.empty()) script = a;
    else {
      std::cerr << "usage: playtest SCRIPT [--seed N] [--store DIR] [--set KEY=VALUE]... [--demo-scenes]\n";
      return 2;
    }
  }
  if (script.empty()) {
    std::cerr << "usage: playtest SCRIPT [--seed N] [--store DIR] [--set KEY=VALUE]... [--demo-scenes]\n";
    return 2;
  }
  bool fresh = store.empty();
  if (fresh) {
    store = fs::temp_directory_path() / ("kano-playtest-" + std::to_string(getpid()));
    fs::remove_all(store);
  }
  fs::create_directories(store);
  if (!presets.empty()) {
    // A returning player's save: values as the game would have stored them.
    auto so = platform::Store::open(Main::appName, store);
    for (const auto& kv : presets) {
      auto eq = kv.find('=');
      if (eq == std::string::npos) {
        std::cerr << "--set takes KEY=VALUE, not " << kv << "\n";
        return 2;
      }
      std::string key = kv.substr(0, eq), text = kv.substr(eq + 1);
      char* end = nullptr;
      long long n = std::strtoll(text.c_str(), &end, 10);
      if (end && *end == '\0' && !text.empty()) so->set(key, platform::Value(static_cast<std::int64_t>(n)));
      else so->set(key, platform::Value(text));
    }
    if (!so->flush()) {
      std::cerr << "cannot write the preset store\n";
      return 1;
    }
  }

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
  if (demoScenes) {
    config.registerScenes = registerDemoScenes;
    config.firstScene = config.titleScene = "SceneA";
  }
  auto root = Main::create(runtime, config);

  platform::ScriptHooks hooks;
  hooks.currentScene = [&] { return static_cast<platform::DisplayObject*>(root->sceneController->currentScene()); };
  hooks.currentSceneName = [&] { return root->sceneController->currentClass(); };
  // Started, and the cover has opened and left the display.
  hooks.sceneStarted = [&] { return !root->sceneController->changing() && !root->sceneController->loading().parent(); };
  hooks.storeValue = [&](const std::string& key) -> std::optional<platform::Value> {
    if (!root->so->has(key)) return std::nullopt;
    return root->so->get(key);
  };
  platform::ScriptDriver driver(runtime, hooks, std::cout);
  int rc = driver.runFile(script);
  // The game leaves the stage while the runtime still stands.
  root->removeFromParent();
  root.reset();
  if (fresh) fs::remove_all(store);
  return rc;
}
