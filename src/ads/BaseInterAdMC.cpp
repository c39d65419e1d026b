/*
 * Runs the interstitial from a per-frame loop and from direct calls to _start(). The loop reloads
 * the two slots in turn and counts idle frames, which a press or a move on Main sets back to zero.
 * A show picks a good slot, clears the other ads away and registers the close button; the close
 * hides the clip and wakes the slots. _ini() must run first, since without its slots there is
 * nothing to choose.
 */
#include "ads/BaseInterAdMC.h"

#include "ads/AdManager.h"
#include "app/Main.h"
#include "app/SceneController.h"
#include "common/MyClickManager.h"
#include "common/SoundMaster.h"
#include "platform/time/clock.h"

BaseInterAdMC::BaseInterAdMC(Main* main, AdManager* adManager, std::string url)
    : lastCMTime(nowSec()), m_main(main), m_adManager(adManager), m_url(std::move(url)), m_closeTap(*this),
      m_loop(*this) {
  visible = false;
}

BaseInterAdMC::~BaseInterAdMC() {
  // The listeners on Main capture this object and would otherwise be left behind on it.
  unwatch();
  m_closeTap.clear();
  m_loop.clear();
}

std::int64_t BaseInterAdMC::nowSec() { return platform::currentClock().wallMs() / 1000; }

double BaseInterAdMC::fps() const { return m_main ? m_main->fps : Main::CONTENT_FPS; }

// Kept out of the constructor because shared_from_this() needs an owner, and the placeholder's
// size needs the built clip.
void BaseInterAdMC::_ini() {
  if (!m_adManager) return;
  auto* dummy = find("ad_dummy");
  int w = dummy ? static_cast<int>(dummy->width()) : 600;
  int h = dummy ? static_cast<int>(dummy->height()) : 500;
  ad1 = std::make_shared<Ad>(m_main, *m_adManager, m_adManager->webViews(), m_url, 3600, w, h);
  ad2 = std::make_shared<Ad>(m_main, *m_adManager, m_adManager->webViews(), m_url, 3600, w, h);
  ad1->shurui = 1;
  ad2->shurui = 1;
  ad1->_reload_sec_over();
  ad = ad1.get();
  lastCMTime = nowSec();
  kirikaeCntNow = 0;
  if (m_main) m_main->addChild(shared_from_this());
  adChangeCntNow = 0;
  // 90 seconds in frames: at 24 fps this is 2160, so the rotation comes on tick 2161.
  adChangeCntMax = static_cast<int>(90 * fps());
  if (houchiOn) watch();
}

void BaseInterAdMC::watch() {
  // Drops earlier listeners first, so repeated calls never count a frame twice.
  unwatch();
  if (m_main) {
    auto reset = [this](platform::Event&) { houchiFPSCntNow = 0; };
    m_pressListener = m_main->addEventListener(platform::events::MouseDown, reset);
    m_moveListener = m_main->addEventListener(platform::events::MouseMove, reset);
  }
  m_loop.frame([this] { loop(); });
}

void BaseInterAdMC::unwatch() {
  if (m_main) {
    if (m_pressListener) m_main->removeEventListener(m_pressListener);
    if (m_moveListener) m_main->removeEventListener(m_moveListener);
  }
  // Cleared ids make a second call harmless.
  m_pressListener = m_moveListener = 0;
  m_loop.clear();
}

void BaseInterAdMC::setSceneChangeOn(bool flg) {
  sceneChangeOn = flg;
  if (!flg) {
    kirikaeCntNow = 0;
    lastCMTime = nowSec();
  }
}

void BaseInterAdMC::setHouchiOn(bool flg) {
  houchiOn = flg;
  if (!flg) {
    houchiFPSCntNow = 0;
    // This stops the slot rotation as well, since both run in the same loop.
    unwatch();
  } else if (ad1) {
    watch();
  }
}

void BaseInterAdMC::setHouchiDispSec(int sec, double rate) {
  lastCMTime = nowSec();
  // 30 seconds at 24 fps gives 720 frames; 0 seconds turns the idle show off, as loop() returns on
  // a limit of 0.
  houchiFPSCntMax = static_cast<int>(sec * (rate > 0 ? rate : fps()));
}

