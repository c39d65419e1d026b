#include "day/DayFlow.h"

#include <algorithm>
#include <cmath>

#include "ads/AdManager.h"
#include "app/Main.h"
#include "app/SceneController.h"
#include "common/MyClickManager.h"
#include "common/SoundMaster.h"
#include "common/Utility.h"
#include "data/Pro.h"
#include "data/Savedata.h"
#include "day/Auto_Door.h"
#include "day/Bossyu_pop.h"
#include "day/Charactor.h"
#include "day/GameScene.h"
#include "day/Judgement.h"
#include "common/PopTools.h"
#include "day/Result_pop.h"
#include "day/Select_pop.h"
#include "day/Shousai_pop.h"
#include "day/Talk_pop.h"
#include "platform/clip/clip_library.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_group.h"

using platform::MovieClip;

DayFlow::DayFlow(GameScene& scene, Main& main) : m_scene(scene), m_main(main) {}

DayFlow::~DayFlow() { _remove(); }

void DayFlow::bindClasses() {
  auto& lib = platform::ClipLibrary::instance();
  lib.bindClass(Talk_pop::SYMBOL, [] { return std::make_shared<Talk_pop>(); });
  lib.bindClass(Select_pop::SYMBOL, [] { return std::make_shared<Select_pop>(); });
  lib.bindClass(Result_pop::SYMBOL, [] { return std::make_shared<Result_pop>(); });
  lib.bindClass(Shousai_pop::SYMBOL, [] { return std::make_shared<Shousai_pop>(); });
  lib.bindClass(Bossyu_pop::SYMBOL, [] { return std::make_shared<Bossyu_pop>(); });
}

void DayFlow::_init() {
  auto child = [this]<class T>(const char* n, std::weak_ptr<T>& into) {
    into = std::dynamic_pointer_cast<T>(m_scene.childPtr(m_scene.find(n)));
    if (auto p = into.lock()) p->_init(*this);
  };
  child("talk_pop", m_talk);
  child("select_pop", m_select);
  child("result_pop", m_result);
  child("bossyu_pop", m_bossyu);
}

void DayFlow::_remove() {
  if (auto* p = talk_pop()) p->_remove();
  if (auto* p = select_pop()) p->_remove();
  if (auto* p = result_pop()) p->_remove();
  if (auto* p = bossyu_pop()) p->_remove();
  m_talk.reset();
  m_select.reset();
  m_result.reset();
  m_bossyu.reset();
  if (m_blackout) m_blackout->stop();
  m_blackout.reset();
  if (mascomChar) {
    mascomChar->_remove();
    mascomChar->removeFromParent();
  }
  mascomChar.reset();
}

// --- Counter -----------------------------------------------------------

void DayFlow::call_talk_pop() {
  if (auto* p = talk_pop(); p && m_scene.front_charactor) p->_start(*m_scene.front_charactor);
}

void DayFlow::end_talk_pop() {
  m_scene.stop_IconAd();
  auto* select = select_pop();
  if (!select || !m_scene.front_charactor) return;
  select->setBukkenList(m_scene.have_bukkenData, m_scene.stock_Data);
  select->setWantBukkenData(m_scene.selectBukken);
  select->setCharactor(m_scene.front_charactor->getMyData());
  select->_start();
}

int DayFlow::getSeikouritsu(int btnNo, double hoseichi) const {
  return Judgement::getSeikouritsu(m_main.pro->getSeikouritsuMasta(), m_scene.sinyou, btnNo, hoseichi);
}

