#pragma once
// Claims and the shell game on the shared application root, with a
// stand-in day scene that the shell game is pushed over.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "MainFixture.h"
#include "day/AnteData.h"
#include "day/ClaimHost.h"
#include "day/GumbleScene.h"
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
};

class ClaimFixture : public MainFixture {
 protected:
  ClaimFixture() : MainFixture(11) {}
  void SetUp() override {
    MainFixture::SetUp();
    useTables(claimTables());
    main->sceneController->registScence("StandInDay", [this](Main& m) {
      auto s = std::make_shared<StandInDay>(m);
      day = s.get();
      return s;
    });
    main->sceneController->registScence("GumbleScene", [this](Main& m) {
      auto scene = std::make_shared<GumbleScene>(m);
      gumble = scene.get();
      return scene;
    });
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

  StandInDay* day = nullptr;
  GumbleScene* gumble = nullptr;
};
