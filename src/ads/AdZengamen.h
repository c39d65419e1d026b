#pragma once
// The full-screen ad's web view: a failed page's view goes above the screen.
#include "ads/AdOverlayPage.h"

class AdZengamen final : public AdOverlayPage {
 public:
  using AdOverlayPage::AdOverlayPage;

 protected:
  void putAwayFailed() override { hideAbove(); }
  void onLateComplete() override {
    webView().detach();
    hideAbove();
  }

 private:
  void hideAbove() { webView().setRect({double(adX), -1000, double(adW), double(adH)}); }
};
