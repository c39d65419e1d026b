#pragma once
// Where the market stands: the shop whose popup is (or was last) open, and
// the item in the buy dialog.
#include <memory>

class BukkenData;

struct SearchState {
  int shopNo = 1;
  // 1 while the shop popup is open.
  int view_shopFlg = 0;
  std::shared_ptr<BukkenData> targetData;
  // Fewer than five kinds are held.
  bool isCanBuy = true;
};
