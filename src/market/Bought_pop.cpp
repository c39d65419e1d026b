/*
 * Fills and shows the card after a purchase, then reports its closing to the host. The market
 * calls _init once with itself as host, _start with each bought row, and _remove when it goes. The
 * review gate, sinsaCheck, decides in _start both where the property block sits and whether the
 * rectangle ad runs, and the closing paths ask it again before they stop that ad.
 */
#include "market/Bought_pop.h"

#include "ads/Ad.h"
#include "app/Main.h"
#include "common/BitMapMasta.h"
#include "common/PopTools.h"
#include "common/SoundMaster.h"
#include "data/BukkenData.h"
#include "data/Savedata.h"
#include "market/BoughtHost.h"

std::vector<platform::ClipContract> Bought_pop::contracts() {
  return {{SYMBOL,
           {"_dialog", "_dialog.close_btn", "_dialog._waku", "_dialog.bought_rect", "_dialog.bukkenMC",
            "_dialog.bukkenMC.name_txt", "_dialog.bukkenMC.detail_txt", "_dialog.bukkenMC.value_txt",
            "_dialog.bukkenMC.stock_txt", "_dialog.bukkenMC._thumb"},
           {},
           {},
           {},
           1}};
}

void Bought_pop::_init(BoughtHost& host, Main& main) {
  Popup::_init(main.myClickManager.get());
  m_host = &host;
  m_main = &main;
  // Keeps the dialog centred on displays taller than the stage: 100 extra units of height move it
  // down by 50.
  if (auto* d = part("_dialog")) d->y += (main.displaynHeight - Main::stageHeight) / 2.0;
  for (auto* n : {"_dialog.bukkenMC", "_dialog._waku", "_dialog.bought_rect"})
    if (auto* o = part(n)) o->mouseEnabled = o->mouseChildren = false;
  bindings.tap(part("_dialog.close_btn"), [this](platform::Event&) { _close_btn(); });
}

void Bought_pop::ad_standby() {
  if (m_main && m_main->ad_rectan_450) m_main->ad_rectan_450->_reload_sec_over();
}

void Bought_pop::_start(const std::shared_ptr<BukkenData>& row) {
  if (!m_main || !row) return;
  show();
  bool gate = m_main->sinsaCheck();
  auto* card = partAs<platform::Container>("_dialog.bukkenMC");
  if (card) {
    card->y = gate ? BUKKEN_Y_WITH_AD : BUKKEN_Y_ALONE;
    PopTools::setText(*card, "name_txt", row->getBukkenName());
    PopTools::setText(*card, "detail_txt", row->getDetailText());
    PopTools::setText(*card, "value_txt", PopTools::yen(static_cast<double>(row->getSellValue())));
    // The count comes from savedata, so the purchase must be added there before _start for the
    // card to include it.
    PopTools::setText(*card, "stock_txt", std::to_string(m_main->savedata->getStockNum(*row)) + "件");
  }
  PopTools::setPicture(part("_dialog.bukkenMC._thumb"),
                       BitMapMasta::getInstance().getBukkenThumbImg(row->getAreaNo(), row->getIndex()));
  PopTools::show(part("_dialog._waku"), gate);
  if (gate && m_main->ad_rectan_450) m_main->ad_rectan_450->_start_no_reload(part("_dialog.bought_rect"));
}

void Bought_pop::_close_btn() {
  if (!m_main) return;
  m_main->soundMaster->playSE(SoundMaster::SE_CLICK);
  visible = false;
  // The host hears last, when the card is hidden and its ad stopped, because it may go straight on
  // to the next tutorial step.
  if (m_main->sinsaCheck() && m_main->ad_rectan_450) m_main->ad_rectan_450->_stop();
  if (m_host) m_host->notify_close_bought_pop();
}

// The ad is stopped through m_main, so both pointers are dropped last. After this, _start,
// ad_standby and _close_btn do nothing until _init runs again.
void Bought_pop::_remove() {
  if (m_main && m_main->sinsaCheck() && m_main->ad_rectan_450) m_main->ad_rectan_450->_stop();
  PopTools::clearPicture(part("_dialog.bukkenMC._thumb"));
  Popup::_remove();
  m_host = nullptr;
  m_main = nullptr;
}
