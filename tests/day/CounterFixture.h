#pragma once
// The office day with its counter, press and result popups, reached
// through the scene's own day flow.
#include <memory>
#include <string>

#include "DayFixture.h"
#include "day/Bossyu_pop.h"
#include "day/DayFlow.h"
#include "day/Result_pop.h"
#include "day/Select_pop.h"
#include "day/Shousai_pop.h"
#include "day/Talk_pop.h"
#include "platform/text/text_field.h"

class CounterFixture : public DayFixture {
 protected:
  void TearDown() override {
    flow = nullptr;
    DayFixture::TearDown();
  }

  // rates: the 1x, 2x and 3x percentages and the press rate of every row.
  void open(const std::string& rates = "100,50,30,0", std::vector<int> stock = {3}, double hoseichi = 1,
            double bairitsu = 1) {
    auto t = dayTables();
    std::string rows;
    for (int i = 0; i <= 100; ++i) rows += rates + "\r";
    t["seikouritsuMasta"] = rows;
    t["masscomMasta"] = "記者Ｋ,今日の売上げはいただきます,また来ますよ";
    if (hoseichi != 1) {
      std::string& c = t["charactorMasta"];
      for (std::size_t at = c.find(",1\r"); at != std::string::npos; at = c.find(",1\r", at + 3))
        c.replace(at, 3, "," + std::to_string(hoseichi) + "\r");
    }
    useTables(t);
    for (std::size_t i = 0; i < stock.size(); ++i)
      savedata->addBukkenData(pro->getSingleBukkenData(1, static_cast<int>(i) + 1), stock[i]);
    savedata->todayBairitsu = bairitsu;
    makeScene();
    flow = scene->flow.get();
  }

  // The first figure of the pool sits at the counter and asks for a held kind.
  Charactor& arrive(std::size_t kind = 0) {
    auto& c = *scene->floor->charactors().front();
    scene->ledger.front_stats = 1;
    scene->ledger.front_charactor = &c;
    scene->ledger.selectBukken = (*scene->ledger.have_bukkenData)[kind];
    flow->call_talk_pop();
    return c;
  }
  // Through the wish and the price popup to the board.
  void offer(int btn) {
    tap("talk_pop._bg");
    ticks(24);
    ticks(8);  // the price popup's fade-in
    tap(btn == 0 ? "select_pop.dust_btn" : "select_pop.btn" + std::to_string(btn));
  }
  std::string textOf(const std::string& path) const {
    auto* t = scene->findAs<platform::TextField>(path);
    return t ? t->text() : "<missing " + path + ">";
  }
  int count(const std::string& sound) const { return MainFixture::count(sounds, sound); }
  Talk_pop& talk() { return *flow->talk_pop(); }
  Select_pop& select() { return *flow->select_pop(); }
  Result_pop& result() { return *flow->result_pop(); }
  Bossyu_pop& bossyu() { return *flow->bossyu_pop(); }

  DayFlow* flow = nullptr;
};
