/*
 * Decides from plain values whether a purchase may go ahead and what it would earn, changing
 * nothing itself.
 */
#include "market/ShopBuy.h"

#include "data/BukkenData.h"

ShopBuy::Verdict ShopBuy::check(double money, std::int64_t buyValue, bool isCanBuy) {
  if (money < static_cast<double>(buyValue)) return Verdict::MoneyShort;
  if (!isCanBuy) return Verdict::KindLimit;
  return Verdict::Ok;
}

std::int64_t ShopBuy::reward(const BukkenData& row) {
  // A sell value of 300, a stock of 10 and a price of 2000 give 3000 - 2000 = 1000.
  return row.getSellValue() * row.getDefaultStock() - row.getBuyValue();
}
