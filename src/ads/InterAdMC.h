#pragma once
// The interstitial: its switches, its counters and whether it shows. It has
// no page of its own yet, so a show finds nothing to show.
#include <cstdint>

class InterAdMC {
 public:
  InterAdMC();
  virtual ~InterAdMC() = default;

  void setSceneChangeOn(bool flg);
  bool getSceneChangeOn() const { return sceneChangeOn; }
  void setHouchiOn(bool flg);
  bool getHouchiOn() const { return houchiOn; }
  void setChudanFukkiOn(bool flg) { chudanFukkiOn = flg; }
  bool getChudanFukkiOn() const { return chudanFukkiOn; }

  void setSceneChangeDispCnt(int cnt) { kirikaeCntMax = cnt; }
  void setSceneChangeDispSec(int sec) { dispSec = sec; }
  // The idle limit counts frames at `fps`.
  void setHouchiDispSec(int sec, double fps = 24);

  void interAdCntAdd() { ++kirikaeCntNow; }
  void clear();

  // The scene-change and resume show; whether it shows afterwards.
  virtual bool _start();
  virtual void _stop();
  bool isViewing() const { return dispFlg == 1; }

  // Whole Unix seconds now, from the current clock.
  static std::int64_t nowSec();

  int dispFlg = 0;
  int houtiDisp = 0;
  std::int64_t lastCMTime = 0;
  int dispSec = 30;
  int kirikaeCntNow = 0;
  int kirikaeCntMax = 5;
  int houchiFPSCntNow = 0;
  int houchiFPSCntMax = 0;

 protected:
  bool sceneChangeOn = true;
  bool houchiOn = true;
  bool chudanFukkiOn = true;
};
