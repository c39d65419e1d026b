/*
 * Runs the progress popup from its start to the tap that closes it. _start resets the counter,
 * picture, bar and sound; my_loop then asks OfficeProgress for one step a frame and draws only
 * what that step reports. Once the count reveals the close button, a tap parks the popup, stops
 * the ad and hands the purchase-or-move flag back to the host.
 */
#include "office/OfficeLoading_pop.h"

#include "ads/Ad.h"
#include "app/Main.h"
#include "common/BitMapMasta.h"
#include "common/PopTools.h"
#include "common/SoundMaster.h"
#include "data/OfficeMastaType.h"
#include "office/OfficeHost.h"

std::vector<platform::ClipContract> OfficeLoading_pop::contracts() {
  return {{SYMBOL,
           {"loadingMC", "loadingMC._thumb", "loadingMC.per_txt", "loadingMC._masker", "close_btn", "powerup_rect"},
           {},
           {},
           {},
           1}};
}

OfficeLoading_pop::OfficeLoading_pop() : Popup(contracts().front()) {
  // Measured before _start shrinks the bar, because later widths are fractions of this one.
  if (auto* bar = part("loadingMC._masker")) barFullWidth = bar->width();
}

void OfficeLoading_pop::_init(OfficeHost& host, Main& main) {
  Popup::_init(main.myClickManager.get());
  m_host = &host;
  m_main = &main;
  park();
  bindings.tap(part("close_btn"), [this](platform::Event&) { _close_btn(); });
}

bool OfficeLoading_pop::adsOpen() const { return m_main && m_main->sinsaCheck(); }

void OfficeLoading_pop::Ad_standby() {
  if (m_main && m_main->ad_rectan_450) m_main->ad_rectan_450->_reload_sec_over();
}

void OfficeLoading_pop::_start(std::shared_ptr<OfficeMastaType> office, bool isNew) {
  m_progress.start(isNew);
  if (office)
    PopTools::setPicture(part("loadingMC._thumb"), BitMapMasta::getInstance().getOfficeThumbImg(office->getImageNo()));
  show();
  PopTools::show(part("close_btn"), false);
  auto* mc = part("loadingMC");
  // adsOpen() is true only when m_main is set, so the ad lookup below needs no null check for it.
  if (adsOpen()) {
    if (mc) mc->y = ADS_Y;
    if (m_main->ad_rectan_450) m_main->ad_rectan_450->_start_no_reload(part("powerup_rect"));
  } else if (mc) {
    mc->y = PLAIN_Y;
  }
  if (auto* bar = part("loadingMC._masker")) bar->setWidth(0.01);
  PopTools::setText(*this, "loadingMC.per_txt", "0%");
  if (m_main) m_main->soundMaster->playSE(SoundMaster::SE_CONSTRUCT);
}

void OfficeLoading_pop::my_loop() {
  auto s = m_progress.step();
  if (s.showClose) PopTools::show(part("close_btn"), true);
  if (s.complete && m_main) {
    m_main->soundMaster->stopSE(SoundMaster::SE_CONSTRUCT);
    m_main->soundMaster->playSE(SoundMaster::SE_COMPLETE);
  }
  if (s.per) {
    PopTools::setText(*this, "loadingMC.per_txt", std::to_string(*s.per) + "%");
    // With a full width of 400, 25% gives 100; 0% gives 0.01, so the width never reaches zero.
    if (auto* bar = part("loadingMC._masker")) bar->setWidth(std::max(0.01, barFullWidth * *s.per / 100));
  }
}

void OfficeLoading_pop::_close_btn() {
  // The button is hidden until the count lets it show.
  if (!m_progress.startFlg || !visible) return;
  auto* close = part("close_btn");
  if (close && !close->visible) return;
  // Clearing the flag makes step() idle and turns a second tap away. Parking comes before the
  // notice, from which the host may open its next dialog.
  m_progress.startFlg = false;
  park();
  if (!m_main) return;
  m_main->soundMaster->playSE(SoundMaster::SE_CLICK);
  if (adsOpen() && m_main->ad_rectan_450) m_main->ad_rectan_450->_stop();
  if (m_host) m_host->notify_loading_end(m_progress.isNewFlg);
}

void OfficeLoading_pop::_remove() {
  Popup::_remove();
  PopTools::clearPicture(part("loadingMC._thumb"));
  m_host = nullptr;
  m_main = nullptr;
}
