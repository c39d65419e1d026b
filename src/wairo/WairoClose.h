#pragma once
// The bribe screen's way out. "No" starts the count at 1 and the panel
// under it hears the same tap twice, so one tap on "no" reaches 3; from there
// a further panel tap leaves at once, or 31 ticks later the screen leaves by
// itself.
class WairoClose {
 public:
  static constexpr int LEAVE_AFTER = 30;

  void no() { pushNoBtnFlg = 1; }
  // True when the tap leaves the screen.
  bool panelTap();
  // Once per tick; true on the tick that leaves.
  bool tick();

  int pushNoBtnFlg = 0;
  int close_cnt = 0;
};