void BaseInterAdMC::clear() {
  kirikaeCntNow = 0;
  lastCMTime = nowSec();
  houchiFPSCntNow = 0;
}

// With two good pages the later timeStamp wins, and a tie goes to ad2. Null means there is nothing
// to show.
Ad* BaseInterAdMC::choose() const {
  if (!ad1 || !ad2) return nullptr;
  bool good1 = ad1->is_conmplete(), good2 = ad2->is_conmplete();
  if (good1 && good2) return ad1->timeStamp > ad2->timeStamp ? ad1.get() : ad2.get();
  if (good1) return ad1.get();
  if (good2) return ad2.get();
  return nullptr;
}

void BaseInterAdMC::coverEverything() {
  if (!m_adManager) return;
  m_adManager->_stop_jishaWall();
  m_adManager->_stop_jishaZengamen();
  m_adManager->_adChudanAll();
}

void BaseInterAdMC::registerClose() {
  m_closeTap.clear();
  if (!m_main) return;
  m_closeTap.use(m_main->myClickManager.get());
  m_closeTap.tap(find("close_btn"), [this](platform::Event&) { _tap(); });
}

bool BaseInterAdMC::_start() {
  // The counters restart even when no page is ready, so a failed try also begins a new wait.
  clear();
  houtiDisp = 0;
  if (dispFlg == 1) {
    coverEverything();
    onShown();
    return true;
  }
  // Chosen before anything is covered, so a failed try leaves the other ads as they are.
  Ad* chosen = choose();
  if (!chosen) return false;
  ad = chosen;
  coverEverything();
  dispFlg = 1;
  visible = true;
  ad->_start(find("ad_dummy"));
  if (m_main) m_main->addChild(shared_from_this());
  gotoAndStop(1);
  registerClose();
  onShown();
  return true;
}

bool BaseInterAdMC::_start_houchi() {
  clear();
  gotoAndStop(2);
  if (dispFlg == 1) {
    coverEverything();
    houtiDisp = 1;
    onShown();
    return true;
  }
  Ad* chosen = choose();
  if (!chosen) return false;
  ad = chosen;
  registerClose();
  coverEverything();
  visible = true;
  ad->_start(find("ad_dummy"));
  if (m_main) m_main->addChild(shared_from_this());
  dispFlg = 1;
  houtiDisp = 1;
  if (m_main && m_main->soundMaster) m_main->soundMaster->chudanBGM();
  onShown();
  return true;
}

void BaseInterAdMC::_stop() {
  // A hidden interstitial returns here, so a spare call does not move lastCMTime.
  if (dispFlg == 0) return;
  visible = false;
  if (ad) ad->_stop();
  dispFlg = 0;
  houtiDisp = 0;
  lastCMTime = nowSec();
  kirikaeCntNow = 0;
  houchiFPSCntNow = 0;
}

void BaseInterAdMC::_stop_and_ad_active() {
  _stop();
  if (m_adManager) m_adManager->_adActiveAll();
}

void BaseInterAdMC::_tap() {
  // Must be read before the stop, which sets houtiDisp back to 0.
  if (houtiDisp == 1 && m_main && m_main->soundMaster) m_main->soundMaster->rePlayBGM();
  _stop_and_ad_active();
}

void BaseInterAdMC::loop() {
  if (!ad1) return;
  if (++adChangeCntNow > adChangeCntMax) {
    // The slot with the older stamp is reloaded, and the fresher one keeps its page meanwhile.
    if (ad1->timeStamp > ad2->timeStamp)
      ad2->_reload();
    else
      ad1->_reload();
    adChangeCntNow = 0;
  }
  // The rotation above runs regardless; from here on only the idle count is held back, until a
  // scene has started.
  if (!m_main || !m_main->sceneController || m_main->sceneController->getStartClass().empty()) return;
  if (houchiFPSCntMax == 0) return;
  if (!m_main->sinsaCheck()) return;
  if (dispFlg == 1) return;
  // With a limit of 720 the 721st idle frame opens the show. If no page is good, _start_houchi()
  // has already cleared the count, so the next try waits the full time again.
  if (++houchiFPSCntNow > houchiFPSCntMax && _start_houchi()) houchiFPSCntNow = 0;
}
