#pragma once
// Owner of the ad layer: the slots, the interstitial and the two own
// overlays (full-screen ad, own-apps wall), which exclude each other.
#include <memory>
#include <vector>

#include "ads/Ad.h"
#include "ads/InterAdMC.h"

class AdManager {
 public:
  AdManager() = default;
  virtual ~AdManager() = default;

  void useInterAdMC() { interAdMC = std::make_shared<InterAdMC>(); }

  std::shared_ptr<Ad> addFotter(int displayWidth = 640);
  std::shared_ptr<Ad> addRectangle(int width = 600);
  std::shared_ptr<Ad> addInFeed(int all_width = 420, int icon_width = 100);
  std::shared_ptr<Ad> addNativeWide(int width = 150);

  bool _is_disp_interAdMC() const { return interAdMC && interAdMC->isViewing(); }
  // Whether an interstitial shows afterwards.
  bool _start_interAdMC();
  void _stop_interAdMC();
  bool _is_disp_jishaZengamen() const { return false; }
  bool _is_disp_jishaWall() const { return false; }
  void _stop_jishaZengamen() {}
  void _stop_jishaWall() {}
  // Neither overlay is built yet, and an unbuilt overlay starts as nothing.
  void _start_jishaZengamen() {}
  void _start_jishaWall() {}

  void _adChudanAll();
  void _adActiveAll();
  void _adStopAll();

  // Opens for good once the footer has loaded a good page.
  bool sinsaCheck();

  std::shared_ptr<InterAdMC> interAdMC;
  int zengamenCnt = 0;
  std::vector<std::shared_ptr<Ad>> adArr;

 private:
  std::shared_ptr<Ad> add(int width, int height);
  int checkOKFlg = 0;
  std::size_t sinsaAdNo = 0;
};
