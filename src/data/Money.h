#pragma once
// The game's money rules that every layer shares: the cap and the build's
// multiplier. Main re-exports them under its own name.
class Money {
 public:
  // Money cap in units of 10,000 yen (named so because INFINITY is a C macro).
  static constexpr double INFINITY_MONEY = 999'999'999'999.0;
  // Multiplies the starting money and every property's buy and sell value.
  static constexpr int GameBairitsu = 1;
};
