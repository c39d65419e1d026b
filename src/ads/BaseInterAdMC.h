#pragma once
// The interstitial's logic: three triggers behind their switches (scene
// change, idling, resume), their counters, two slots of its own on one page
// address of which the fresher good one shows, the rotation that refreshes
// them in turn, and the close. InterAdMC is its drawn clip.
#include <cstdint>
#include <memory>
#include <string>

#include "ads/Ad.h"
#include "common/Bindings.h"
#include "platform/display/movie_clip.h"

class AdManager;
class Main;

class BaseInterAdMC : public platform::MovieClip {
 public:
  // Without a manager (a bare root) it never has a page to show.
  BaseInterAdMC(Main* main, AdManager* adManager, std::string url);
  ~BaseInterAdMC() override;

  // Builds the two slots over the drawn placeholder and starts watching;
  // called once the clip stands.
  void _ini();

  void setSceneChangeOn(bool flg);
  bool getSceneChangeOn() const { return sceneChangeOn; }
  void setHouchiOn(bool flg);
  bool getHouchiOn() const { return houchiOn; }
  void setChudanFukkiOn(bool flg) { chudanFukkiOn = flg; }
  bool getChudanFukkiOn() const { return chudanFukkiOn; }
  void setSceneChangeDispCnt(int cnt) { kirikaeCntMax = cnt; }
  void setSceneChangeDispSec(int sec) { dispSec = sec; }
  // The idle limit counts frames at `fps` (0: Main's).
  void setHouchiDispSec(int sec, double fps = 0);

  void interAdCntAdd() { ++kirikaeCntNow; }
  void clear();

  // The scene-change and resume show; whether it shows afterwards.
  virtual bool _start();
  // The idle show; whether it shows afterwards.
  bool _start_houchi();
  void _stop();
  void _stop_and_ad_active();
  void _tap();
  bool isViewing() const { return dispFlg == 1; }
  // One tick of the per-frame loop (the rotation, then the idle trigger).
  void loop();

  static std::int64_t nowSec();

  std::shared_ptr<Ad> ad1, ad2;
  Ad* ad = nullptr;
  int dispFlg = 0;
  int houtiDisp = 0;
  std::int64_t lastCMTime = 0;
  int dispSec = 30;
  int kirikaeCntNow = 0;
  int kirikaeCntMax = 5;
  int houchiFPSCntNow = 0;
  int houchiFPSCntMax = 0;
  int adChangeCntNow = 0;
  int adChangeCntMax = 2160;

 protected:
  // After every show that reports shown.
  virtual void onShown() {}
  Main* main() const { return m_main; }

 private:
  Ad* choose() const;
  void coverEverything();
  void registerClose();
  void watch();
  void unwatch();
  double fps() const;

  Main* m_main;
  AdManager* m_adManager;
  std::string m_url;
  bool sceneChangeOn = true;
  bool houchiOn = true;
  bool chudanFukkiOn = true;
  Bindings m_closeTap;
  Bindings m_loop;
  platform::ListenerId m_pressListener = 0;
  platform::ListenerId m_moveListener = 0;
};
