#pragma once
// The list's drag, glide and spring as plain numbers: `y` is the list
// container's y, the pointer positions are stage y. MyScroll feeds it the
// pointer and copies `y` back onto the container each tick.
class ScrollMotion {
 public:
  static constexpr int DRAG_THRESHOLD = 10;
  static constexpr double GLIDE = 0.92;
  static constexpr double SPRING = 1.0 / 8;
  static constexpr double STOP_SPEED = 0.2;

  // Limits from the container at rest: its y, its bounds' top and height in
  // its parent, and the view's height when a mask clips it (0: no mask).
  // Content shorter than the view pins both limits to the resting y.
  void setLimits(double restY, double boundsTop, double boundsHeight, double maskHeight);

  void press(double stageY);
  void move(double stageY);
  void release() { mouseDownFlg = 0; }
  // One tick of glide and spring.
  void tick();

  // 1 with the list at its top, 0 at its end; -1 when it cannot scroll.
  double depth() const;
  void orderDepth(double p) { y = MIN_Y + DISTANCE * p; }

  double y = 0;
  double MIN_Y = 0, MAX_Y = 0, DISTANCE = 0;
  int mouseDownFlg = 0;  // 0 free, 1 pressed, 3 dragging
  double click_Y = 0, def_click_Y = 0;
  double movementY = 0;
  double loopMovementY = 0;
  int zeroFlg = 0;  // 1 springing down to MIN_Y, 2 up to MAX_Y
};
