/*
 * Drives one web view through loading, judging, showing and hiding. Load results set ngFlg and
 * compFlg; these, with StartFlg, chudanFlg and the manager's overlays, decide whether the view
 * sits at its laid-out place or out of sight. Listeners hear of each outcome through DISPLAY_OK
 * and DISPLAY_NG. The tick begins with the first successful _start and goes on after _stop, so a
 * failed page is retried even while the slot is stopped.
 */
#include "ads/Ad.h"

#include <stdexcept>

#include "ads/AD_NG.h"
#include "ads/AdManager.h"
#include "ads/AdRules.h"
#include "app/Main.h"
#include "common/MyUtil.h"
#include "platform/time/clock.h"

namespace {
constexpr int kHiddenY = -1000;
}

Ad::Ad(Main* main, AdManager& adManager, platform::WebViewFactory& views, std::string url, int reload_sec,
       int url_width, int url_height)
    : reload_sec(reload_sec),
      url_width(url_width),
      url_height(url_height),
      m_main(main),
      m_adManager(adManager),
      m_webView(views.create()),
      m_adUrl(std::move(url)) {
  m_webView->setRect({-1000, -1000, double(url_width), double(url_height)});
  m_webView->attach();
  m_webView->setHandlers({[this] { onComplete(); }, [this](const std::string&) { onError(); },
                          [this](const platform::WebView::Navigation& nav) { return onNavigating(nav); }});
}

Ad::~Ad() {
  if (m_timer) platform::mainTimers().cancel(m_timer);
  // The handlers capture this and the view is shared, so they are cleared before the slot is gone.
  m_webView->setHandlers({});
  m_webView->detach();
}

void Ad::dispatchEvent(const std::string& type) {
  platform::Event e;
  e.type = type;
  m_events.fire(e);
}

void Ad::showNow() { m_webView->setRect({double(adX), double(adY), double(adW), double(adH)}); }
void Ad::hideNow() { m_webView->setRect({double(adX), double(kHiddenY), double(adW), double(adH)}); }

bool Ad::covered() const {
  // Both own-app overlays cover every slot; interAdMC covers only slots whose shurui is 0.
  return m_adManager._is_disp_jishaZengamen() || m_adManager._is_disp_jishaWall() ||
         (shurui == 0 && m_adManager._is_disp_interAdMC());
}

bool Ad::appSuspended() const { return m_main && m_main->chudanFlg == 1; }

void Ad::_set_position_old(double x, double y, double width, double height) {
  adX = static_cast<int>(x);
  adY = static_cast<int>(y);
  adW = static_cast<int>(width);
  adH = static_cast<int>(height);
  if (StartFlg == 1 && is_conmplete())
    showNow();
  else
    hideNow();
}

void Ad::_set_position(const platform::DisplayObject& placeholder) {
  // Where the placeholder is drawn on the stage: its origin for a shape drawn
  // from (0, 0), the top-left of its drawing for one drawn further in.
  auto r = placeholder.getBounds(nullptr);
  // Without a drawing there are no bounds to use, so the global origin and the nominal size stand
  // in.
  if (r.empty()) {
    auto at = MyUtil::getGlobalPoint(placeholder);
    r = {at.x, at.y, placeholder.width(), placeholder.height()};
  }
  _set_position_old(r.x, r.y, r.width, r.height);
}

void Ad::_reload() {
  // Both flags at 0 mean loading: is_conmplete stays false until onComplete accepts the page. The
  // address sent is kept because onNavigating compares against it.
  timerCnt = 0;
  ngFlg = 0;
  compFlg = 0;
  m_adUrl_ram = AdRules::withRam(m_adUrl);
  if (!m_webView->load(m_adUrl_ram)) {
    hideNow();
    dispatchEvent(DISPLAY_NG);
    ngFlg = 1;
  }
}

void Ad::_reload_sec_over() {
  // 99 is the initial value, before any load. With reload_sec at 0 each call loads, since timerCnt
  // is never below 0.
  if (ngFlg == 99 || ngFlg == 1 || timerCnt >= reload_sec) _reload();
}

void Ad::onComplete() {
  // A completion that follows an error of the same load must not revive the slot; only _reload
  // clears the failure.
  if (ngFlg == 1) {
    hideNow();
    return;
  }
  std::string title = m_webView->title();
  // A page already accepted is not failed by a later completion without a title.
  if (compFlg == 1 && title.empty()) return;
  if (AdRules::titleFails(title)) {
    onError();
    return;
  }
  ngFlg = 0;
  compFlg = 1;
  timeStamp = platform::currentClock().wallMs() / 1000;
  // A page that arrives before the slot is started stays hidden but accepted, and _start can then
  // show it without loading.
  if (StartFlg == 1 && timerFlg == 1 && chudanFlg == 0) {
    if (covered()) {
      _chudan();
    } else {
      showNow();
      dispatchEvent(DISPLAY_OK);
    }
  } else {
    hideNow();
    dispatchEvent(DISPLAY_NG);
  }
}

