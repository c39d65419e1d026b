/*
 * Runs one business day by joining the floor, header, cash machine and day flow over one shared
 * ledger. _start fills the ledger from the saved state, binds the controls and opens the day; from
 * then on play_loop moves it each frame, as front_stats allows. A customer reaching the counter
 * gets a popup or is sent home. A claim taken to the shell game is settled on the return, in
 * _fukki. _remove takes the day down.
 */
#include "day/GameScene.h"

#include <algorithm>

#include "ads/Ad.h"
#include "ads/AdManager.h"
#include "app/Main.h"
#include "app/SettingsHost.h"
#include "app/SceneController.h"
#include "app/Setting_pop.h"
#include "common/PopTools.h"
#include "common/SoundMaster.h"
#include "common/Utility.h"
#include "data/Pro.h"
#include "data/Savedata.h"
#include "day/AnteData.h"
#include "day/Auto_Door.h"
#include "day/CashMachine.h"
#include "day/Charactor.h"
#include "day/ClaimSettlement.h"
#include "day/Claim_pop.h"
#include "day/DayEnd.h"
#include "day/DayFlow.h"
#include "day/DayHeader.h"
#include "day/OfficeFloor.h"
#include "platform/clip/clip_library.h"
#include "tutorial/Tutorial_pop.h"
#include "platform/tween/tween_manager.h"

using platform::Container;
using platform::DisplayObject;
using platform::MovieClip;

namespace {
void killTweensUnder(const DisplayObject& o) {
  platform::TweenManager::instance().killTweensOf(&o);
  if (auto* c = dynamic_cast<const Container*>(&o))
    for (auto& child : c->children()) killTweensUnder(*child);
}
}  // namespace

GameScene::GameScene(Main& m) : Scene(m) {
  // The classes must be bound before buildInto, so that the drawn clips come out as Auto_Door and
  // Claim_pop and findAs can find them by type.
  bindClasses();
  platform::ClipLibrary::instance().buildInto(*this, SYMBOL);
  name = SYMBOL;
  // The listener reads flow only when called, so it can be set up before flow exists. The order
  // below matters: the cash machine needs the header, and the flow needs both floor and header.
  floor = std::make_unique<OfficeFloor>(
      *this, ledger, main,
      OfficeFloor::Listener{[this](Charactor& c) { toArriveFront(c); }, [this] { commingClaimer(); },
                            [this](Charactor& c) { flow->nearsFront(c); }});
  header = std::make_unique<DayHeader>(*this, ledger, main, bindings);
  atm = std::make_unique<CashMachine>(*this, ledger, *header, main, bindings);
  flow = std::make_unique<DayFlow>(*this, ledger, *floor, *header, main, bindings);
  // Begun as the cover closed; again here in case the area changed since (a started decode is not redone).
  preload(main);
  // The day comes back to its music after a popup's, and ends with the result's.
  holdMusic(SoundMaster::BGM_GAME);
  holdMusic(SoundMaster::BGM_RESULT);
  // No music until the day opens.
  main.soundMaster->stopBGM();
  floor->undress();
  header->header_reload();
}

void GameScene::preload(Main& main) {
  OfficeFloor::preload(main, main.savedata->stageNo);
  main.soundMaster->preloadBGM(SoundMaster::BGM_GAME);
  main.soundMaster->preloadBGM(SoundMaster::BGM_RESULT);
}

// Members are destroyed after this body, so _remove can still use them. m_started keeps a scene
// already removed from being taken down twice.
GameScene::~GameScene() {
  if (m_started) _remove();
}

void GameScene::bindClasses() {
  auto& lib = platform::ClipLibrary::instance();
  lib.bindClass(Auto_Door::SYMBOL, [] { return std::make_shared<Auto_Door>(); });
  lib.bindClass(Claim_pop::SYMBOL, [] { return std::make_shared<Claim_pop>(); });
  DayFlow::bindClasses();
}

void GameScene::se(const char* n) { main.soundMaster->playSE(n); }

MovieClip* GameScene::clipAt(const std::string& path) const { return findAs<MovieClip>(path); }

void GameScene::_start() {
  // The ledger comes first because populate and dressOffice read stageNo from it. The popups are
  // set up before openDay plays the opening banner, whose end may call the tutorial.
  openLedger();
  floor->populate(ledger.stageNo);
  bindControls();
  m_started = true;
  preparePopups();
  dressOffice();
  openDay();
}

