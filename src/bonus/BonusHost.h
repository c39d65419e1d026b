#pragma once
// What the weekly bonus asks of the hub.
class BonusHost {
 public:
  virtual ~BonusHost() = default;
  // The won multiplier, once its caption was tapped away: the day starts with it.
  virtual void notify_bonusBairitsu(double bairitsu) = 0;
};
