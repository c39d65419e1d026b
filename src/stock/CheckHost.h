#pragma once
// What the discard confirmation asks of the stock list.
class CheckHost {
 public:
  virtual ~CheckHost() = default;
  // The confirmation has closed (after a discard or not).
  virtual void notify_end_check_pop() = 0;
};
