/*
 * Turns panel taps and ticks into one decision to leave; neither counts until no() is called.
 */
#include "wairo/WairoClose.h"

bool WairoClose::panelTap() {
  if (pushNoBtnFlg == 0) return false;
  if (pushNoBtnFlg < 3) {
    ++pushNoBtnFlg;
    return false;
  }
  return true;
}

bool WairoClose::tick() {
  if (pushNoBtnFlg != 3) return false;
  if (++close_cnt <= LEAVE_AFTER) return false;
  close_cnt = 0;
  return true;
}