void DayFlow::selectEnd(int btnNo) {
  Charactor* c = m_scene.front_charactor;
  if (!c) return;
  auto r = static_cast<int>(Utility::xGetRandom(1, 100));
  const auto& buyer = c->getMyData();
  int rate = getSeikouritsu(btnNo, buyer ? buyer->getHoseichi() : 1);
  int pattern = Judgement::getPattern(btnNo, r, rate);

  if (pattern == Judgement::DUST) {
    if (!m_scene.isDoorOpen()) m_scene.open_door();
    m_main.soundMaster->playSE(SoundMaster::SE_FLY);
    m_scene.front_stats = 0;
    m_scene.front_charactor = nullptr;
    c->toFlyAway();
    for (auto* n : {"_shu", "_spring"})
      if (auto* clip = m_scene.findAs<MovieClip>(n)) clip->gotoAndPlay(1);
    return;
  }

  auto bukken = m_scene.selectBukken;
  if (!bukken) return;
  int henka = Judgement::getSinyouHenka(pattern);
  auto uriage = Judgement::getUriage(*bukken, pattern, m_scene.toDayBairitsu);
  m_scene.hyoubanMC_start(henka);
  m_scene.sinyou = Judgement::clampSinyou(m_scene.sinyou + henka);
  m_scene.today_sellValue += static_cast<decltype(m_scene.today_sellValue)>(uriage);
  m_scene.money = std::min(m_scene.money + static_cast<double>(uriage), Main::INFINITY_MONEY);

  m_scene.sendHome(*c);
  bool ok = Judgement::isSuccess(pattern);
  m_scene.keiyakuLog.push_back(bukken);
  m_scene.bairitsuLog.push_back(btnNo);
  m_scene.seikouLog.push_back(ok);
  m_scene.buyerLog.push_back(buyer);
  c->setEmotion(Judgement::getEmotion(pattern));

  if (ok) {
    ++m_scene.keiyaku_cnt;
    m_main.savedata->setContractLog(*bukken);
    if (m_scene.have_bukkenData && m_scene.stock_Data)
      Judgement::takeOneStock(*m_scene.have_bukkenData, *m_scene.stock_Data, bukken.get());
    m_scene.notice_reload();
  }
  if (auto* p = talk_pop()) p->after_start(pattern, *bukken);
  m_scene.normaMC_reload();
  m_scene.start_IconAd();
  m_scene.gauge_reload(true);
}

void DayFlow::talk_after_end() {
  m_scene.front_stats = 0;
  m_scene.front_charactor = nullptr;
  PopTools::show(m_scene.find("hyoubanMC"), false);
}

// --- Day end -----------------------------------------------------------

void DayFlow::call_dayEnd() {
  if (DayEnd::isCalledOff(m_main.pro->getSeikouritsuMasta(), m_scene.sinyou))
    m_scene.willBossyuFlg = false;
  if (m_scene.willBossyuFlg) {
    m_scene.wasBossyuFlg = true;
    auto c = DayEnd::confiscate(m_scene.money, m_scene.today_sellValue);
    m_scene.today_sellValue = 0;
    m_scene.sinyou = Savedata::SINYOU_LIMIT;
    m_scene.money = c.after;
    if (auto* p = bossyu_pop()) p->writeData(c.before, c.after);
    if (m_scene.have_bukkenData) m_scene.have_bukkenData->clear();
    if (m_scene.stock_Data) m_scene.stock_Data->clear();
  }
  if (m_scene.rotLockCnt == 0) {
    m_scene.rotLockCnt = 1;
    _dayEndSave();
  }
  if (m_scene.willBossyuFlg) {
    m_scene.willBossyuFlg = false;
    m_scene.front_stats = 2;
    toBlackout([this] { mascom_start(); }, nullptr);
    return;
  }
  m_main.savedata->checkNewsFlg();
  m_scene.front_stats = 0;
  if (auto* banner = m_scene.findAs<MovieClip>("eigyo_endMC")) {
    banner->visible = true;
    banner->gotoAndPlay(1);
  }
  if (auto* p = result_pop()) p->ad_standby();
}

void DayFlow::_dayEndSave() {
  DayEnd::Closing day;
  day.sinyou = m_scene.sinyou;
  day.money = m_scene.money;
  day.keiyaku_cnt = m_scene.keiyaku_cnt;
  day.atmExp = m_scene.atmExp;
  day.atmLv = m_scene.atmLv;
  day.keiyakuLog = &m_scene.keiyakuLog;
  day.seikouLog = &m_scene.seikouLog;
  day.buyerLog = &m_scene.buyerLog;
  DayEnd::save(*m_main.savedata, day);
}

