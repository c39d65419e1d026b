#pragma once
// What a purchase in the market may do: the refusals and the reward shown.
#include <cstdint>

class BukkenData;

class ShopBuy {
 public:
  enum class Verdict { Ok, MoneyShort, KindLimit };
  // Money first: a purchase the player cannot pay is refused as such even
  // with five kinds held.
  static Verdict check(double money, std::int64_t buyValue, bool isCanBuy);
  // Sell value times the default stock, less the price; may be negative.
  static std::int64_t reward(const BukkenData& row);
};
