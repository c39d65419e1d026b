#pragma once
// One item cell of a shop: the property's name, price and stock.
#include <memory>

#include "platform/display/movie_clip.h"

class BukkenData;
class TextReplace;

class ShopItemMC : public platform::MovieClip {
 public:
  static constexpr const char* SYMBOL = "ShopItemMC";

  ShopItemMC();
  ~ShopItemMC() override;

  void setBukkenData(std::shared_ptr<BukkenData> row);
  const std::shared_ptr<BukkenData>& getBukkenData() const { return m_row; }

 private:
  std::shared_ptr<BukkenData> m_row;
  std::unique_ptr<TextReplace> stockText;
};
