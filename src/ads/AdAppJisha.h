#pragma once
// The own-apps wall's web view: a failed page's view shrinks to nothing.
// The laid-out rectangle is kept, so a good page at a later opening shows
// where it should.
#include "ads/AdOverlayPage.h"

class AdAppJisha final : public AdOverlayPage {
 public:
  using AdOverlayPage::AdOverlayPage;

 protected:
  void putAwayFailed() override { webView().setRect({}); }
};
