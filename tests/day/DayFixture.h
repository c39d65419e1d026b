#pragma once
// A headless office day: the drawn content, small master tables, a store in
// a temporary folder and a seeded random source. Ticks and taps only.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Main.h"
#include "common/MyClickManager.h"
#include "data/Pro.h"
#include "data/Savedata.h"
#include "day/Auto_Door.h"
#include "day/Charactor.h"
#include "day/GameScene.h"
#include "platform/clip/clip_library.h"
#include "platform/runtime/content_loader.h"
#include "platform/runtime/runtime.h"
#include "platform/store/store.h"

// Ten customers of area 1; cash machine levels needing 3 taps, then none;
// a success-rate table with the press rate given for every row.
inline std::map<std::string, std::string> dayTables(int pressRate = 0) {
  std::string chars;
  for (int no = 1; no <= 10; ++no) {
    chars += std::to_string(no) + ",1,区,"+ std::to_string(no) + ",職,男,20,客" + std::to_string(no);
    for (int i = 8; i <= 16; ++i) chars += ",s";
    chars += ",1\r";
  }
  std::string rates;
  for (int i = 0; i <= 100; ++i) rates += "100,50,30," + std::to_string(pressRate) + "\r";
  return {{"bukkenMasta", "1,区1,1,物件1,100,10,1,説明,3,住居,傷\r1,区1,1,物件2,100,20,2,説明,3,住居,傷"},
          {"charactorMasta", chars},
          {"debtMasta", "0,1,1,0\r100,1,1,1"},
          {"officeMasta", "1,a,1,0,o1,d,0"},
          {"atmMasta", "1,3,1\r2,0,5"},
          {"seikouritsuMasta", rates},
          {"masscomMasta", "記者Ｋ,今日の売上げはいただきます,また来ますよ"}};
}

class DayFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::RuntimeOptions o;
    o.headless = true;
    o.seed = 7;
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
    main.myClickManager = std::make_unique<MyClickManager>();
  }
  void TearDown() override {
    if (scene) {
      scene->_remove();
      scene->removeFromParent();
      scene.reset();
    }
    savedata.reset();
    store.reset();
    std::filesystem::remove_all(folder);
  }

  // Builds the day with the tables and a held stock (empty: nothing held).
  void startDay(int pressRate = 0, std::vector<int> stock = {3}) {
    pro = std::make_unique<Pro>(dayTables(pressRate));
    savedata = std::make_unique<Savedata>(store, *pro);
    for (std::size_t i = 0; i < stock.size(); ++i)
      savedata->addBukkenData(pro->getSingleBukkenData(1, static_cast<int>(i) + 1), stock[i]);
    DayServices s;
    s.savedata = savedata.get();
    s.pro = pro.get();
    s.playSE = [this](const std::string& n) { sounds.push_back(n); };
    s.toStandby = [this] { ++toStandbyCalls; };
    makeScene(std::move(s));
  }
  void makeScene(DayServices s) {
    scene = std::make_shared<GameScene>(main, std::move(s));
    runtime->stage().addChild(scene);
    scene->_start();
  }
  void ticks(int n) {
    for (int i = 0; i < n; ++i) runtime->step();
  }
  void tap(const std::string& path) {
    auto* o = scene->find(path);
    ASSERT_NE(o, nullptr) << path;
    auto b = o->getBounds(nullptr);
    runtime->stage().pointerDown(b.x + b.width / 2, b.y + b.height / 2);
    runtime->stage().pointerUp(b.x + b.width / 2, b.y + b.height / 2);
  }
  int inVisit() const {
    int n = 0;
    for (auto& c : scene->charactors()) n += c->isActive() ? 1 : 0;
    return n;
  }
  int seatsTaken() const {
    int n = 0;
    for (int s : scene->chairs_stats) n += s;
    return n;
  }

  std::unique_ptr<platform::Runtime> runtime;
  std::filesystem::path folder;
  std::shared_ptr<platform::Store> store;
  Main main;
  std::unique_ptr<Pro> pro;
  std::unique_ptr<Savedata> savedata;
  std::shared_ptr<GameScene> scene;
  std::vector<std::string> sounds;
  int toStandbyCalls = 0;
};