// The day's figures from the game state, and the clock at ten.
void GameScene::openLedger() {
  Savedata& sd = *main.savedata;
  ledger.rotLockCnt = 0;
  ledger.lastAngHour = START_HOUR - 2;
  ledger.lastAngMinute = 0;
  sd.resetNewsFlg();
  ledger.toDayBairitsu = sd.todayBairitsu;
  ledger.stageNo = sd.stageNo;
  ledger.keiyaku_cnt = 0;
  main.soundMaster->playBGM(SoundMaster::BGM_GAME);
  ledger._hour = START_HOUR;
  ledger._minute = 0;
  ledger.minuteCnt = 0;
  ledger.dayEndFlg = false;
  // These point at the saved game's own lists, not at copies, so a change on either side shows at
  // once.
  ledger.have_bukkenData = &sd.getHaveBukkenData();
  ledger.stock_Data = &sd.getHaveStockData();
  ledger.sinyou = std::clamp(sd.credit, 0, Savedata::SINYOU_LIMIT);
  ledger.money = sd.getMoney();
}

void GameScene::bindControls() {
  bindings.tap(find("quick_btn"), [this](platform::Event&) { _quick_btn(); });
  SettingsHost::bind(bindings, find("_header.setting_btn"), *this, main, [this] { close_setting_pop(); });
  bindings.tap(find("_header.jisha_btn"), [this](platform::Event&) { _jisha_btn(); });
  bindings.tap(find("atmMC"), [this](platform::Event& e) { atm->_tapATM(e.stageX, e.stageY); });
  bindings.tap(find("skipMC"), [this](platform::Event&) { _skip_btn(); });
  bindings.offer("startMC_comp", [this] { startMC_comp(); });
  bindings.offer("endMC_comp", [this] { endMC_comp(); });
  bindings.offer("stampSE", [this] { stampSE(); });
  bindings.offer("raitenMCEnd", [this] { raitenMCEnd(); });
  bindings.offer("notify_noticeMCend", [this] { header->notify_noticeMCend(); });
  bindings.frame([this] { play_loop(); });
}

void GameScene::preparePopups() {
  flow->_init();
  claimPop = findAs<Claim_pop>("claim_pop");
  if (claimPop) claimPop->_init(*this, main);
  if (auto* t = tutorialPop()) t->_init(main);
}

Tutorial_pop* GameScene::tutorialPop() const { return findAs<Tutorial_pop>("tutorial_pop"); }

void GameScene::call_tutorialClaim() {
  if (auto* t = tutorialPop()) t->callTutorialClaim(*this);
}

// The area's office, and the ads around it.
void GameScene::dressOffice() {
  floor->dress(ledger.stageNo);
  main.ad_fotter->_start();
  if (main.sinsaCheck()) main.ad_wide->_start(find("game_icon"));
}

// The notices, the opening banner, the cash machine and the press draw.
void GameScene::openDay() {
  Savedata& sd = *main.savedata;
  for (auto* n : {"skipMC", "noneMC"})
    if (auto* o = find(n)) o->visible = false;
  header->normaMC_reload();
  header->notice_reload();
  header->gauge_reload(false);
  PopTools::playFromStart(clipAt("eigyo_startMC"));
  se(SoundMaster::SE_PAPER);
  atm->begin(sd.atm_tapCnt, sd.atmLv);
  // A rate of r gives odds of r - 1 in 100.
  ledger.willBossyuFlg =
      DayEnd::drawsPress(main.pro->getSeikouritsuMasta(), ledger.sinyou, Utility::xGetRandom(1, 100), sd.days);
}

void GameScene::play_loop() {
  // A covering scene or a paused app freezes everything here. Otherwise the reputation banner and
  // the depth sort run in each state, while the clock needs front_stats 0: at 1 or 99 the clock,
  // doors and cash machine wait.
  if (ledger.taikiFlg || ledger.chudanFlg) return;
  header->hyouban_loop();
  if (ledger.front_stats == 0) {
    flow->clock_step(ledger.ksk_mode ? QUICK_MINUTE_TICKS : MINUTE_TICKS);
    floor->doorLoop();
    if (ledger._hour < FINISH_HOUR) {
      floor->openLoop();
      atm->tick();
    }
  } else if (ledger.front_stats == 2) {
    floor->doorLoop();
    flow->masscom_loop();
    // mascomChar can still be null during the visit, so this is tried each tick; the flag then
    // keeps the figure from being added twice.
    if (flow->mascomChar && !m_mascomSorted) {
      m_mascomSorted = true;
      floor->addToSort(flow->mascomChar.get());
    }
  }
  floor->depthSort();
}

