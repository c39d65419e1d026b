#pragma once
// One business day in the office: the clock from 10:00 to 17:00, the
// customers walking in, sitting and reaching the counter, the cash machine
// and the header, and the hand-over to the day end.
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "app/Scene.h"
#include "data/BukkenData.h"
#include "data/CharData.h"
#include "data/Savedata.h"
#include "day/CharactorHost.h"
#include "day/ClaimHost.h"

class AnteData;
class Auto_Door;
class Charactor;
class Claim_pop;
class DayFlow;
namespace platform {
class Animation;
class BitmapData;
class Stage;
class TextField;
}

class GameScene : public Scene, public CharactorHost, public ClaimHost {
 public:
  static constexpr const char* SYMBOL = "GameScene";
  static constexpr int START_HOUR = 10;
  static constexpr int FINISH_HOUR = 17;
  static constexpr int DAY_NORMA = 5;
  static constexpr int ANGRY_LIMIT = 4;
  static constexpr int CHAR_LIMIT = 10;
  static constexpr int SPAWN_SPAN = 45;
  static constexpr int MINUTE_TICKS = 6;
  static constexpr int QUICK_MINUTE_TICKS = 3;
  static constexpr int SEATS = 6;

  explicit GameScene(Main& main);
  ~GameScene() override;

  // Scene lifecycle.
  void _start() override;
  void _remove() override;
  void _taiki() override;
  void _fukki() override;
  bool has(SceneOp) const override { return true; }
  void _delete() override;
  void _chudan() override { chudanFlg = true; }
  void _active() override { chudanFlg = false; }

  void play_loop();

  // For the figures.
  bool isDoorOpen() const override;
  void open_door() override;
  platform::DisplayObject* getNearChair(const platform::DisplayObject* approach) const override;
  void removeAtSeat(const platform::DisplayObject* seat) override;
  platform::DisplayObject* counterSeat() const override { return sit_p[0]; }
  void toArriveFront(Charactor& charactor) override;
  void commingClaimer() override;

  // The customer flow.
  platform::DisplayObject* getKuuseki();
  std::deque<platform::DisplayObject*> getRoute(platform::DisplayObject* start, platform::DisplayObject* goal);
  void call_front_loop();
  // Places a figure at the counter's approach point and sends it out.
  void sendHome(Charactor& charactor);

  // The counter: talk and price popups, or the claim popup for an angry customer.
  void call_talk_pop(bool isAngry);
  void end_talk_pop();
  // 0 throws the customer out (also the claim popup's refusal), 1..3 the offered multiplier.
  void selectEnd(int btnNo) override;
  void talk_after_end();
  struct Claim {
    bool angry = false;
    std::shared_ptr<BukkenData> bukken;
  };
  Claim rollClaim(Charactor& charactor);

  // Claims and the shell game.
  void gotoGumble() override;
  void call_tutorialClaim() override {}
  void playClaimSE(const std::string& name) override { se(name.c_str()); }
  std::shared_ptr<CharData> getChallenger() const override;
  std::shared_ptr<AnteData> getBattleAnte() const override { return anteData; }
  double getToDayBairitsu() const override { return toDayBairitsu; }
  void gumbleResult(bool judgement) override { battleResult = judgement; }
  void after_gumble();

  // Day end.
  void toArriveMassCom();
  void notify_bossyuEnd();
  void call_dayEnd();
  void _dayEndSave();
  void endMC_comp();
  void stampSE() { se("stamp"); }
  void call_result();
  void result_close();

  // Header, notices and the cash machine.
  void header_reload();
  void gauge_reload(bool animationFlg);
  void hyoubanMC_start(int henka);
  void hyouban_loop();
  void notice_reload();
  void notify_noticeMCend();
  void normaMC_reload();
  void raitenMCEnd();
  void vibration_loop();
  void _tapATM(double stageX, double stageY);

  // Controls.
  void _quick_btn();
  void _skip_btn();
  void _setting_btn();
  void _jisha_btn();
  void close_setting_pop() {}
  void stop_IconAd();
  void start_IconAd();
  void startMC_comp();
  void notify_closeTutorial() { front_stats = b_stats; }
  void notify_tutorialEnd() {}
  int getSinyou() const { return sinyou; }

