#include "ads/InterAdMC.h"

#include "platform/time/clock.h"

InterAdMC::InterAdMC() : lastCMTime(nowSec()) {}

std::int64_t InterAdMC::nowSec() { return platform::currentClock().wallMs() / 1000; }

void InterAdMC::setSceneChangeOn(bool flg) {
  sceneChangeOn = flg;
  if (!flg) {
    kirikaeCntNow = 0;
    lastCMTime = nowSec();
  }
}

void InterAdMC::setHouchiOn(bool flg) {
  houchiOn = flg;
  if (!flg) houchiFPSCntNow = 0;
}

void InterAdMC::setHouchiDispSec(int sec, double fps) {
  lastCMTime = nowSec();
  houchiFPSCntMax = static_cast<int>(sec * fps);
}

void InterAdMC::clear() {
  kirikaeCntNow = 0;
  lastCMTime = nowSec();
  houchiFPSCntNow = 0;
}

bool InterAdMC::_start() {
  clear();
  houtiDisp = 0;
  return dispFlg == 1;
}

void InterAdMC::_stop() {
  if (dispFlg == 0) return;
  dispFlg = 0;
  houtiDisp = 0;
  lastCMTime = nowSec();
  kirikaeCntNow = 0;
  houchiFPSCntNow = 0;
}
