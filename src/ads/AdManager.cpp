/*
 * Builds the ad slots and their page addresses, and keeps the slots and three kinds of overlay
 * from showing over each other. Views, HTTP client and store come from the given services first,
 * then from the runtime or a default. Starting an overlay stops the other two, and the slots ask
 * the _is_disp methods whether they are covered. Without a valid service host the addresses are
 * empty.
 */
#include "ads/AdManager.h"

#include "ads/AD_NG.h"
#include "ads/Appjisha.h"
#include "ads/Zengamen.h"
#include "app/Main.h"
#include "platform/core/log.h"
#include "platform/net/url.h"
#include "platform/runtime/runtime.h"
#include "platform/web/fake_web_view.h"

namespace {

std::shared_ptr<platform::Store> openNgStore(Main& main) {
  const auto& folder = main.config().storeFolder;
  // An empty folder in the configuration means the store's default place.
  return folder.empty() ? platform::Store::open(AD_NG::STORE_NAME) : platform::Store::open(AD_NG::STORE_NAME, folder);
}

}  // namespace

AdManager::AdManager() : m_ownViews(std::make_unique<platform::FakeWebViewFactory>()), m_views(m_ownViews.get()) {
  // No address, client or store: nothing is sent and the list is empty. The object must exist all
  // the same, because Ad::_start throws without it.
  adNG = std::make_unique<AD_NG>("", nullptr, nullptr);
}

AdManager::AdManager(Main& main, std::string domain, int appID, std::string appPrefix, std::string vNo,
                     AdServices services)
    : m_main(&main),
      m_domain(std::move(domain)),
      m_appID(appID),
      m_appPrefix(std::move(appPrefix)),
      m_vNo(std::move(vNo)),
      m_views(services.webViews) {
  if (!m_domain.empty() && !platform::Url::isValidHost(m_domain)) {
    platform::logWarn("ads: the service host \"" + m_domain + "\" is not a host name; no ad is fetched");
    // An empty host makes pageUrl return an empty address, which AD_NG takes as nothing to fetch.
    m_domain.clear();
  }
  auto* runtime = main.runtime();
  // A factory passed in wins, then the runtime's; the fake one is created, and owned here, only
  // when both are absent.
  if (!m_views && runtime) m_views = &runtime->webViews();
  if (!m_views) {
    m_ownViews = std::make_unique<platform::FakeWebViewFactory>();
    m_views = m_ownViews.get();
  }
  platform::HttpClient* http = services.http ? services.http : runtime ? &runtime->http() : nullptr;
  auto store = services.ngStore ? services.ngStore : openNgStore(main);
  // Must follow the host check, since pageUrl reads m_domain. A null client is allowed and means
  // no fetch.
  adNG = std::make_unique<AD_NG>(pageUrl("/api_v1/ad_ng_list.php", {}), http, store);
}

// The slots and overlays go before the views and the list they use.
AdManager::~AdManager() {
  // Slots are shared with the callers of add, and each holds a reference to this manager, so
  // callers must let go of theirs too.
  adArr.clear();
  interAdMC.reset();
  jishaZengamen.reset();
  jishaWall.reset();
}

std::string AdManager::pageUrl(const std::string& path,
                               const std::vector<std::pair<std::string, std::string>>& query) const {
  if (m_domain.empty()) return "";
  return platform::Url::build("http", m_domain, path, query);
}

// The order is app_id, the page's own keys, then v_no. The prefix appears twice in the path:
// prefix p and page _feed.php give /ad/p/p_feed.php.
std::string AdManager::adPageUrl(const std::string& pageName,
                                 const std::vector<std::pair<std::string, std::string>>& keys) const {
  platform::QueryParams query{{"app_id", std::to_string(m_appID)}};
  query.insert(query.end(), keys.begin(), keys.end());
  query.emplace_back("v_no", m_vNo);
  return pageUrl("/ad/" + m_appPrefix + "/" + m_appPrefix + pageName, query);
}

void AdManager::useJishaZengamen() {
  jishaZengamen = std::make_shared<Zengamen>(*this);
  if (m_main) m_main->addChild(jishaZengamen);
}

void AdManager::useJishaWall(std::shared_ptr<platform::DisplayObject> haikei,
                             std::shared_ptr<platform::DisplayObject> colse_btn,
                             std::shared_ptr<platform::DisplayObject> title) {
  jishaWall = std::make_shared<Appjisha>(*this, std::move(haikei), std::move(colse_btn), std::move(title));
  if (m_main) m_main->addChild(jishaWall);
}

void AdManager::useInterAdMC() {
  interAdMC = std::make_shared<InterAdMC>(m_main, this, adPageUrl("_600_500.php", {}));
  interAdMC->_ini();
}

std::shared_ptr<Ad> AdManager::add(const std::string& url, int width, int height) {
  // Creating a slot loads nothing; the first load comes from _reload_sec_over, _start or _reload.
  auto ad = std::make_shared<Ad>(m_main, *this, *m_views, url, reload_sec, width, height);
  adArr.push_back(ad);
  return ad;
}

