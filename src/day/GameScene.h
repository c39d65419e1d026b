#pragma once
// One business day in the office: the clock from 10:00 to 17:00, the
// customers walking in, sitting and reaching the counter, the cash machine
// and the header, and the hand-over to the day end. The scene wires these
// together; the day's state is its ledger, the floor, header, cash machine
// and day flow do the work.
#include <memory>
#include <string>

#include "app/Scene.h"
#include "day/ClaimHost.h"
#include "day/DayLedger.h"
#include "tutorial/TutorialHost.h"

class AnteData;
class CashMachine;
class Charactor;
class Claim_pop;
class DayFlow;
class DayHeader;
class OfficeFloor;
class Tutorial_pop;

class GameScene : public Scene, public ClaimHost, public TutorialHost {
 public:
  static constexpr const char* SYMBOL = "GameScene";
  static constexpr int START_HOUR = DayLedger::START_HOUR;
  static constexpr int FINISH_HOUR = DayLedger::FINISH_HOUR;
  static constexpr int DAY_NORMA = DayLedger::DAY_NORMA;
  static constexpr int MINUTE_TICKS = 6;
  static constexpr int QUICK_MINUTE_TICKS = 3;

  explicit GameScene(Main& main);
  // The day's figures, office and music, decoding ahead of the construction and the start.
  static void preload(Main& main);
  ~GameScene() override;

  // Scene lifecycle.
  void _start() override;
  void _remove() override;
  void _taiki() override;
  void _fukki() override;
  bool has(SceneOp) const override { return true; }
  void _delete() override;
  void _chudan() override { ledger.chudanFlg = true; }
  void _active() override { ledger.chudanFlg = false; }

  void play_loop();

  // The counter: talk and price popups, or the claim popup for an angry customer.
  void toArriveFront(Charactor& charactor);
  void commingClaimer();
  void call_talk_pop(bool isAngry);
  // 0 throws the customer out (also the claim popup's refusal), 1..3 the offered multiplier.
  void selectEnd(int btnNo) override;

  // Claims and the shell game.
  void gotoGumble() override;
  void call_tutorialClaim() override;
  void playClaimSE(const std::string& name) override { se(name.c_str()); }
  std::shared_ptr<CharData> getChallenger() const override;
  std::shared_ptr<AnteData> getBattleAnte() const override { return ledger.anteData; }
  double getToDayBairitsu() const override { return ledger.toDayBairitsu; }
  void gumbleResult(bool judgement) override { ledger.battleResult = judgement; }
  void after_gumble();

  // Cues of the drawn content.
  void startMC_comp();
  void endMC_comp();
  void stampSE() { se("stamp"); }
  void raitenMCEnd();

  // Controls.
  void _quick_btn();
  void _skip_btn();
  void _jisha_btn();
  void close_setting_pop() {}
  // Tutorial host.
  Kind tutorialKind() const override { return Kind::Game; }
  void notify_closeTutorial() override { ledger.front_stats = ledger.b_stats; }
  void notify_tutorialEnd() override {}
  Tutorial_pop* tutorialPop() const;
  int getSinyou() const { return ledger.sinyou; }

  DayLedger ledger;
  std::unique_ptr<OfficeFloor> floor;
  std::unique_ptr<DayHeader> header;
  std::unique_ptr<CashMachine> atm;
  // The counter and closing work, and the claim popup.
  std::unique_ptr<DayFlow> flow;
  Claim_pop* claimPop = nullptr;

 private:
  // Construction.
  void bindClasses();
  // _start.
  void openLedger();
  void bindControls();
  void preparePopups();
  void dressOffice();
  void openDay();

  void se(const char* name);
  void leaveCounter();
  platform::MovieClip* clipAt(const std::string& path) const;

  bool m_started = false;
  bool m_mascomSorted = false;
};
