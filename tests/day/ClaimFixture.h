#pragma once
// Claims and the shell game, headless: the drawn content, small master
// tables, a store in a temporary folder, a seeded random source, and a
// scene controller with a stand-in day scene that the shell game is pushed
// over. Ticks and taps only.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/AdManager.h"
#include "app/Main.h"
#include "app/SceneController.h"
#include "common/MyClickManager.h"
#include "data/Pro.h"
#include "data/Savedata.h"
#include "day/AnteData.h"
#include "day/ClaimHost.h"
#include "day/GumbleScene.h"
#include "platform/clip/clip_library.h"
#include "platform/runtime/content_loader.h"
#include "platform/runtime/runtime.h"
#include "platform/store/store.h"
#include "platform/text/text_field.h"

// Customer 3 (skin 3) speaks a claim line per genre; properties of sell
// value 120 (住居), 40 (施設), 60 (土地) and one of an unknown genre.
inline std::map<std::string, std::string> claimTables() {
  std::string chars;
  for (int no = 1; no <= 10; ++no)
    chars += std::to_string(no) + ",1,区," + std::to_string(no) + ",会社員,男,30,客" + std::to_string(no) +
             ",欲しい,良い,残念,土地のBBBBがMMMM,BBBBがMMMMでBBBBは最悪,施設BBBB,勝負だ,負けた,勝った,1\r";
  std::string rates;
  for (int i = 0; i <= 100; ++i) rates += "100,50,30,0\r";
  return {{"bukkenMasta",
           "1,区1,1,青葉荘,100,120,1,説明,3,住居,雨漏り\r1,区1,1,駅前店舗,100,40,2,説明,3,施設,停電\r"
           "1,区1,1,空き地,100,60,3,説明,3,土地,地盤沈下\r1,区1,1,謎物件,100,10,4,説明,3,謎,謎"},
          {"charactorMasta", chars},
          {"debtMasta", "0,1,1,0\r100,1,1,1"},
          {"officeMasta", "1,a,1,0,o1,d,0"},
          {"atmMasta", "1,3,1\r2,0,5"},
          {"seikouritsuMasta", rates}};
}

// The day scene as the shell game sees it.
class StandInDay : public Scene, public ClaimHost {
 public:
  explicit StandInDay(Main& m) : Scene(m) { name = "StandInDay"; }
  void _start() override { ++starts; }
  void _remove() override {}
  void _taiki() override { ++taikis; }
  void _fukki() override { ++fukkis; }

  void selectEnd(int kind) override { selectEnds.push_back(kind); }
  void gotoGumble() override { ++gotoGumbles; }
  void call_tutorialClaim() override { ++tutorialClaims; }
  void playClaimSE(const std::string& n) override { sounds.push_back(n); }
  void sendForMovie(const std::string& text) override { shared.push_back(text); }
  std::shared_ptr<CharData> getChallenger() const override { return challenger; }
  std::shared_ptr<AnteData> getBattleAnte() const override { return ante; }
  double getToDayBairitsu() const override { return bairitsu; }
  void gumbleResult(bool judgement) override { results.push_back(judgement); }

  std::shared_ptr<CharData> challenger;
  std::shared_ptr<AnteData> ante;
  double bairitsu = 1;
  int starts = 0, taikis = 0, fukkis = 0, gotoGumbles = 0, tutorialClaims = 0;
  std::vector<int> selectEnds;
  std::vector<bool> results;
  std::vector<std::string> sounds;
  std::vector<std::string> shared;
};

class ClaimFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::RuntimeOptions o;
    o.headless = true;
    o.seed = 11;
    runtime = std::make_unique<platform::Runtime>(o);
    static bool loaded = false;
    if (!loaded) {
      auto errors = platform::loadContent(platform::ClipLibrary::instance());
      ASSERT_TRUE(errors.empty()) << errors.front();
      loaded = true;
    }
    static std::atomic<int> counter{0};
    folder = std::filesystem::temp_directory_path() /
             ("kano_claim_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::create_directories(folder);
    store = platform::Store::open("game", folder);
    pro = std::make_unique<Pro>(claimTables());
    savedata = std::make_unique<Savedata>(store, *pro);

    main = std::make_shared<Main>();
    runtime->stage().addChild(main);
    main->myClickManager = std::make_unique<MyClickManager>();
    main->adManager = std::make_unique<AdManager>();
    main->adManager->interAdMC = std::make_shared<InterAdMC>();
    main->sceneController = std::make_unique<SceneController>(*main, *main->adManager);
    main->sceneController->set_fps_ok_sec(0.25);
    main->sceneController->registScence("StandInDay", [this](Main& m) {
      auto s = std::make_shared<StandInDay>(m);
      day = s.get();
      return s;
    });
    main->sceneController->registScence("GumbleScene", [this](Main& m) {
      GumbleServices s;
      s.savedata = savedata.get();
      s.playSE = [this](const std::string& n) { sounds.push_back(n); };
      s.playBGM = [this](const std::string& n) { music.push_back(n); };
      auto scene = std::make_shared<GumbleScene>(m, std::move(s));
      gumble = scene.get();
      return scene;
    });
    main->sceneController->registScence("StandbyScene", [this](Main& m) {
      auto s = std::make_shared<StandInDay>(m);
      s->name = "StandbyScene";
      ++standbys;
      return s;
    });
  }
  void TearDown() override {
    main->sceneController.reset();
    main->removeFromParent();
    main.reset();
    savedata.reset();
    store.reset();
    std::filesystem::remove_all(folder);
  }

  void ticks(int n) {
    for (int i = 0; i < n; ++i) runtime->step();
  }
  // Ticks until the controller has finished its change and the cover is gone.
  void settle() {
    auto& sc = *main->sceneController;
    for (int i = 0; i < 24 * 10 && (sc.changing() || sc.loading().parent()); ++i) runtime->step();
    ASSERT_FALSE(sc.changing());
    ASSERT_EQ(sc.loading().parent(), nullptr) << "the cover still lies over the scene";
  }
  void tapAt(platform::DisplayObject* o) {
    ASSERT_NE(o, nullptr);
    auto b = o->getBounds(nullptr);
    runtime->stage().pointerDown(b.x + b.width / 2, b.y + b.height / 2);
    runtime->stage().pointerUp(b.x + b.width / 2, b.y + b.height / 2);
  }
  std::string textOf(platform::DisplayObject* root, const std::string& path) {
    auto* c = dynamic_cast<platform::Container*>(root);
    auto* t = c ? c->findAs<platform::TextField>(path) : nullptr;
    return t ? t->text() : "<missing " + path + ">";
  }

  // The day waits with a claimer at the counter; the shell game is pushed over it.
  void pushGumble(std::int64_t reward = 1200, bool withStake = true) {
    main->sceneController->toScene("StandInDay", false);
    settle();
    ASSERT_NE(day, nullptr);
    day->challenger = pro->getCharNoByIndex(3);
    if (withStake) day->ante = std::make_shared<AnteData>(reward, AnteData::PENALTY);
    day->bairitsu = 2;
    main->sceneController->addScene("GumbleScene", false);
    settle();
  }
  // Runs from the challenge to the answer phase; returns the tick count.
  int playToAnswer() {
    tapAt(gumble->find("talkBox"));
    int n = 0;
    for (; gumble->phase < GumbleScene::ANSWER_PHASE && n < 24 * 60; ++n) runtime->step();
    return n;
  }
  int count(const std::vector<std::string>& list, const std::string& what) const {
    int n = 0;
    for (auto& s : list) n += s == what ? 1 : 0;
    return n;
  }

  std::unique_ptr<platform::Runtime> runtime;
  std::filesystem::path folder;
  std::shared_ptr<platform::Store> store;
  std::unique_ptr<Pro> pro;
  std::unique_ptr<Savedata> savedata;
  std::shared_ptr<Main> main;
  StandInDay* day = nullptr;
  GumbleScene* gumble = nullptr;
  int standbys = 0;
  std::vector<std::string> sounds;
  std::vector<std::string> music;
};
