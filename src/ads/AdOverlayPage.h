#pragma once
// The web view of one of the two own full-screen overlays: attached only
// while shown, no refresh, no suspend; it judges each page by its title and
// sends a tap that leaves the page to the system browser. AdZengamen and
// AdAppJisha differ only in where a failed page's view goes.
#include <memory>
#include <string>

#include "platform/web/web_view.h"

// What the overlay's clip answers.
class AdOverlayHost {
 public:
  virtual void _complete() = 0;
  virtual void _error() = 0;

 protected:
  ~AdOverlayHost() = default;
};

class AdOverlayPage {
 public:
  AdOverlayPage(platform::WebViewFactory& views, std::string adUrl, std::string idSyncFragment, AdOverlayHost& host);
  virtual ~AdOverlayPage();
  AdOverlayPage(const AdOverlayPage&) = delete;
  AdOverlayPage& operator=(const AdOverlayPage&) = delete;

  void setRect(int x, int y, int w, int h);
  // Loads the page now (a load under way is replaced).
  void load();
  // Wants the page shown: a good page is attached at once and reported,
  // otherwise the page loads again.
  void start();
  // No longer wanted: detached, and with stopLoading the load under way ends.
  void stop(bool stopLoading);
  bool good() const { return ngFlg == 0 && compFlg == 1; }

  platform::WebView& webView() { return *m_webView; }
  const std::string& adUrl() const { return m_adUrl; }

  std::string adUrl_ram;
  int ngFlg = 99;
  int compFlg = 0;
  int adX = 0, adY = 0, adW = 0, adH = 0;
  int StartFlg = 0;

 protected:
  // Where the view goes when its page failed.
  virtual void putAwayFailed() = 0;
  // A completion while a failure stands.
  virtual void onLateComplete() {}
  void showAtRect();

 private:
  void onComplete();
  void fail();
  bool onNavigating(const platform::WebView::Navigation& nav);

  std::shared_ptr<platform::WebView> m_webView;
  std::string m_adUrl;
  std::string m_idSync;
  AdOverlayHost& m_host;
};
