#pragma once
// A headless application root for the day and the shell game: the drawn
// content, a store in a temporary folder, a seeded random source, and a bare
// Main with the services those scenes reach (master tables and game state,
// the real sound service on the runtime's virtual output, the ad slots, the
// tap manager and a scene controller). Ticks and taps only.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ads/AdManager.h"
#include "app/Main.h"
#include "app/SceneController.h"
#include "common/MyClickManager.h"
#include "common/SoundMaster.h"
#include "data/Pro.h"
#include "data/Savedata.h"
#include "platform/clip/clip_library.h"
#include "platform/runtime/content_loader.h"
#include "platform/runtime/runtime.h"
#include "platform/store/store.h"

// The sounds of one kind that started, in the order they started. Every
// start is a new play with a larger channel id, so looking at the plays once
// a frame (and before every read) finds each start; only one name started
// twice between two looks counts once.
class SoundLog {
 public:
  void attach(SoundMaster& master, bool music) {
    m_master = &master;
    m_music = music;
    sync();
  }

  void sync() const {
    if (!m_master) return;
    std::vector<std::pair<platform::ChannelId, std::string>> fresh;
    auto& manager = m_master->manager();
    for (const auto& r : m_music ? SoundMaster::music() : SoundMaster::effects()) {
      MySound* s = m_music ? manager.bgm(r.name) : manager.se(r.name);
      auto id = s ? s->channel().id() : 0;
      if (id > m_seen) fresh.emplace_back(id, r.name);
    }
    std::sort(fresh.begin(), fresh.end());
    for (auto& [id, name] : fresh) {
      m_list.push_back(name);
      m_seen = std::max(m_seen, id);
    }
  }
  const std::vector<std::string>& list() const {
    sync();
    return m_list;
  }
  void clear() {
    sync();
    m_list.clear();
  }
  bool empty() const { return list().empty(); }
  const std::string& back() const { return list().back(); }
  auto begin() const { return list().begin(); }
  auto end() const { return list().end(); }

 private:
  SoundMaster* m_master = nullptr;
  bool m_music = false;
  mutable platform::ChannelId m_seen = 0;
  mutable std::vector<std::string> m_list;
};

// Stands in for the hub, which is not built.
class StandInHub : public Scene {
 public:
  explicit StandInHub(Main& m) : Scene(m) {}
  void _start() override {}
  void _remove() override {}
};

class MainFixture : public ::testing::Test {
 protected:
  explicit MainFixture(std::uint32_t seed) : m_seed(seed) {}