std::shared_ptr<Ad> AdManager::addFotter(int displayWidth, int displaynHeight) {
  if (displayWidth <= 0) displayWidth = m_main ? m_main->displayWidth : Main::stageWidth;
  if (displaynHeight <= 0) displaynHeight = m_main ? m_main->displaynHeight : Main::stageHeight;
  auto ad = add(adPageUrl("_fotter.php", {}), displayWidth, 100);
  // The display is centred on the stage, so half of the extra size lies on each side. A display 80
  // wider and 200 taller than the stage puts the bar at x = -40 and y = stageHeight, its lower
  // edge on the display's.
  double x = -(displayWidth - Main::stageWidth) / 2.0;
  double y = Main::stageHeight + (displaynHeight - Main::stageHeight) / 2.0 - 100;
  ad->_set_position_old(x, y, displayWidth, 100);
  ad->_reload_sec_over();
  // Taken after the push, so it is this footer's index. sinsaCheck watches that slot, and a later
  // footer takes over.
  sinsaAdNo = adArr.size() - 1;
  return ad;
}

std::shared_ptr<Ad> AdManager::addRectangle(int width) {
  // The height keeps the 600 to 500 shape, with the fraction cut off: 300 gives 250, and 620 gives
  // 516.
  auto ad = add(adPageUrl("_600_500.php", {{"width", std::to_string(width)}}), width,
                static_cast<int>(500.0 * width / 600.0));
  // Ad::_start refuses this position, so the slot must be placed, or started with a placeholder,
  // before it can show.
  ad->_set_position_old(-1000, -1000, ad->url_width, ad->url_height);
  return ad;
}

std::shared_ptr<Ad> AdManager::addInFeed(int all_width, int icon_width, const std::string& bgcolor,
                                         const std::string& textcolor) {
  // The feed is one icon high, so icon_width also serves as the view's height.
  auto ad = add(adPageUrl("_feed.php", {{"icon_width", std::to_string(icon_width)},
                                        {"all_width", std::to_string(all_width)},
                                        {"bgcolor", bgcolor},
                                        {"textcolor", textcolor}}),
                all_width, icon_width);
  ad->_set_position_old(-1000, -1000, ad->url_width, ad->url_height);
  return ad;
}

std::shared_ptr<Ad> AdManager::addNativeWide(int width, const std::string& bgcolor, const std::string& textcolor) {
  // Height is 0.6 of the width: 300 gives 180.
  auto ad = add(adPageUrl("_300_180.php",
                          {{"width", std::to_string(width)}, {"bgcolor", bgcolor}, {"textcolor", textcolor}}),
                width, static_cast<int>(90.0 * width / 150.0));
  ad->_set_position_old(-1000, -1000, ad->url_width, ad->url_height);
  return ad;
}

bool AdManager::_is_disp_jishaZengamen() const { return jishaZengamen && jishaZengamen->adZengamen->StartFlg == 1; }

void AdManager::_start_jishaZengamen() {
  if (!jishaZengamen) return;
  ++zengamenCnt;
  jishaZengamen->_start();
  _stop_interAdMC();
  _stop_jishaWall();
  // Paused last, so the slots end up hidden whatever stopping the other overlays did to them.
  _adChudanAll();
}

void AdManager::_stop_jishaZengamen() {
  // Stopping an overlay that is not on display does nothing, so the start methods can call this
  // freely.
  if (_is_disp_jishaZengamen()) jishaZengamen->call_zengamen_stop(false);
}

bool AdManager::_is_disp_jishaWall() const { return jishaWall && jishaWall->adZengamen->StartFlg == 1; }

void AdManager::_start_jishaWall() {
  if (!jishaWall) return;
  jishaWall->_start();
  _stop_interAdMC();
  _stop_jishaZengamen();
  _adChudanAll();
}

void AdManager::_stop_jishaWall() {
  if (_is_disp_jishaWall()) jishaWall->call_stop(false);
}

bool AdManager::_is_disp_interAdMC() const { return interAdMC && interAdMC->dispFlg == 1; }

bool AdManager::_start_interAdMC() {
  if (!interAdMC) return false;
  bool shown = interAdMC->_start();
  // A refused start leaves the other overlays as they were. The slots are not paused here.
  if (shown) {
    _stop_jishaWall();
    _stop_jishaZengamen();
  }
  return shown;
}

void AdManager::_stop_interAdMC() {
  if (_is_disp_interAdMC()) interAdMC->_stop();
}

void AdManager::_adChudanAll() {
  // Each slot sends DISPLAY_NG, even one that was never started.
  for (auto& ad : adArr) ad->_chudan();
}

void AdManager::_adActiveAll() {
  // Each slot decides for itself: one still under an overlay stays hidden, and a started one with
  // a failed page loads again.
  for (auto& ad : adArr) ad->_onActive();
}

void AdManager::_adStopAll() {
  // This clears StartFlg, so _adActiveAll does not bring the slots back; each needs a new _start.
  for (auto& ad : adArr) ad->_stop();
}

bool AdManager::sinsaCheck() {
  if (checkOKFlg) return true;
  // The result latches: once the footer's page has been accepted the answer stays true, even if a
  // later load fails. The index test makes an empty adArr answer false.
  if (sinsaAdNo < adArr.size() && adArr[sinsaAdNo]->is_conmplete()) checkOKFlg = 1;
  return checkOKFlg == 1;
}
