/*
 * Fills the confirmation card from one held kind and carries out the player's answer. _init stores
 * the host and binds both buttons once; each _start then puts another kind on the card, and either
 * answer closes through _end, which tells the host. targetData holds the kind between _start and
 * _end.
 */
#include "stock/Check_pop.h"

#include "app/Main.h"
#include "common/BitMapMasta.h"
#include "common/PopTools.h"
#include "common/SoundMaster.h"
#include "common/Utility.h"
#include "data/BukkenData.h"
#include "data/Savedata.h"
#include "platform/core/log.h"
#include "stock/CheckHost.h"

std::vector<platform::ClipContract> Check_pop::contracts() {
  return {{SYMBOL,
           {"targetMC", "targetMC.name_txt", "targetMC.detail_txt", "targetMC.value_txt", "targetMC.stock_txt",
            "targetMC._thumb", "yes_btn", "no_btn"},
           {},
           {},
           {},
           1}};
}

void Check_pop::_init(CheckHost& host, Main& main) {
  Popup::_init(main.myClickManager.get());
  m_host = &host;
  m_main = &main;
  if (auto* card = part("targetMC")) card->mouseEnabled = card->mouseChildren = false;
  PopTools::clearPicture(part("targetMC._thumb"));
  bindings.tap(part("yes_btn"), [this](platform::Event&) { _yes_btn(); });
  bindings.tap(part("no_btn"), [this](platform::Event&) { _no_btn(); });
}

void Check_pop::_start(const std::shared_ptr<BukkenData>& row) {
  if (!m_main || !row) return;
  // The shared pointer is copied, so the kind stays alive here even after the save data has
  // dropped it from its own list.
  targetData = row;
  if (auto* card = partAs<platform::Container>("targetMC")) {
    PopTools::setText(*card, "name_txt", row->getBukkenName());
    PopTools::setText(*card, "detail_txt", row->getDetailText());
    PopTools::setText(*card, "value_txt", Utility::converYenString(static_cast<double>(row->getSellValue())) + "円");
    PopTools::setText(*card, "stock_txt", std::to_string(m_main->savedata->getStockNum(*row)) + "件");
  }
  PopTools::setPicture(part("targetMC._thumb"),
                       BitMapMasta::getInstance().getBukkenThumbImg(row->getAreaNo(), row->getIndex()));
  show();
}

void Check_pop::_yes_btn() {
  // _end empties targetData, so a second Yes after the first finds nothing and deletes nothing.
  if (!m_main || !targetData) return;
  m_main->soundMaster->playSE(SoundMaster::SE_TRUSH);
  m_main->savedata->deleteBukkenData(targetData);
  // A failed save is only logged: the deletion stands in memory and the card closes as usual.
  if (!m_main->savedata->_save()) platform::logWarn("stock list: the discard did not reach the disk");
  _end();
}

void Check_pop::_no_btn() {
  if (!m_main) return;
  m_main->soundMaster->playSE(SoundMaster::SE_FAILED);
  _end();
}

void Check_pop::_end() {
  // The kind is let go and the card parked before the host is told, because ListScene rebuilds its
  // rows inside that call.
  targetData.reset();
  park();
  if (m_host) m_host->notify_end_check_pop();
}

void Check_pop::_remove() {
  PopTools::clearPicture(part("targetMC._thumb"));
  Popup::_remove();
  m_host = nullptr;
  m_main = nullptr;
  targetData.reset();
}