  void SetUp() override {
    platform::RuntimeOptions o;
    o.headless = true;
    o.seed = m_seed;
    runtime = std::make_unique<platform::Runtime>(o);
    static bool loaded = false;
    if (!loaded) {
      auto errors = platform::loadContent(platform::ClipLibrary::instance());
      ASSERT_TRUE(errors.empty()) << errors.front();
      loaded = true;
    }
    static std::atomic<int> counter{0};
    folder = std::filesystem::temp_directory_path() /
             ("kano_day_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::create_directories(folder);
    store = platform::Store::open("game", folder);
    // The screens' tests play as a returning player: no tutorial page covers
    // them. The tutorial's own tests start from fresh flags (freshTutorial()).
    for (auto* key : kTutorialFlags) store->set(key, platform::Value(1));

    main = std::make_shared<Main>();
    runtime->stage().addChild(main);
    main->myClickManager = std::make_unique<MyClickManager>();
    main->adManager = std::make_unique<AdManager>();
    main->adManager->useInterAdMC();
    main->ad_fotter = main->adManager->addFotter(main->displayWidth);
    main->ad_feed1 = main->adManager->addInFeed(600, 120);
    main->ad_wide = main->adManager->addNativeWide(150);
    main->soundMaster = std::make_unique<SoundMaster>(runtime->sound(), *store);
    main->sceneController = std::make_unique<SceneController>(*main, *main->adManager);
    main->sceneController->set_fps_ok_sec(0.25);
    // The hub as a closed day leaves for it.
    main->sceneController->registScence(main->config().closedDayScene, [this](Main& m) {
      auto s = std::make_shared<StandInHub>(m);
      s->name = main->config().closedDayScene;
      ++standbys;
      return s;
    });
    sounds.attach(*main->soundMaster, false);
    music.attach(*main->soundMaster, true);
    runtime->stage().addFrameHandler(this, [this] {
      sounds.sync();
      music.sync();
    });
  }
  // The footer ad covers the bottom 100 units of the visible area: a control
  // drawn there cannot be tapped while it shows.
  double footerTop() const { return Main::stageHeight + main->layoutOffset() - 100; }
  void expectClearOfFooter(const platform::Container& root, std::initializer_list<const char*> paths) const {
    for (const char* path : paths) {
      auto* o = root.find(path);
      ASSERT_NE(o, nullptr) << path;
      EXPECT_LE(o->getBounds(nullptr).bottom(), footerTop())
          << path << " on a screen " << main->displaynHeight << " high";
    }
  }
  void TearDown() override {
    runtime->stage().removeFrameHandlers(this);
    main->sceneController.reset();
    main->removeFromParent();
    main.reset();
    store.reset();
    std::filesystem::remove_all(folder);
  }

  static constexpr const char* kTutorialFlags[] = {
      "title_compFlg", "standby_compFlg", "search_compFlg", "wait_compFlg", "sell_compFlg",
      "angry_compFlg", "game_compFlg", "gumble_compFlg", "hensai_compFlg", "tutorialCompFlg"};
  // A store that has never seen the tutorial.
  void freshTutorial() {
    for (auto* key : kTutorialFlags) store->remove(key);
  }

  // New master tables and a game state over the store.
  void useTables(const std::map<std::string, std::string>& tables) {
    main->savedata.reset();
    main->pro = std::make_unique<Pro>(tables);
    main->savedata = std::make_unique<Savedata>(store, *main->pro);
    pro = main->pro.get();
    savedata = main->savedata.get();
  }
  // The shipped master tables and a game state over the store.
  void useShippedTables() {
    main->savedata.reset();
    main->pro = std::make_unique<Pro>();
    main->savedata = std::make_unique<Savedata>(store, *main->pro);
    pro = main->pro.get();
    savedata = main->savedata.get();
  }
  // Ticks until the controller has finished its change and the cover is gone.
  void settle() {
    auto& sc = *main->sceneController;
    for (int i = 0; i < 24 * 10 && (sc.changing() || sc.loading().parent()); ++i) runtime->step();
    ASSERT_FALSE(sc.changing());
    ASSERT_EQ(sc.loading().parent(), nullptr) << "the cover still lies over the scene";
  }
  // Whether the day has asked to leave for the hub.
  bool handedOff() const { return main->sceneController->currentClass() == main->config().closedDayScene; }

  void ticks(int n) {
    for (int i = 0; i < n; ++i) runtime->step();
  }
  void tapAt(platform::DisplayObject* o) {
    ASSERT_NE(o, nullptr);
    auto b = o->getBounds(nullptr);
    runtime->stage().pointerDown(b.x + b.width / 2, b.y + b.height / 2);
    runtime->stage().pointerUp(b.x + b.width / 2, b.y + b.height / 2);
  }
  template <class List>
  static int count(const List& list, const std::string& what) {
    return static_cast<int>(std::count(list.begin(), list.end(), what));
  }

  std::unique_ptr<platform::Runtime> runtime;
  std::filesystem::path folder;
  std::shared_ptr<platform::Store> store;
  std::shared_ptr<Main> main;
  // Owned by main.
  Pro* pro = nullptr;
  Savedata* savedata = nullptr;
  SoundLog sounds;
  SoundLog music;
  int standbys = 0;

 private:
  std::uint32_t m_seed;
};