bool DayFlow::isBlackoutPlaying() const {
  return m_blackout && m_blackout->isPlaying();
}

void DayFlow::toBlackout(std::function<void()> fadeFunc, std::function<void()> compFunc) {
  auto* cover = m_scene.find("blackOutMC");
  if (!cover) {
    if (fadeFunc) fadeFunc();
    if (compFunc) compFunc();
    return;
  }
  // The cover lies over everything while it shows.
  m_scene.setChildIndex(cover, m_scene.numChildren() - 1);
  cover->x = 0;
  cover->y = 0;
  cover->visible = true;
  cover->alpha = 0;
  auto self = cover->shared_from_this();
  if (m_blackout) m_blackout->stop();
  m_blackout = platform::TweenGroup::serial({platform::Tween::fromTo(self, 0.2, {{platform::Prop::Alpha, 0, 1}})});
  auto& group = static_cast<platform::TweenGroup&>(*m_blackout);
  group.addCall([fadeFunc] {
    if (fadeFunc) fadeFunc();
  });
  group.add(platform::Tween::fromTo(self, 0.2, {{platform::Prop::Alpha, 1, 0}}));
  group.addCall([cover, compFunc] {
    if (compFunc) compFunc();
    PopTools::park(*cover);
  });
  m_blackout->play();
}

void DayFlow::mascom_start() {
  m_main.soundMaster->playBGM(SoundMaster::BGM_MASCOM);
  for (auto& c : m_scene.charactors()) c->_stop();
  if (!mascomChar) {
    auto data = m_main.pro->getMassComData();
    if (!data) return;
    mascomChar = std::make_shared<Charactor>(m_scene, data);
    mascomChar->isMassCom = true;
    auto* tree = m_scene.find("treeMC");
    int at = tree ? m_scene.getChildIndex(tree) : m_scene.numChildren();
    m_scene.addChildAt(mascomChar, std::max(0, at));
  }
  auto* start = m_scene.point("out_start_2");
  if (!start) return;
  mascomChar->x = start->x;
  mascomChar->y = start->y;
  mascomChar->setRoute(m_scene.getRoute(start, m_scene.point("chair_0_p")));
  mascomChar->_start();
}

void DayFlow::masscom_loop() {
  if (mascomChar) mascomChar->my_loop();
}

void DayFlow::toArriveMassCom() {
  if (auto* p = bossyu_pop(); p && !p->isStart()) p->_start();
}

void DayFlow::notify_bossyuEnd() {
  if (mascomChar) mascomChar->_stop();
  m_scene.header_reload();
  call_dayEnd();
}

void DayFlow::call_result() {
  m_scene.stop_IconAd();
  m_main.ad_fotter->_stop();
  auto* result = result_pop();
  if (!result) return;
  result->_setData(m_scene.keiyakuLog, m_scene.seikouLog, m_scene.buyerLog, m_scene.today_sellValue,
                     m_scene.today_coinValue, m_scene.bairitsuLog, m_scene.wasBossyuFlg);
  result->_start();
}

void DayFlow::result_close() {
  if (m_main.adManager && m_main.adManager->interAdMC) {
    auto& inter = *m_main.adManager->interAdMC;
    inter.setSceneChangeOn(true);
    inter.setHouchiOn(true);
    inter.setChudanFukkiOn(true);
  }
  m_main.sceneController->toScene(m_main.config().closedDayScene, false);
}

// --- For the popups ----------------------------------------------------

int DayFlow::getSinyou() const { return m_scene.getSinyou(); }
double DayFlow::getToDayBairitsu() const { return m_scene.toDayBairitsu; }
void DayFlow::stop_IconAd() { m_scene.stop_IconAd(); }
