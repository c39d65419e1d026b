/*
 * Fills the shared header from the save data and wires its two buttons for the hosting screen. The
 * constructor keeps the gauge's full width, reload scales the mask from that value, and
 * registerButtons binds the taps through the host's bindings.
 */
#include "hub/HubHeader.h"

#include <algorithm>
#include <functional>

#include "ads/AdManager.h"
#include "app/Main.h"
#include "app/SettingsHost.h"
#include "common/Bindings.h"
#include "common/SoundMaster.h"
#include "data/Savedata.h"
#include "common/PopTools.h"
#include "platform/core/log.h"

HubHeader::HubHeader(Main& main, platform::Container* header) : m_main(main), m_header(header) {
  // Must be measured before the first reload, which narrows this same mask. Without a header or
  // mask the width stays 0.
  if (auto* m = header ? header->find("sinyouMC._masker") : nullptr) GAUGE_WIDTH = m->width();
}

double HubHeader::gaugeWidth(double fullWidth, int credit) {
  if (credit < 0 || credit > Savedata::SINYOU_LIMIT) {
    platform::logWarn("reputation " + std::to_string(credit) + " outside 0..100, shown clamped");
    credit = std::clamp(credit, 0, Savedata::SINYOU_LIMIT);
  }
  // The product is a double before the division, so nothing is truncated: width 250 at 50 of 100
  // gives 125, while 130 is clamped to 100 and gives 250.
  return fullWidth * credit / Savedata::SINYOU_LIMIT;
}

void HubHeader::reload() {
  Savedata* sd = m_main.savedata.get();
  // A screen without a header, or a game without save data, simply shows nothing new.
  if (!m_header || !sd) return;
  PopTools::setText(*m_header, "money_txt", PopTools::yen(sd->getMoney()));
  PopTools::setText(*m_header, "day_txt", std::to_string(sd->days));
  PopTools::setColor(*m_header, "youbi_txt", Savedata::getYoubiColor(sd->days));
  PopTools::setText(*m_header, "youbi_txt", Savedata::getYoubi(sd->days));
  if (auto* m = m_header->find("sinyouMC._masker")) m->setWidth(gaugeWidth(GAUGE_WIDTH, sd->credit));
}

// An empty `gated` blocks neither button, and an empty `close_setting_pop` is replaced by a
// function that does nothing. The tap handler keeps this object's address, so the header must
// outlive the bindings.
void HubHeader::registerButtons(Bindings& bindings, platform::Container& host,
                                std::function<bool(const char*)> gated, std::function<void()> close_setting_pop) {
  if (!m_header) return;
  SettingsHost::bind(bindings, m_header->find("setting_btn"), host, m_main,
                     close_setting_pop ? std::move(close_setting_pop) : [] {},
                     [gated] { return gated && gated("_header.setting_btn"); });
  bindings.tap(m_header->find("jisha_btn"), [this, gated](platform::Event&) {
      if (!gated || !gated("_header.jisha_btn")) jisha_btn();
    });
}

void HubHeader::jisha_btn() {
  m_main.soundMaster->playSE(SoundMaster::SE_CLICK);
  if (m_main.adManager) m_main.adManager->_start_jishaWall();
}
