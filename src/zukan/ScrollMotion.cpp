/*
 * Turns press, move and release into a list position, then lets tick carry it on. A drag leaves
 * its last step in loopMovementY; once released, tick fades that step and pulls an overshoot back
 * towards the limits. setLimits has to come first, as the spring, depth and orderDepth all work
 * from its range.
 */
#include "zukan/ScrollMotion.h"

#include <cmath>
#include <cstdlib>

void ScrollMotion::setLimits(double restY, double boundsTop, double boundsHeight, double maskHeight) {
  // Rest and bounds top 100, height 900 and view 600 give MIN_Y -200, so the list can travel 300.
  MIN_Y = restY - boundsHeight + maskHeight;
  MAX_Y = boundsTop;
  if (MAX_Y < MIN_Y) MIN_Y = MAX_Y = restY;
  DISTANCE = MAX_Y - MIN_Y;
}

void ScrollMotion::press(double stageY) {
  if (mouseDownFlg == 1) return;
  zeroFlg = 0;
  movementY = 0;
  loopMovementY = 0;
  click_Y = def_click_Y = stageY;
  mouseDownFlg = 1;
}

void ScrollMotion::move(double stageY) {
  if (mouseDownFlg == 1) {
    if (std::abs(static_cast<long long>(def_click_Y - stageY)) <= DRAG_THRESHOLD) return;
    mouseDownFlg = 3;
  }
  if (mouseDownFlg != 3) return;
  movementY = click_Y - stageY;
  y -= movementY;
  click_Y = def_click_Y = stageY;
  if (zeroFlg == 0) loopMovementY = -movementY;
}

void ScrollMotion::tick() {
  if (mouseDownFlg != 0) return;
  if (zeroFlg == 0) {
    if (y < MIN_Y) {
      loopMovementY = (MIN_Y - y) * SPRING;
      zeroFlg = 1;
    } else if (y > MAX_Y) {
      // 80 past MAX_Y gives -10, which GLIDE turns into a first step of -9.2.
      loopMovementY = (MAX_Y - y) * SPRING;
      zeroFlg = 2;
    }
  }
  if (loopMovementY == 0) return;
  loopMovementY *= GLIDE;
  if (std::trunc(movementY) == 0) {
    movementY = 0;
    zeroFlg = 0;
  }
  if (loopMovementY > -STOP_SPEED && loopMovementY < STOP_SPEED) {
    loopMovementY = 0;
    zeroFlg = 0;
  }
  y += loopMovementY;
  if (zeroFlg == 2 && y <= MAX_Y) {
    y = MAX_Y;
    loopMovementY = 0;
    zeroFlg = 0;
  } else if (zeroFlg == 1 && y >= MIN_Y) {
    y = MIN_Y;
    loopMovementY = 0;
    zeroFlg = 0;
  }
}

double ScrollMotion::depth() const { return DISTANCE == 0 ? -1 : (y - MIN_Y) / DISTANCE; }
