#pragma once
// What the bought card asks of the market it belongs to.
class BoughtHost {
 public:
  virtual ~BoughtHost() = default;
  // The card has closed.
  virtual void notify_close_bought_pop() = 0;
};
