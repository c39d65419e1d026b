#pragma once
// What the newspaper asks of the screen it is shown on (the hub or the
// bribe screen).
class HyoubanHost {
 public:
  virtual ~HyoubanHost() = default;
  // The paper has opened (its frame 9).
  virtual void notify_hyouban_opened() = 0;
  // The paper has closed and left the screen.
  virtual void notify_hyoubanEnd() = 0;
};
