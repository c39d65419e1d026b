/*
 * Shows one offered property and keeps its row, which the market reads back when the cell is
 * tapped.
 */
#include "market/ShopItemMC.h"

#include "common/PopTools.h"
#include "common/TextReplace.h"
#include "data/BukkenData.h"
#include "platform/clip/clip_library.h"

ShopItemMC::ShopItemMC() {
  platform::ClipLibrary::instance().buildInto(*this, SYMBOL);
  // Taps on the texts inside count as taps on the cell itself.
  mouseChildren = false;
  if (auto t = PopTools::field(find("stock_txt"))) stockText = std::make_unique<TextReplace>(t);
}

ShopItemMC::~ShopItemMC() = default;

void ShopItemMC::setBukkenData(std::shared_ptr<BukkenData> row) {
  m_row = std::move(row);
  // A null row empties the cell but leaves the old texts, so the caller hides it.
  if (!m_row) return;
  PopTools::setText(*this, "cost_txt", PopTools::yen(static_cast<double>(m_row->getBuyValue())));
  PopTools::setText(*this, "name_txt", m_row->getBukkenName());
  if (stockText) stockText->replace({{"AA", m_row->getDefaultStock()}});
}