void Ad::onError() {
  ngFlg = 1;
  hideNow();
  dispatchEvent(DISPLAY_NG);
}

// True lets the view follow the address itself. That is the answer while the list is empty, when
// an entry matches, or when the rules say the ad is not being left. Otherwise the view is refused
// the address, and CLICK is sent only if the browser took it.
bool Ad::onNavigating(const platform::WebView::Navigation& nav) {
  const std::string current = m_webView->location();
  auto list = m_adManager.adNG ? m_adManager.adNG->get_ng_list() : std::vector<std::string>{};
  if (list.empty()) return true;
  for (const auto& entry : list) {
    std::string fragment = MyUtil::trim(entry);
    if (!fragment.empty() && nav.url.find(fragment) != std::string::npos) return true;
  }
  if (!AdRules::leavesAd(current, nav.url, m_adUrl, m_adUrl_ram, compFlg)) return true;
  if (AdRules::openInBrowser(nav)) dispatchEvent(CLICK);
  return false;
}

void Ad::_start(const platform::DisplayObject* placeholder) {
  if (placeholder) _set_position(*placeholder);
  if (!m_adManager.adNG) throw std::logic_error("no adNG!!!!!!!!!!!!!!");
  // An unplaced slot, still at -1000 or with no size, does not start. Moderate negatives pass,
  // since a footer wider than the stage begins left of 0.
  if (adX < -200 || adY < -200 || adW < 1 || adH < 1) return;
  StartFlg = 1;
  start_reload_flg = 1;
  // A page still loading matches neither branch; onComplete shows it when it arrives.
  if (is_conmplete()) {
    if (chudanFlg == 1) {
      hideNow();
      dispatchEvent(DISPLAY_NG);
    } else if (covered()) {
      _chudan();
    } else {
      showNow();
      dispatchEvent(DISPLAY_OK);
    }
  } else if (ngFlg == 1 || ngFlg == 99) {
    _reload();
  }
  if (reload_sec > 0 && timerFlg == 0) startTick();
}

void Ad::_start_no_reload(const platform::DisplayObject* placeholder) {
  _start(placeholder);
  // Set after _start, which turns refreshing on. Failed pages are still retried.
  start_reload_flg = 0;
}

void Ad::_stop() {
  StartFlg = 0;
  chudanFlg = 0;
  dispatchEvent(DISPLAY_NG);
  hideNow();
}

void Ad::_chudan() {
  hideNow();
  dispatchEvent(DISPLAY_NG);
  // Only a slot whose tick runs is marked as interrupted; the mark keeps onComplete and _start
  // from showing it until _onActive or _stop clears it.
  if (timerFlg == 1) chudanFlg = 1;
}

void Ad::_onActive() {
  if (StartFlg == 1 && covered()) {
    // Under an overlay the slot waits for the overlay's own resume.
    if (timerFlg == 1) chudanFlg = 1;
    hideNow();
  } else {
    chudanFlg = 0;
    if (StartFlg == 1 && is_conmplete()) {
      showNow();
      dispatchEvent(DISPLAY_OK);
    } else if (StartFlg == 1 && ngFlg == 1) {
      _reload();
    }
  }
  // onTick leaves the old id in m_timer when the app is suspended, so a non-zero id with timerFlg
  // 0 marks a tick to restart.
  if (m_timer != 0 && timerFlg == 0) startTick();
}

void Ad::startTick() {
  if (m_timer) platform::mainTimers().cancel(m_timer);
  m_timer = platform::mainTimers().addRepeating(1000, [this] { onTick(); });
  timerFlg = 1;
}

void Ad::onTick() {
  if (appSuspended()) {
    platform::mainTimers().cancel(m_timer);
    timerFlg = 0;
    return;
  }
  // Counts seconds since the last _reload. A failed page is due after 10 whether started or not;
  // an accepted one after reload_sec, and only while started with refreshing on.
  ++timerCnt;
  if (ngFlg == 1) {
    if (timerCnt >= reload_sec_ng) _reload();
  } else if (timerCnt >= reload_sec && StartFlg == 1 && start_reload_flg == 1) {
    _reload();
  }
}
