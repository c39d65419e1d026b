/*
 * Keeps one web view and the state of its page: load() clears the flags and asks for a fresh
 * address, onComplete() or fail() settles them, and start() or stop() say whether the page is
 * wanted. The host hears of a good page only while StartFlg is 1, but of a failure at any time.
 */
#include "ads/AdOverlayPage.h"

#include "ads/AdRules.h"

AdOverlayPage::AdOverlayPage(platform::WebViewFactory& views, std::string adUrl, std::string idSyncFragment,
                             AdOverlayHost& host)
    : m_webView(views.create()), m_adUrl(std::move(adUrl)), m_idSync(std::move(idSyncFragment)), m_host(host) {
  m_webView->setHandlers({[this] { onComplete(); }, [this](const std::string&) { fail(); },
                          [this](const platform::WebView::Navigation& nav) { return onNavigating(nav); }});
}

AdOverlayPage::~AdOverlayPage() {
  // The handlers hold this object, and the view is shared and may outlive it, so they go first.
  m_webView->setHandlers({});
  m_webView->detach();
}

void AdOverlayPage::setRect(int x, int y, int w, int h) {
  adX = x;
  adY = y;
  adW = w;
  adH = h;
  m_webView->setRect({double(x), double(y), double(w), double(h)});
}

void AdOverlayPage::showAtRect() {
  m_webView->setRect({double(adX), double(adY), double(adW), double(adH)});
  m_webView->attach();
}

void AdOverlayPage::load() {
  ngFlg = 0;
  compFlg = 0;
  adUrl_ram = AdRules::withRam(m_adUrl);
  if (!m_webView->load(adUrl_ram)) fail();
}

void AdOverlayPage::start() {
  // Set before the load, because onComplete() attaches the view only when it finds this at 1.
  StartFlg = 1;
  if (good()) {
    showAtRect();
    m_host._complete();
  } else {
    load();
  }
}

void AdOverlayPage::stop(bool stopLoading) {
  StartFlg = 0;
  m_webView->detach();
  if (stopLoading) m_webView->stop();
}

void AdOverlayPage::onComplete() {
  // A failure stands until the next load() resets ngFlg, so a completion that follows it cannot
  // turn the page good.
  if (ngFlg == 1) {
    onLateComplete();
    return;
  }
  if (AdRules::titleFails(m_webView->title())) {
    fail();
    return;
  }
  ngFlg = 0;
  compFlg = 1;
  if (StartFlg == 1) {
    showAtRect();
    m_host._complete();
  }
}

void AdOverlayPage::fail() {
  ngFlg = 1;
  m_webView->detach();
  putAwayFailed();
  m_host._error();
}

bool AdOverlayPage::onNavigating(const platform::WebView::Navigation& nav) {
  if (!m_idSync.empty() && nav.url.find(m_idSync) != std::string::npos) return true;
  if (!AdRules::leavesAd(m_webView->location(), nav.url, m_adUrl, adUrl_ram, compFlg)) return true;
  AdRules::openInBrowser(nav);
  return false;
}
