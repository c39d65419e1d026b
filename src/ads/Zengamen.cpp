/*
 * Runs the full-screen ad as a small state machine on stat, fed by the page's answers, a time-out
 * and the close button. The page loads in the constructor while the clip is parked off screen, and
 * _start() brings the clip in. Each way out parks the clip, stops the page and tells Main, or
 * wakes the slots through the manager when there is no Main.
 */
#include "ads/Zengamen.h"

#include "ads/AdManager.h"
#include "app/Main.h"
#include "platform/clip/clip_library.h"

Zengamen::Zengamen(AdManager& adManager) : m_adManager(adManager) {
  platform::ClipLibrary::instance().buildInto(*this, SYMBOL);
  name = SYMBOL;
  stop();
  std::string url = adManager.pageUrl("/app_cm/300x250_disp_ver2.php",
                                      {{"app_id", std::to_string(adManager.appID())}, {"v_no", adManager.vNo()}});
  Main* main = adManager.main();
  adZengamen = std::make_unique<AdZengamen>(adManager.webViews(), url, main ? main->idSyncHost : "", *this);
  if (auto* haikei = findAs<platform::MovieClip>("haikei")) {
    haikei->gotoAndStop(1);
    haikei->visible = false;
  }
  if (auto* close = find("haikei.close_btn"))
    m_closeListener = close->addEventListener(platform::events::MouseDown, [this](platform::Event&) {
      call_zengamen_stop(false);
    });
  park();
  // Set before the load, because a failed page is put away using this rectangle's x, width and
  // height.
  adZengamen->setRect(80, 283, 480, 400);
  adZengamen->load();
}

// The timer's callback holds this object, so it must not outlive it.
Zengamen::~Zengamen() { disarmTimeout(); }

platform::ClipContract Zengamen::contract() {
  platform::ClipContract c;
  c.symbol = SYMBOL;
  c.children = {"haikei", "haikei.close_btn", "loading"};
  return c;
}

void Zengamen::park() {
  x = -3000;
  y = -3000;
}

// A FAILED ad stays parked and is not loaded again here. NEW also covers an ad that timed out
// earlier, which gets another try.
void Zengamen::_start() {
  if (auto* haikei = find("haikei")) haikei->visible = false;
  if (Main* main = m_adManager.main()) main->addChild(shared_from_this());
  if (stat == SHOWN) {
    x = y = 0;
    adZengamen->start();
  } else if (stat == NEW) {
    x = y = 0;
    if (auto* loading = find("loading")) loading->visible = true;
    adZengamen->start();
    // start() may already have answered through _complete() or _error(), and both change stat; the
    // timer is only for a page still on its way.
    if (stat == NEW) armTimeout();
  }
}

void Zengamen::_complete() {
  if (auto* haikei = find("haikei")) haikei->visible = true;
  disarmTimeout();
  if (auto* loading = find("loading")) loading->visible = false;
  stat = SHOWN;
  x = y = 0;
  if (Main* main = m_adManager.main()) main->call_zengamen_ok();
}

void Zengamen::_error() {
  stat = FAILED;
  giveUp();
}

void Zengamen::onTimeout() {
  // The timer has fired, so its id is dropped first and giveUp() does not cancel it.
  m_timer = 0;
  timerFlg = 0;
  if (stat == NEW) giveUp();
}

void Zengamen::giveUp() {
  disarmTimeout();
  park();
  // Ends the load and clears StartFlg, so a page that still completes is not attached over the
  // slots.
  adZengamen->stop(true);
  if (Main* main = m_adManager.main())
    main->call_zengamen_ng();
  else
    m_adManager._adActiveAll();
}

void Zengamen::call_zengamen_stop(bool flg) {
  // A late time-out must not bring the slots back over whatever opens next.
  disarmTimeout();
  park();
  adZengamen->stop(true);
  if (Main* main = m_adManager.main())
    main->call_zengamen_stop(flg);
  else
    m_adManager._adActiveAll();
}

void Zengamen::armTimeout() {
  disarmTimeout();
  m_timer = platform::mainTimers().addOnce(TIMEOUT_MS, [this] { onTimeout(); });
  timerFlg = 1;
}

void Zengamen::disarmTimeout() {
  // An id of 0 means no timer, which lets callers disarm without checking.
  if (m_timer) platform::mainTimers().cancel(m_timer);
  m_timer = 0;
  timerFlg = 0;
}
