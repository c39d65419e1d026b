/*
 * Gives playtest scripts their commands and look-ups for this game. gameHooks() fills a
 * ScriptHooks with lambdas that keep pointers to the runtime and to Main, so both must outlive the
 * hooks. A command returns an empty string when it succeeds and otherwise the reason it failed.
 * Those that wait for a scene step the game frame by frame up to a limit and look up the current
 * scene afresh each time, because a step may change it; waitWeb() pumps events without stepping.
 */
#include "GameCommands.h"

#include "TutorialCommands.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "ads/AdManager.h"
#include "app/Main.h"
#include "app/SceneController.h"
#include "day/GameScene.h"
#include "day/GumbleScene.h"
#include "platform/store/store.h"
#include "platform/web/recording_url_opener.h"
#include "platform/web/web_browser.h"

void tapAt(platform::Runtime& runtime, platform::DisplayObject& o) {
  // The centre is worked out once in stage coordinates, so the release lands where the press did
  // even if the press moves the object: x 100 and width 40 give 120.
  auto b = o.getBounds(&runtime.stage());
  runtime.stage().pointerDown(b.x + b.width / 2, b.y + b.height / 2);
  runtime.stage().pointerUp(b.x + b.width / 2, b.y + b.height / 2);
}

namespace {
using Args = std::vector<std::string>;

// The loopback service answers in real time while the game's clock stands.
std::string waitWeb(platform::Runtime& runtime, const Args& args) {
  int max = args.empty() ? 5000 : std::atoi(args[0].c_str());
  // Counts naps of 5 ms, not measured time, so the real wait can run longer: a limit of 12 gives
  // up after three naps, at 15.
  for (int waited = 0; runtime.http().hasPending(); waited += 5) {
    if (waited >= max) return "web requests still open after " + std::to_string(max) + " ms";
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    runtime.pumpEvents();
  }
  runtime.pumpEvents();
  return "";
}

std::string percentDecoded(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Decodes only a % with two hex digits after it, so stoi cannot throw: %41 becomes A, while
    // %zz or a cut-off %4 stays as it is. The casts matter because isxdigit is undefined for a
    // negative char.
    if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
      out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

// An address handed to the browser since the last check, decoded, holds every word given.
std::string expectOpened(const platform::RecordingUrlOpener& browser, std::size_t& checked, const Args& args) {
  if (args.empty()) return "expect-opened takes TEXT";
  if (browser.opened().size() <= checked) return "nothing new was opened in the browser";
  // Moves on before the words are compared, so a failed check uses up the new addresses too. With
  // 3 opened and checked at 1, the third is examined and the second is passed over.
  checked = browser.opened().size();
  std::string url = percentDecoded(browser.opened().back());
  for (const auto& word : args)
    if (url.find(word) == std::string::npos) return "the browser was given " + url + ", without " + word;
  std::printf("  opened %s\n", browser.opened().back().c_str());
  return "";
}

std::string waitClock(platform::Runtime& runtime, Main& root, const Args& args) {
  int h = 0, m = 0;
  if (args.empty() || std::sscanf(args[0].c_str(), "%d:%d", &h, &m) != 2) return "wait-clock takes H:MM";
  int max = args.size() > 1 ? std::atoi(args[1].c_str()) : 2400;
  auto day = [&] { return dynamic_cast<GameScene*>(root.sceneController->currentScene()); };
  // Minutes since midnight, or -1 while no day scene is current, so the wait carries on through
  // other scenes: 9:30 is 570.
  auto now = [&] { return day() ? day()->ledger._hour * 60 + day()->ledger._minute : -1; };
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
}

std::string expectStock(Main& root, const Args& args) {
  if (args.size() != 1) return "expect-stock takes N";
  // Without the key the sum stays 0, so expect-stock 0 passes. Otherwise the third element of each
  // entry is added: [[1,5,3],[2,9,4]] gives 3 + 4 = 7.
  std::int64_t sum = 0;
  if (root.so->has("have_bukkenData")) {
    platform::Value held = root.so->get("have_bukkenData");
    // A save of huge numbers must read as a wrong count, not overflow.
    for (std::size_t i = 0; i < held.size(); ++i)
      if (__builtin_add_overflow(sum, held.at(i).at(2).toInt(), &sum)) sum = INT64_MAX;
  }
  if (sum != std::atoll(args[0].c_str())) return "the stored stock is " + std::to_string(sum) + ", expected " + args[0];
  return "";
}

GumbleScene* gumble(Main& root) {
  return dynamic_cast<GumbleScene*>(root.sceneController->currentScene());
}

std::string waitCups(platform::Runtime& runtime, Main& root, const Args& args) {
  int max = args.empty() ? 2400 : std::atoi(args[0].c_str());
  // Another scene counts as not ready, so the command can be given before the cups appear.
  for (int i = 0; !(gumble(root) && gumble(root)->phase == GumbleScene::ANSWER_PHASE); ++i) {
    if (i >= max) return "the cups took no guess in " + std::to_string(max) + " ticks";
    runtime.step();
  }
  return "";
}

std::string tapCup(platform::Runtime& runtime, Main& root, const Args& args) {
  if (args.size() != 1 || (args[0] != "right" && args[0] != "wrong")) return "tap-cup takes right or wrong";
  auto* g = gumble(root);
  if (!g || g->phase != GumbleScene::ANSWER_PHASE) return "the cups take no guess now";
  // The game's own answer; the other cup is the next one round.
  int no = g->correctNo;
  // With cups numbered 1 to 3, 1 gives 2, 2 gives 3 and 3 wraps to 1, so the right cup is never
  // picked.
  if (args[0] == "wrong") no = no % 3 + 1;
  auto* cup = g->cup(no);
  if (!cup) return "no cup " + std::to_string(no);
  tapAt(runtime, *cup);
  return "";
}
// A drawn child of the day that shows, else nullptr.
platform::DisplayObject* shown(GameScene& day, const std::string& path) {
  auto* o = day.find(path);
  if (!o) return nullptr;
  // A hidden parent hides its children while their own flag stays true, so each ancestor below the
  // day is checked.
  for (auto* p = o; p && p != &day; p = p->parent())
    if (!p->visible) return nullptr;
  return o;
}

std::string playDay(platform::Runtime& runtime, Main& root, const Args& args) {
  static const std::vector<std::string> choices = {"btn1", "btn2", "btn3", "dust_btn"};
  std::string choice = args.empty() ? "btn1" : args[0] == "dust" ? "dust_btn" : args[0];
  if (std::find(choices.begin(), choices.end(), choice) == choices.end()) return "play-day takes btn1, btn2, btn3 or dust";
  int max = args.size() > 1 ? std::atoi(args[1].c_str()) : 40000;
  int served = 0;
  for (int i = 0; i < max; ++i) {
    runtime.step();
    auto* day = dynamic_cast<GameScene*>(root.sceneController->currentScene());
    // A finger taps at most every few frames, as the popups open over several.
    if (!day || root.sceneController->changing() || i % 6 != 0) continue;
    // Looked for before any other popup; the result is left open for the script to close.
    if (shown(*day, "result_pop.close_btn")) {
      std::printf("  served %d, result after %d ticks\n", served, i);
      std::fflush(stdout);
      return "";
    }
    platform::DisplayObject* target = nullptr;
    // The first match wins, so a claim is dealt with before the press visit, the choice and the
    // talk. Where a claim or press popup shows without its button, the tap goes to the popup or
    // its background instead.
    if (auto* o = shown(*day, "claim_pop.deny_btn")) target = o;
    else if (shown(*day, "claim_pop")) target = day->find("claim_pop._bg");
    else if (auto* o = shown(*day, "bossyu_pop._dialog.close_btn")) target = o;
    else if (shown(*day, "bossyu_pop")) target = day->find("bossyu_pop");
    else if (auto* o = shown(*day, "select_pop." + choice)) {
      target = o;
      ++served;
    } else if (shown(*day, "talk_pop")) target = day->find("talk_pop._bg");
    if (target) tapAt(runtime, *target);
  }
  return "the day showed no result in " + std::to_string(max) + " ticks";
}
}  // namespace

platform::ScriptHooks gameHooks(platform::Runtime& runtime, Main& root) {
  platform::ScriptHooks hooks;
  Main* r = &root;
  platform::Runtime* rt = &runtime;
  hooks.currentScene = [r] { return static_cast<platform::DisplayObject*>(r->sceneController->currentScene()); };
  hooks.currentSceneName = [r] { return r->sceneController->currentClass(); };
  // Started, and the cover has opened and left the display.
  hooks.sceneStarted = [r] { return !r->sceneController->changing() && !r->sceneController->loading().parent(); };
  hooks.storeValue = [r](const std::string& key) -> std::optional<platform::Value> {
    if (!r->so->has(key)) return std::nullopt;
    return r->so->get(key);
  };
  hooks.savedValue = [r](const std::string& key) -> std::optional<platform::Value> {
    // Reads savedValues() rather than the store's current values; when there are none the answer
    // is nullopt, as for a missing key.
    auto saved = r->so->savedValues();
    if (!saved || !saved->contains(key)) return std::nullopt;
    return saved->at(key);
  };
  // A headless run opens no real browser: the addresses are kept for scripts.
  auto recorder = std::make_unique<platform::RecordingUrlOpener>();
  // Taken before the move empties recorder. expect-opened reads through this pointer, so the
  // opener must stay installed for as long as scripts run.
  const platform::RecordingUrlOpener* browser = recorder.get();
  platform::WebBrowser::setOpener(std::move(recorder));
  // Shared, because copies of a std::function copy its lambda and all of them have to advance the
  // same count.
  auto checked = std::make_shared<std::size_t>(0);
  hooks.commands["expect-opened"] = [browser, checked](const Args& a) { return expectOpened(*browser, *checked, a); };
  hooks.commands["wait-web"] = [rt](const Args& a) { return waitWeb(*rt, a); };
  hooks.commands["start-fullscreen-ad"] = [r](const Args&) {
    r->adManager->_start_jishaZengamen();
    return std::string();
  };
  hooks.commands["wait-clock"] = [rt, r](const Args& a) { return waitClock(*rt, *r, a); };
  hooks.commands["expect-stock"] = [r](const Args& a) { return expectStock(*r, a); };
  hooks.commands["wait-cups"] = [rt, r](const Args& a) { return waitCups(*rt, *r, a); };
  hooks.commands["tap-cup"] = [rt, r](const Args& a) { return tapCup(*rt, *r, a); };
  hooks.commands["play-day"] = [rt, r](const Args& a) { return playDay(*rt, *r, a); };
  addTutorialCommands(hooks, runtime, root);
  return hooks;
}
