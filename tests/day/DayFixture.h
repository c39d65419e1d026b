#pragma once
// A headless office day on the shared application root.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "MainFixture.h"
#include "day/Auto_Door.h"
#include "day/Charactor.h"
#include "day/CashMachine.h"
#include "day/DayFlow.h"
#include "day/DayHeader.h"
#include "day/GameScene.h"
#include "day/OfficeFloor.h"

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

class DayFixture : public MainFixture {
 protected:
  DayFixture() : MainFixture(7) {}
  void TearDown() override {
    if (scene) {
      scene->_remove();
      scene->removeFromParent();
      scene.reset();
    }
    MainFixture::TearDown();
  }

  // Builds the day with the tables and a held stock (empty: nothing held).
  void startDay(int pressRate = 0, std::vector<int> stock = {3}) {
    useTables(dayTables(pressRate));
    for (std::size_t i = 0; i < stock.size(); ++i)
      savedata->addBukkenData(pro->getSingleBukkenData(1, static_cast<int>(i) + 1), stock[i]);
    makeScene();
  }
  void makeScene() {
    scene = std::make_shared<GameScene>(*main);
    runtime->stage().addChild(scene);
    scene->_start();
  }
  void tap(const std::string& path) {
    auto* o = scene->find(path);
    ASSERT_NE(o, nullptr) << path;
    tapAt(o);
  }
  int inVisit() const {
    int n = 0;
    for (auto& c : scene->floor->charactors()) n += c->isActive() ? 1 : 0;
    return n;
  }
  int seatsTaken() const {
    int n = 0;
    for (int s : scene->floor->chairs_stats) n += s;
    return n;
  }

  std::shared_ptr<GameScene> scene;
};