void GameScene::toArriveFront(Charactor& c) {
  // Closes an arrival banner that is still playing. This runs before front_stats changes, so an ad
  // stopped for the banner can start again; the claim path below stops it once more.
  if (auto* banner = clipAt("raitenMC"); banner && banner->visible && banner->isPlaying()) raitenMCEnd();
  if (c.isMassCom) flow->toArriveMassCom();
  if (ledger._hour >= FINISH_HOUR) return;
  if (c.isAngry) {
    ledger.front_stats = 1;
    ledger.front_charactor = &c;
    call_talk_pop(true);
    return;
  }
  // With 5 contracts made or no stock held, the customer turns round at the counter. The draw
  // below relies on this check: size is then at least 1, and 3 held entries give the range 0 to 2.
  if (ledger.keiyaku_cnt >= DAY_NORMA || !ledger.holdsStock()) {
    floor->sendHome(c);
    return;
  }
  auto& held = *ledger.have_bukkenData;
  auto pick = Utility::xGetRandom(0, static_cast<std::int64_t>(held.size()) - 1);
  ledger.selectBukken = held[static_cast<std::size_t>(pick)];
  ledger.front_stats = 1;
  ledger.front_charactor = &c;
  call_talk_pop(false);
}

// The customer at the counter walks out and the office runs on.
void GameScene::leaveCounter() {
  // sendHome needs the figure, so it goes before the pointer is cleared; front_stats 0 then lets
  // the clock run again.
  if (ledger.front_charactor) floor->sendHome(*ledger.front_charactor);
  ledger.anteData.reset();
  ledger.front_charactor = nullptr;
  ledger.front_stats = 0;
}

void GameScene::call_talk_pop(bool isAngry) {
  if (!ledger.front_charactor) return;
  if (!isAngry) {
    flow->call_talk_pop();
    return;
  }
  auto bukken = ledger.front_charactor->getClaimBukken();
  ledger.anteData = AnteData::forClaim(bukken, ledger.toDayBairitsu);
  if (!ledger.anteData || !claimPop) {
    // Nothing to claim about: the customer just leaves.
    leaveCounter();
    return;
  }
  ledger.raitenAdStopFlg = false;
  flow->stop_IconAd();
  claimPop->_start(ledger.front_charactor->getMyData(), ledger.anteData, bukken);
}

void GameScene::selectEnd(int btnNo) {
  // A refused claim leaves no stake behind.
  if (btnNo == 0) ledger.anteData.reset();
  flow->selectEnd(btnNo);
}

std::shared_ptr<CharData> GameScene::getChallenger() const {
  return ledger.front_charactor ? ledger.front_charactor->getMyData() : nullptr;
}

void GameScene::gotoGumble() {
  flow->stop_IconAd();
  // Set before the scene is added, so that _fukki knows this return has a claim to settle;
  // anteData stays in the ledger for the shell game to read.
  ledger.toBattleFlg = true;
  if (main.sceneController) main.sceneController->addScene("GumbleScene", false);
}

void GameScene::after_gumble() {
  flow->start_IconAd();
  auto o = ClaimSettlement::settle(ledger.anteData.get(), ledger.battleResult, *main.savedata, ledger.money,
                                   ledger.today_coinValue, ledger.sinyou);
  if (o.settled) {
    if (o.won) {
      if (ledger.front_charactor) ledger.front_charactor->setEmotion(2);
      se(SoundMaster::SE_CASHER);
      // The number of the turn shows the reward; the turn does not move on.
      header->showGain(atm->bill_itr, o.money);
    } else if (ledger.front_charactor) {
      ledger.front_charactor->setEmotion(5);
    }
    header->hyoubanMC_start(o.henka);
    header->header_reload();
    header->gauge_reload(true);
  }
  leaveCounter();
}

void GameScene::commingClaimer() {
  PopTools::playFromStart(clipAt("raitenMC"));
  se(SoundMaster::SE_ALERT);
  // The mark is set only when this banner stops a running ad, so raitenMCEnd does not start one
  // that was off before.
  if (main.ad_wide->is_start()) {
    ledger.raitenAdStopFlg = true;
    flow->stop_IconAd();
  }
}

