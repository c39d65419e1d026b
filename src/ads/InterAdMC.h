#pragma once
// The interstitial's drawn window: one of the shop people with their line,
// the ad page in a frame, and a close button. Frame 1 is the look of the
// scene-change and resume shows, frame 2 that of the idle show.
#include <string>

#include "ads/BaseInterAdMC.h"
#include "platform/clip/clip_contract.h"

class InterAdMC : public BaseInterAdMC {
 public:
  static constexpr const char* SYMBOL = "InterAdMC";

  // A bare root's interstitial: drawn, never with a page.
  InterAdMC() : InterAdMC(nullptr, nullptr, "") {}
  InterAdMC(Main* main, AdManager* adManager, std::string url);

  static platform::ClipContract contract();
  // The shop whose person shows now (1..8; 0 before the first show).
  int shopNo() const { return m_shopNo; }

 protected:
  void onShown() override;

 private:
  void layOut();
  int m_shopNo = 0;
};
