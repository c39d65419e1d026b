/*
 * Steps the door one frame per my_loop call, the clip's own frame telling when a movement is
 * complete.
 */
#include "day/Auto_Door.h"

#include "platform/clip/clip_library.h"

Auto_Door::Auto_Door() {
  platform::ClipLibrary::instance().buildInto(*this, SYMBOL);
  gotoAndStop(1);
}

void Auto_Door::_open() {
  // A door that is fully open is not held longer for a newcomer.
  if (isOpen()) return;
  // A half-closed door reverses from the frame it has reached.
  m_status = OPENING;
}

void Auto_Door::my_loop() {
  switch (m_status) {
    case OPENING:
      gotoAndStop(currentFrame() + 1);
      if (isOpen()) {
        m_status = HELD;
        m_holdCnt = 0;
      }
      break;
    case HELD:
      // The 70th held tick only changes the status; the first frame back follows one tick later.
      if (++m_holdCnt >= HOLD_TICKS) m_status = CLOSING;
      break;
    case CLOSING:
      gotoAndStop(currentFrame() - 1);
      if (currentFrame() <= 1) m_status = IDLE;
      break;
    default:
      break;
  }
}