  const std::vector<std::shared_ptr<Charactor>>& charactors() const { return charactorList; }
  Auto_Door* door() const { return _door; }
  platform::DisplayObject* point(const std::string& name) const;

  // Clock.
  int _hour = START_HOUR;
  int _minute = 0;
  int minuteCnt = 0;
  bool dayEndFlg = false;
  // Counter: 0 running, 1 customer at the counter, 2 press visit, 99 tutorial page.
  int front_stats = 0;
  int b_stats = 0;
  Charactor* front_charactor = nullptr;
  bool taikiFlg = false;
  bool chudanFlg = false;
  bool ksk_mode = false;
  std::array<int, SEATS> chairs_stats{};
  int delay_cnt = 0;

  int stageNo = 1;
  int sinyou = 0;
  double money = 0;
  std::int32_t keiyaku_cnt = 0;
  // 64-bit: late in the game a day's sums pass 32 bits.
  std::int64_t today_sellValue = 0;
  std::int64_t today_coinValue = 0;
  double toDayBairitsu = 1;
  Savedata::BukkenList* have_bukkenData = nullptr;
  Savedata::StockList* stock_Data = nullptr;
  std::shared_ptr<BukkenData> selectBukken;
  std::vector<std::shared_ptr<BukkenData>> keiyakuLog;
  std::vector<int> bairitsuLog;
  std::vector<bool> seikouLog;
  std::vector<std::shared_ptr<CharData>> buyerLog;

  bool willBossyuFlg = false;
  bool wasBossyuFlg = false;
  int rotLockCnt = 0;
  int dayAngryCnt = 0;
  int lastAngHour = START_HOUR - 2;
  int lastAngMinute = 0;

  // Cash machine.
  int atmLv = 1;
  std::int64_t atmExp = 0;
  int mustAtmExp = 0;
  std::int64_t atmValue = 0;
  int tapATM_invalidCnt = 0;
  int bill_itr = 0;
  int vib_cnt = 100;
  static constexpr int vib_span = 360;

  bool toBattleFlg = false;
  std::shared_ptr<AnteData> anteData;
  bool battleResult = false;
  bool raitenAdStopFlg = false;
  int h_auto_cnt = 0;

  // The counter and closing work, and the claim popup.
  std::unique_ptr<DayFlow> flow;
  Claim_pop* claimPop = nullptr;

 private:
  void se(const char* name);
  void clock_step();
  void spawn_step();
  void readAtmRow();
  bool isStarted() const { return m_started; }
  platform::MovieClip* clipAt(const std::string& path) const;
  platform::TextField* textAt(const std::string& path) const;
  void setPicture(platform::DisplayObject* holder, std::shared_ptr<const platform::BitmapData> data, bool centre,
                  double px = 0, double py = 0);

  // The tutorial overlay is not built yet: no day page ever shows.
  bool callTutorial() const { return false; }

  bool m_started = false;
  bool m_mascomSorted = false;
  platform::Stage* m_stage = nullptr;

  Auto_Door* _door = nullptr;
  std::array<platform::DisplayObject*, SEATS> chair_p{};  // approach points
  std::array<platform::DisplayObject*, SEATS> sit_p{};    // seat markers
  std::array<platform::DisplayObject*, SEATS> chairs{};   // chair holders, seat order
  platform::DisplayObject* out_start[2]{};
  std::vector<std::shared_ptr<Charactor>> charactorList;
  std::vector<platform::DisplayObject*> sortList;

  double gaugeFullWidth = 0;
  std::shared_ptr<platform::Animation> gaugeTween;
  std::shared_ptr<platform::Animation> vibTween;
  double atmBaseX = 0;
  std::shared_ptr<platform::Container> billLayer;
  std::vector<std::shared_ptr<platform::MovieClip>> bills;
  std::vector<std::shared_ptr<platform::MovieClip>> nums;
  std::shared_ptr<platform::MovieClip> atmLvUp;
  std::string bairitsuTemplate;
  std::string hyoubanTemplate;
};
