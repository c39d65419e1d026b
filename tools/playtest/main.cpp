// Plays the real game headless from a script (see script_driver.h for the
// commands): `playtest SCRIPT [--seed N] [--store DIR] [--set KEY=VALUE]... [--demo-scenes]`.
// Without --store the run starts on a fresh, empty store; --demo-scenes runs
// three plain switching scenes instead of the game's; --set writes a value
// (a whole number, a bracketed list of them such as [[1,2,3],[1,1,2]], or a
// text) into the store before the game starts. A script's first line may
// carry options as "# options: ...". Exits 0 when every line held.
//
// Commands of this game, besides the driver's own:
//   wait-clock H:MM [MAX]  run frames until the office clock reads H:MM or later (default 2400)
//   expect-stock N         the stored held properties add up to N in stock
//   wait-cups [MAX]        run frames until the shell game's cups take a guess (default 2400)
//   tap-cup right|wrong    tap the cup that holds the bill, or another one
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/SceneController.h"
#include "day/GameScene.h"
#include "day/GumbleScene.h"
#include "demo_scenes.h"
#include "game/GameScenes.h"
#include "platform/clip/clip_library.h"
#include "platform/runtime/content_loader.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/script_driver.h"
#include "platform/store/store.h"

namespace fs = std::filesystem;

namespace {
// A bracketed list of whole numbers and lists, e.g. [[1,2,3],4]; nullopt when it is not one.
std::optional<platform::Value> parseList(const std::string& text, std::size_t& at) {
  if (at >= text.size() || text[at] != '[') return std::nullopt;
  ++at;
  auto list = std::make_shared<platform::List>();
  while (at < text.size() && text[at] != ']') {
    if (text[at] == ',' || text[at] == ' ') {
      ++at;
    } else if (text[at] == '[') {
      auto inner = parseList(text, at);
      if (!inner) return std::nullopt;
      list->push_back(*inner);
    } else {
      char* end = nullptr;
      long long n = std::strtoll(text.c_str() + at, &end, 10);
      if (end == text.c_str() + at) return std::nullopt;
      list->push_back(platform::Value(static_cast<std::int64_t>(n)));
      at = static_cast<std::size_t>(end - text.c_str());
    }
  }
  if (at >= text.size()) return std::nullopt;
  ++at;
  return platform::Value(list);
}

platform::Value presetValue(const std::string& text) {
  std::size_t at = 0;
  if (auto list = parseList(text, at); list && at == text.size()) return *list;
  char* end = nullptr;
  long long n = std::strtoll(text.c_str(), &end, 10);
  if (end && *end == '\0' && !text.empty()) return platform::Value(static_cast<std::int64_t>(n));
  return platform::Value(text);
}

// Presses and releases at the centre of an object, as a finger would.
void tapAt(platform::Runtime& runtime, platform::DisplayObject& o) {
  auto b = o.getBounds(&runtime.stage());
  runtime.stage().pointerDown(b.x + b.width / 2, b.y + b.height / 2);
  runtime.stage().pointerUp(b.x + b.width / 2, b.y + b.height / 2);
}
}  // namespace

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
      so->set(kv.substr(0, eq), presetValue(kv.substr(eq + 1)));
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
  hooks.commands["wait-clock"] = [&](const std::vector<std::string>& args) -> std::string {
    int h = 0, m = 0;
    if (args.empty() || std::sscanf(args[0].c_str(), "%d:%d", &h, &m) != 2) return "wait-clock takes H:MM";
    int max = args.size() > 1 ? std::atoi(args[1].c_str()) : 2400;
    auto day = [&] { return dynamic_cast<GameScene*>(root->sceneController->currentScene()); };
    auto now = [&] { return day() ? day()->_hour * 60 + day()->_minute : -1; };
    for (int i = 0; now() < h * 60 + m; ++i) {
      if (i >= max) {
        int t = now();
        return "the clock reads " + std::to_string(t / 60) + ":" + std::to_string(t % 60) + " after " +
               std::to_string(max) + " ticks";
      }
      runtime.step();
    }
    std::printf("  clock %d:%02d\n", now() / 60, now() % 60);
    std::fflush(stdout);
    return "";
  };
  hooks.commands["expect-stock"] = [&](const std::vector<std::string>& args) -> std::string {
    if (args.size() != 1) return "expect-stock takes N";
    std::int64_t sum = 0;
    if (root->so->has("have_bukkenData")) {
      platform::Value held = root->so->get("have_bukkenData");
      for (std::size_t i = 0; i < held.size(); ++i) sum += held.at(i).at(2).toInt();
    }
    if (sum != std::atoll(args[0].c_str())) return "the stored stock is " + std::to_string(sum) + ", expected " + args[0];
    return "";
  };
  auto gumble = [&] { return dynamic_cast<GumbleScene*>(root->sceneController->currentScene()); };
  hooks.commands["wait-cups"] = [&](const std::vector<std::string>& args) -> std::string {
    int max = args.empty() ? 2400 : std::atoi(args[0].c_str());
    for (int i = 0; !(gumble() && gumble()->phase == GumbleScene::ANSWER_PHASE); ++i) {
      if (i >= max) return "the cups took no guess in " + std::to_string(max) + " ticks";
      runtime.step();
    }
    return "";
  };
  hooks.commands["tap-cup"] = [&](const std::vector<std::string>& args) -> std::string {
    if (args.size() != 1 || (args[0] != "right" && args[0] != "wrong")) return "tap-cup takes right or wrong";
    auto* g = gumble();
    if (!g || g->phase != GumbleScene::ANSWER_PHASE) return "the cups take no guess now";
    // The game's own answer; the other cup is the next one round.
    int no = g->correctNo;
    if (args[0] == "wrong") no = no % 3 + 1;
    auto* cup = g->cup(no);
    if (!cup) return "no cup " + std::to_string(no);
    tapAt(runtime, *cup);
    return "";
  };
  platform::ScriptDriver driver(runtime, hooks, std::cout);
  int rc = driver.runFile(script);
  // The game leaves the stage while the runtime still stands.
  root->removeFromParent();
  root.reset();
  if (fresh) fs::remove_all(store);
  return rc;
}
