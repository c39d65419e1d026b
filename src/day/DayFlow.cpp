/*
 * Runs a customer's visit to the counter and the closing of the day. A customer passes through
 * call_talk_pop(), end_talk_pop() and selectEnd(); a judged offer then keeps the counter taken
 * until talk_after_end(), while a throw-out frees it at once. clock_step() starts call_dayEnd(),
 * which goes straight to the end banner or first sends in the press visitor and is called again by
 * notify_bossyuEnd(). Running figures live in the shared DayLedger, and the popups are held weakly
 * because the scene owns them.
 */
#include "day/DayFlow.h"

#include <algorithm>
#include <cmath>

#include "ads/Ad.h"
#include "ads/AdManager.h"
#include "app/Main.h"
#include "app/SceneController.h"
#include "common/Bindings.h"
#include "common/PopTools.h"
#include "common/SoundMaster.h"
#include "common/Utility.h"
#include "data/Pro.h"
#include "data/Savedata.h"
#include "day/Bossyu_pop.h"
#include "day/Charactor.h"
#include "day/DayHeader.h"
#include "day/DayLedger.h"
#include "day/Judgement.h"
#include "day/OfficeFloor.h"
#include "day/Result_pop.h"
#include "day/Select_pop.h"
#include "day/Shousai_pop.h"
#include "day/Talk_pop.h"
#include "platform/clip/clip_library.h"
#include "tutorial/Tutorial_pop.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_group.h"

using platform::MovieClip;

DayFlow::DayFlow(platform::Container& view, DayLedger& ledger, OfficeFloor& floor, DayHeader& header, Main& main,
                 Bindings& bindings)
    : m_view(view), m_ledger(ledger), m_floor(floor), m_header(header), m_main(main), m_bindings(bindings) {
  for (auto* n : {"talk_pop", "select_pop"})
    if (auto* c = view.findAs<MovieClip>(n)) c->stop();
}

// Repeats the teardown in case the scene did not call it. After an earlier _remove() the pointers
// are already empty and nothing more happens.
DayFlow::~DayFlow() { _remove(); }

// The clip library makes these classes when it meets their symbols. Without the binding, the casts
// in _init() would not find the expected popup types.
void DayFlow::bindClasses() {
  auto& lib = platform::ClipLibrary::instance();
  lib.bindClass(Talk_pop::SYMBOL, [] { return std::make_shared<Talk_pop>(); });
  lib.bindClass(Select_pop::SYMBOL, [] { return std::make_shared<Select_pop>(); });
  lib.bindClass(Result_pop::SYMBOL, [] { return std::make_shared<Result_pop>(); });
  lib.bindClass(Shousai_pop::SYMBOL, [] { return std::make_shared<Shousai_pop>(); });
  lib.bindClass(Bossyu_pop::SYMBOL, [] { return std::make_shared<Bossyu_pop>(); });
  Tutorial_pop::bindClass();
}

