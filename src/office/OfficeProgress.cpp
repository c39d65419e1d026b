/*
 * Advances the counter one tick; a move skips even values below 100, so 98 becomes 99, then 100.
 */
#include "office/OfficeProgress.h"

OfficeProgress::Step OfficeProgress::step() {
  Step s;
  if (!startFlg || loading_cnt > REST - 1) return s;
  ++loading_cnt;
  s.showClose = loading_cnt >= CLOSE_AT;
  s.complete = loading_cnt == CLOSE_AT;
  if (!isNewFlg && loading_cnt % 2 == 0 && loading_cnt < 100) ++loading_cnt;
  if (loading_cnt >= 0 && loading_cnt <= 100) s.per = loading_cnt;
  return s;
}