void GameScene::raitenMCEnd() {
  if (auto* banner = clipAt("raitenMC")) {
    banner->stop();
    banner->visible = false;
  }
  // Both the banner's cue and toArriveFront lead here; with the mark cleared, a second call only
  // hides the banner.
  if (ledger.raitenAdStopFlg) {
    ledger.raitenAdStopFlg = false;
    if (ledger.front_stats == 0) flow->start_IconAd();
  }
}

void GameScene::endMC_comp() {
  if (auto* banner = clipAt("eigyo_endMC")) {
    banner->stop();
    banner->visible = false;
  }
  flow->call_result();
}

void GameScene::_quick_btn() {
  se(SoundMaster::SE_CLICK);
  ledger.ksk_mode = !ledger.ksk_mode;
  if (auto* b = clipAt("quick_btn")) b->gotoAndStop(ledger.ksk_mode ? "onFrame" : "offFrame");
  floor->setQuickMode(ledger.ksk_mode);
}

void GameScene::_skip_btn() {
  const DayLedger& l = ledger;
  // Skipping is refused during a press visit, while a contract can still be made, and from 16:59
  // on. With 5 contracts at 14:20 the clock jumps to 16:59; with 3 contracts and stock held, only
  // the failure sound plays.
  if (l.front_stats == 2 || (l.holdsStock() && l.keiyaku_cnt < DAY_NORMA) || (l._hour == 16 && l._minute >= 59) ||
      l._hour >= FINISH_HOUR) {
    se(SoundMaster::SE_FAILED);
    return;
  }
  se(SoundMaster::SE_CLICK);
  ledger._hour = 16;
  ledger._minute = 59;
  header->header_reload();
}

void GameScene::_jisha_btn() {
  se(SoundMaster::SE_CLICK);
  if (main.adManager) main.adManager->_start_jishaWall();
}

void GameScene::startMC_comp() {
  if (auto* banner = clipAt("eigyo_startMC")) {
    banner->visible = false;
    banner->stop();
  }
  if (auto* t = tutorialPop(); t && t->callTutorial(*this)) {
    // Parks the counter state and sets 99, a value for which play_loop runs no clock;
    // notify_closeTutorial puts the parked value back.
    ledger.b_stats = ledger.front_stats;
    ledger.front_stats = 99;
  }
}

void GameScene::_taiki() {
  if (auto* banner = clipAt("raitenMC")) {
    banner->stop();
    banner->visible = false;
  }
  ledger.taikiFlg = true;
}

void GameScene::_fukki() {
  ledger.taikiFlg = false;
  main.ad_fotter->_start();
  main.soundMaster->playBGM(SoundMaster::BGM_GAME);
  // Cleared before settling, so that a later return from another scene does not settle the claim
  // again.
  if (ledger.toBattleFlg) {
    ledger.toBattleFlg = false;
    after_gumble();
  }
}

void GameScene::_remove() {
  // A day left before its closing save leaves no trace, as if the app had
  // been killed: what it changed in memory (cash machine money, claims,
  // sales, the held lists) goes back to the stored state.
  bool abandoned = m_started && ledger.rotLockCnt == 0;
  // Taps, cues and the frame loop go first, so none of them can reach parts that are being taken
  // down.
  bindings.clear();
  m_started = false;
  // Whatever moves in the office (figures, gauge, shake, popups) stops with it.
  killTweensUnder(*this);
  floor->clear();
  ledger.front_charactor = nullptr;
  atm->_remove();
  flow->_remove();
  if (claimPop) claimPop->_remove();
  // The pointer does not own the popup, so it is cleared before the loop below takes claim_pop out
  // of the scene.
  claimPop = nullptr;
  if (auto* t = tutorialPop()) t->_remove();
  ledger.anteData.reset();
  for (auto* n : {"talk_pop", "select_pop", "result_pop", "claim_pop", "bossyu_pop", "tutorial_pop"})
    if (auto* pop = clipAt(n)) {
      pop->stop();
      pop->removeFromParent();
    }
  ledger.have_bukkenData = nullptr;
  ledger.stock_Data = nullptr;
  ledger.selectBukken.reset();
  // Reloading comes last, after the ledger has let go of its pointers into the held lists.
  if (abandoned && main.savedata) main.savedata->_load();
}

void GameScene::_delete() {
  floor->undress();
  atm->_delete();
  header->clearGains();
}
