#pragma once
// The office's automatic door: opens a frame a tick when asked, stays open
// for 70 ticks, then closes a frame a tick.
#include "platform/display/movie_clip.h"

class Auto_Door : public platform::MovieClip {
 public:
  static constexpr const char* SYMBOL = "Auto_Door";
  static constexpr int HOLD_TICKS = 70;
  enum Status { IDLE = 0, OPENING = 1, HELD = 2, CLOSING = 3 };

  Auto_Door();

  void _open();
  void my_loop();
  bool isOpen() const { return currentFrame() == totalFrames(); }
  int status() const { return m_status; }

 private:
  int m_status = IDLE;
  int m_holdCnt = 0;
};