void DayFlow::_init() {
  auto child = [this]<class T>(const char* n, std::weak_ptr<T>& into) {
    // If the child is absent or of another class, the weak pointer stays empty and later uses skip
    // that popup.
    into = std::dynamic_pointer_cast<T>(m_view.childPtr(m_view.find(n)));
    if (auto p = into.lock()) p->_init(*this, m_main);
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
  // A running fade can hold a callback into this object, so it is stopped before the group is let
  // go.
  if (m_blackout) m_blackout->stop();
  m_blackout.reset();
  if (mascomChar) {
    mascomChar->_remove();
    mascomChar->removeFromParent();
  }
  mascomChar.reset();
}

// --- Counter -----------------------------------------------------------

void DayFlow::nearsFront(Charactor& c) {
  if (c.isAngry || c.isMassCom) return;  // the claim popup takes them
  if (auto* p = talk_pop(); p && c.getMyData()) p->prepareTalk(*c.getMyData());
}

void DayFlow::call_talk_pop() {
  if (auto* p = talk_pop(); p && m_ledger.front_charactor) p->_start(*m_ledger.front_charactor);
  if (auto* select = fillSelect()) select->prepare();  // the offer follows the talk, the board the offer
  if (auto* p = talk_pop(); p && m_ledger.selectBukken) p->prepareResult(*m_ledger.selectBukken);
}

// Shared by call_talk_pop(), which fills the popup ahead of time, and end_talk_pop(), which fills
// it again just before it opens so that it shows the ledger's current stock and wish.
Select_pop* DayFlow::fillSelect() {
  auto* select = select_pop();
  if (!select || !m_ledger.front_charactor) return nullptr;
  select->setBukkenList(m_ledger.have_bukkenData, m_ledger.stock_Data);
  select->setWantBukkenData(m_ledger.selectBukken);
  select->setCharactor(m_ledger.front_charactor->getMyData());
  return select;
}

void DayFlow::end_talk_pop() {
  stop_IconAd();
  auto* select = fillSelect();
  if (!select) return;
  select->_start();
  auto* tutorial = m_view.findAs<Tutorial_pop>("tutorial_pop");
  // The view is known here only as a container. The cast asks whether the scene also acts as
  // tutorial host, and without one the tutorial call is skipped.
  if (auto* host = dynamic_cast<TutorialHost*>(&m_view); tutorial && host) tutorial->callTutorialSekkyaku(*host);
}

int DayFlow::getSeikouritsu(int btnNo, double hoseichi) const {
  return Judgement::getSeikouritsu(m_main.pro->getSeikouritsuMasta(), m_ledger.sinyou, btnNo, hoseichi);
}

// Touches only its arguments, no popup or banner, so the rule can run without a scene. It expects
// a non-null bukken and a pattern other than DUST, which selectEnd() has already handled.
DayFlow::Sale DayFlow::applyOffer(DayLedger& l, Savedata& savedata, const std::shared_ptr<BukkenData>& bukken,
                                  const std::shared_ptr<CharData>& buyer, int btnNo, int pattern) {
  Sale sale{pattern, Judgement::getSinyouHenka(pattern), Judgement::isSuccess(pattern)};
  auto uriage = Judgement::getUriage(*bukken, pattern, l.toDayBairitsu);
  // The change is added to the running reputation and then clamped, so a gain near the limit may
  // count only in part, while sale.henka keeps the full change for the banner.
  l.sinyou = Judgement::clampSinyou(l.sinyou + sale.henka);
  l.today_sellValue += static_cast<decltype(l.today_sellValue)>(uriage);
  l.money = std::min(l.money + static_cast<double>(uriage), Main::INFINITY_MONEY);
  // The four logs grow together, one entry per judged offer whether it succeeds or not. The result
  // screen and DayEnd::save pair them by index, so none may be skipped.
  l.keiyakuLog.push_back(bukken);
  l.bairitsuLog.push_back(btnNo);
  l.seikouLog.push_back(sale.ok);
  l.buyerLog.push_back(buyer);
  // Only a contract counts towards keiyaku_cnt and uses up stock; a refused offer leaves both as
  // they were.
  if (sale.ok) {
    ++l.keiyaku_cnt;
    savedata.setContractLog(*bukken);
    if (l.have_bukkenData && l.stock_Data) Judgement::takeOneStock(*l.have_bukkenData, *l.stock_Data, bukken.get());
  }
  return sale;
}

// Frees the counter immediately, since no result board follows that would call talk_after_end().
// No log entry is made and neither reputation nor money changes.
void DayFlow::throwOut(Charactor& c) {
  if (!m_floor.isDoorOpen()) m_floor.open_door();
  m_main.soundMaster->playSE(SoundMaster::SE_FLY);
  m_ledger.front_stats = 0;
  m_ledger.front_charactor = nullptr;
  c.toFlyAway();
  for (auto* n : {"_shu", "_spring"})
    if (auto* clip = m_view.findAs<MovieClip>(n)) clip->gotoAndPlay(1);
}

void DayFlow::selectEnd(int btnNo) {
  Charactor* c = m_ledger.front_charactor;
  if (!c) return;
  // One draw from 1 to 100 decides the offer, set against the rate for this button and buyer; a
  // customer without data counts with a correction of 1.
  auto r = static_cast<int>(Utility::xGetRandom(1, 100));
  const auto& buyer = c->getMyData();
  int rate = getSeikouritsu(btnNo, buyer ? buyer->getHoseichi() : 1);
  int pattern = Judgement::getPattern(btnNo, r, rate);
  // Checked before the wanted property is needed, so a customer can be thrown out even when
  // selectBukken is empty.
  if (pattern == Judgement::DUST) {
    throwOut(*c);
    return;
  }
  auto bukken = m_ledger.selectBukken;
  if (!bukken) return;
  // The ledger has to be updated first: the notice, the norma text and the gauge below all read
  // their new values from it.
  Sale sale = applyOffer(m_ledger, *m_main.savedata, bukken, buyer, btnNo, pattern);
  m_header.hyoubanMC_start(sale.henka);
  m_floor.sendHome(*c);
  c->setEmotion(Judgement::getEmotion(pattern));
  if (sale.ok) m_header.notice_reload();
  // Opens the result board. front_charactor stays set until that board closes and talk_after_end()
  // clears it.
  if (auto* p = talk_pop()) p->after_start(pattern, *bukken);
  m_header.normaMC_reload();
  start_IconAd();
  m_header.gauge_reload(true);
}

void DayFlow::talk_after_end() {
  // For a judged offer the counter becomes free here and not in selectEnd(), so the next customer
  // is not served under the open board.
  m_ledger.front_stats = 0;
  m_ledger.front_charactor = nullptr;
  // The board covered the banner all the while it showed: it is seen now.
  m_header.hyoubanMC_replay();
}

// --- Day end -----------------------------------------------------------

void DayFlow::clock_step(int minuteTicks) {
  // Once closing has begun the clock stands still, which also keeps call_dayEnd() from being
  // started here a second time.
  if (m_ledger.dayEndFlg) return;
  // With minuteTicks at 3, two calls only count and the third moves the clock on by a minute.
  if (++m_ledger.minuteCnt < minuteTicks) return;
  m_ledger.minuteCnt = 0;
  // The minute wraps before the header is redrawn, so 9:59 is followed by 10:00 and never shows as
  // 9:60.
  if (++m_ledger._minute >= 60) {
    m_ledger._minute = 0;
    ++m_ledger._hour;
  }
  m_header.header_reload();
  if (m_ledger._hour >= DayLedger::FINISH_HOUR) {
    m_ledger.dayEndFlg = true;
    m_floor.stopFigures();
    call_dayEnd();
  }
}

// On a day with a press visit this runs twice. The first pass takes the money, saves and starts
// the visit; the second, from notify_bossyuEnd(), finds willBossyuFlg false and goes on to the end
// banner.
void DayFlow::call_dayEnd() {
  if (DayEnd::isCalledOff(m_main.pro->getSeikouritsuMasta(), m_ledger.sinyou)) m_ledger.willBossyuFlg = false;
  if (m_ledger.willBossyuFlg) {
    m_ledger.wasBossyuFlg = true;
    // Must read today_sellValue before the next line clears it. With money at 1200 and sales of
    // 200, before is 1000 and after is 750.
    auto c = DayEnd::confiscate(m_ledger.money, m_ledger.today_sellValue);
    m_ledger.today_sellValue = 0;
    m_ledger.sinyou = Savedata::SINYOU_LIMIT;
    m_ledger.money = c.after;
    if (auto* p = bossyu_pop()) p->writeData(c.before, c.after);
    if (m_ledger.have_bukkenData) m_ledger.have_bukkenData->clear();
    if (m_ledger.stock_Data) m_ledger.stock_Data->clear();
  }
  // The lock lets only the first pass save. A second save would advance the day and add the week's
  // contracts again. It comes after the confiscation so that the reduced money and the raised
  // reputation are what is stored.
  if (m_ledger.rotLockCnt == 0) {
    m_ledger.rotLockCnt = 1;
    _dayEndSave();
  }
  if (m_ledger.willBossyuFlg) {
    // Cleared before the visit starts, as this is what sends the second pass down the ordinary
    // path.
    m_ledger.willBossyuFlg = false;
    m_ledger.front_stats = 2;
    m_main.soundMaster->preloadBGM(SoundMaster::BGM_MASCOM);  // decodes while the screen blacks out
    toBlackout([this] { mascom_start(); }, nullptr);
    return;
  }
  m_main.savedata->checkNewsFlg();
  m_ledger.front_stats = 0;
  PopTools::playFromStart(m_view.findAs<MovieClip>("eigyo_endMC"));
  // The result popup gets its ad ready while the end banner plays.
  if (auto* p = result_pop()) p->ad_standby();
}

void DayFlow::_dayEndSave() {
  DayEnd::Closing day;
  day.sinyou = m_ledger.sinyou;
  day.money = m_ledger.money;
  day.keiyaku_cnt = m_ledger.keiyaku_cnt;
  day.atmExp = m_ledger.atmExp;
  day.atmLv = m_ledger.atmLv;
  // The logs are lent by address, not copied; DayEnd::save reads them while the ledger still holds
  // them.
  day.keiyakuLog = &m_ledger.keiyakuLog;
  day.seikouLog = &m_ledger.seikouLog;
  day.buyerLog = &m_ledger.buyerLog;
  DayEnd::save(*m_main.savedata, day);
}

bool DayFlow::isBlackoutPlaying() const { return m_blackout && m_blackout->isPlaying(); }

void DayFlow::toBlackout(std::function<void()> fadeFunc, std::function<void()> compFunc) {
  auto* cover = m_view.find("blackOutMC");
  // Without a cover there is nothing to fade, but both callbacks still run, in the same order, so
  // the closing is not left hanging.
  if (!cover) {
    if (fadeFunc) fadeFunc();
    if (compFunc) compFunc();
    return;
  }
  // The cover lies over everything while it shows.
  m_view.setChildIndex(cover, m_view.numChildren() - 1);
  cover->x = 0;
  cover->y = 0;
  cover->visible = true;
  cover->alpha = 0;
  auto self = cover->shared_from_this();
  // An earlier fade would drive the same alpha as the new one, so it is ended first.
  if (m_blackout) m_blackout->stop();
  auto group = platform::TweenGroup::serial({platform::Tween::fromTo(self, 0.2, {{platform::Prop::Alpha, 0, 1}})});
  // Runs when the cover is fully opaque, after 0.2 seconds, so a change of scene contents is
  // hidden. compFunc follows once the cover has faded out again.
  group->addCall([fadeFunc] {
    if (fadeFunc) fadeFunc();
  });
  group->add(platform::Tween::fromTo(self, 0.2, {{platform::Prop::Alpha, 1, 0}}));
  group->addCall([cover, compFunc] {
    if (compFunc) compFunc();
    PopTools::park(*cover);
  });
  m_blackout = m_bindings.own(group);
  m_blackout->play();
}

// Called in the dark middle of the blackout, so the visitor's placing is not seen. The figure is
// created once and kept in mascomChar.
void DayFlow::mascom_start() {
  m_main.soundMaster->playBGM(SoundMaster::BGM_MASCOM);
  m_floor.stopFigures();
  if (!mascomChar) {
    auto data = m_main.pro->getMassComData();
    if (!data) return;
    mascomChar = m_floor.addVisitor(data);
    // This mark makes nearsFront() pass the visitor by, so no customer talk is prepared for it.
    mascomChar->isMassCom = true;
  }
  auto* start = m_floor.point("out_start_2");
  if (!start) return;
  mascomChar->x = start->x;
  mascomChar->y = start->y;
  mascomChar->setRoute(m_floor.getRoute(start, m_floor.point("chair_0_p")));
  mascomChar->_start();
}

void DayFlow::masscom_loop() {
  if (mascomChar) mascomChar->my_loop();
}

void DayFlow::toArriveMassCom() {
  // The isStart() test keeps a repeated arrival report from starting the popup over.
  if (auto* p = bossyu_pop(); p && !p->isStart()) p->_start();
}

void DayFlow::notify_bossyuEnd() {
  if (mascomChar) mascomChar->_stop();
  // Brings the header up to the figures saved in the first closing pass before the second one
  // begins.
  m_header.header_reload();
  call_dayEnd();
}

void DayFlow::call_result() {
  stop_IconAd();
  m_main.ad_fotter->_stop();
  auto* result = result_pop();
  if (!result) return;
  result->_setData(m_ledger.keiyakuLog, m_ledger.seikouLog, m_ledger.buyerLog, m_ledger.today_sellValue,
                   m_ledger.today_coinValue, m_ledger.bairitsuLog, m_ledger.wasBossyuFlg);
  result->_start();
}

// Turns the three interstitial switches on before the scene change, and skips them where no such
// ad object exists. The change of scene happens either way.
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

void DayFlow::playSE(const std::string& name) { m_main.soundMaster->playSE(name); }
void DayFlow::shareForMovie(const std::string& text) { m_main.shareForMovie(text); }
std::shared_ptr<MassComData> DayFlow::getMassComData() const { return m_main.pro->getMassComData(); }

int DayFlow::getSinyou() const { return m_ledger.sinyou; }
double DayFlow::getToDayBairitsu() const { return m_ledger.toDayBairitsu; }

void DayFlow::stop_IconAd() {
  if (m_main.sinsaCheck()) m_main.ad_wide->_stop();
}

void DayFlow::start_IconAd() {
  if (m_main.sinsaCheck()) m_main.ad_wide->_start(m_view.find("game_icon"));
}
