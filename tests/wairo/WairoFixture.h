/*
 * Sets up small data tables and registers the bribe screen so that tests can open it over the hub
 * with a chosen reputation and sum of money. open() fills savedata first and then changes scenes,
 * and the text helpers read what the screen shows.
 */
#pragma once
// The bribe screen pushed over a stand-in hub, on the shared headless root.
#include <map>
#include <string>

#include "day/MainFixture.h"
#include "platform/text/text_field.h"
#include "wairo/Hyouban_pop.h"
#include "wairo/Wairo_pop.h"

// Debt row 1 pays 1000 (a base price of 200); every reputation's press rate
// is 100 - reputation, so the chance shown tells which row was read.
inline std::map<std::string, std::string> wairoTables() {
  std::string rates;
  for (int i = 0; i <= 100; ++i) rates += "100,50,30," + std::to_string(i) + "\r";
  return {{"bukkenMasta", "1,区1,1,青葉荘,100,120,1,説明,3,住居,雨漏り"},
          {"charactorMasta", "1,1,区,1,会社員,男,30,客,欲しい,良い,残念,a,b,c,勝負だ,負けた,勝った,1"},
          {"debtMasta", "0,1,1,0\r1000,1,1,1\r3000,1,1,1"},
          {"officeMasta", "1,a,1,0,o1,d,0"},
          {"atmMasta", "1,3,1\r2,0,5"},
          {"seikouritsuMasta", rates}};
}

class WairoFixture : public MainFixture {
 protected:
  WairoFixture() : MainFixture(5) {}
  void SetUp() override {
    MainFixture::SetUp();
    main->ad_feed2 = main->adManager->addInFeed(600, 120);
    useTables(wairoTables());
    main->sceneController->registScence("Wairo_pop", [this](Main& m) {
      auto s = std::make_shared<Wairo_pop>(m);
      // The scene goes to the controller, and the fixture keeps only a raw pointer to the one
      // created last. It must not be used once that scene has gone.
      wairo = s.get();
      return s;
    });
  }
  void open(int credit, double money) {
    // Credit and money are set before the screen is created, so the offer it shows is worked out
    // from them.
    savedata->credit = credit;
    savedata->setMoney(money);
    main->sceneController->toScene("StandbyScene", false);
    settle();
    main->sceneController->addScene("Wairo_pop", false);
    settle();
    ASSERT_NE(wairo, nullptr);
    ASSERT_EQ(main->sceneController->currentClass(), "Wairo_pop");
  }
  std::string text(const std::string& path) const {
    auto* t = wairo->findAs<platform::TextField>(path);
    // A missing field gives a marker naming the path, so an expectation fails with a readable
    // message where a null pointer would crash.
    return t ? t->text() : "<missing " + path + ">";
  }
  std::string html(const std::string& path) const {
    auto* t = wairo->findAs<platform::TextField>(path);
    return t ? t->htmlText() : "<missing " + path + ">";
  }
  platform::DisplayObject* yes() const { return wairo->find("_interface._dialog.yes_btn"); }
  platform::DisplayObject* no() const { return wairo->find("_interface._dialog.no_btn"); }

  Wairo_pop* wairo = nullptr;
};
