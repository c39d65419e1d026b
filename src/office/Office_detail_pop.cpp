/*
 * Shows one office and turns its yes button into a purchase or a move. _start keeps the office and
 * _reload draws it against the current save data; _yes_btn leaves the decision to
 * OfficeRules::buyOrMove and reports an accepted deal to the host, while _no_btn reports a close
 * without one. The button handlers need the Main pointer set by _init and do nothing once _remove
 * has cleared it.
 */
#include "office/Office_detail_pop.h"

#include "app/Main.h"
#include "common/BitMapMasta.h"
#include "common/MyClickManager.h"
#include "common/PopTools.h"
#include "common/SoundMaster.h"
#include "common/TextReplace.h"
#include "common/Utility.h"
#include "data/OfficeMastaType.h"
#include "data/Savedata.h"
#include "office/OfficeHost.h"
#include "office/OfficeRules.h"

std::vector<platform::ClipContract> Office_detail_pop::contracts() {
  return {{SYMBOL,
           {"name_txt", "detail_txt", "cost_txt", "_thumb", "boughtStamp", "_selectwaku", "yes_btn", "no_btn"},
           {},
           {},
           {},
           1},
          {"Office_yes_btn", {}, {"buyFrame", "changeFrame"}, {}, {}, 2}};
}

Office_detail_pop::Office_detail_pop() : Popup(contracts().front()) {
  if (auto* cost = partAs<platform::TextField>("cost_txt"))
    costText = std::make_unique<TextReplace>(std::static_pointer_cast<platform::TextField>(cost->shared_from_this()));
}

Office_detail_pop::~Office_detail_pop() = default;

void Office_detail_pop::_init(OfficeHost& host, Main& main) {
  Popup::_init(main.myClickManager.get());
  m_host = &host;
  m_main = &main;
  park();
  bindings.tap(part("yes_btn"), [this](platform::Event&) { _yes_btn(); });
  bindings.tap(part("no_btn"), [this](platform::Event&) { _no_btn(); });
}

void Office_detail_pop::_start(std::shared_ptr<OfficeMastaType> office) {
  m_target = std::move(office);
  show();
  _reload();
}

void Office_detail_pop::_reload() {
  if (!m_target || !m_main) return;
  Savedata& sd = *m_main->savedata;
  PopTools::setText(*this, "name_txt", m_target->getOfficeName());
  PopTools::setText(*this, "detail_txt", m_target->getDetail());
  if (costText) costText->replace({{"AAA", Utility::converYenString(static_cast<double>(m_target->getCost()))}});
  // Ownership picks the button's frame, the stamp and whether an ad is readied, so all three
  // follow the same flag.
  bool owned = OfficeRules::isBought(sd, m_target->getIndex());
  if (auto* yes = partAs<platform::MovieClip>("yes_btn")) yes->gotoAndStop(owned ? "changeFrame" : "buyFrame");
  PopTools::show(part("boughtStamp"), owned);
  if (!owned && m_host) m_host->load_standbyRectangle();
  PopTools::show(part("_selectwaku"), sd.stageNo == m_target->getIndex());
  PopTools::setPicture(part("_thumb"), BitMapMasta::getInstance().getOfficeThumbImg(m_target->getImageNo()));
  // Same comparison as buyOrMove: money equal to the cost is enough. With 500 in hand, a 500
  // office is not short and a 501 one is.
  bool short_ = !owned && sd.getMoney() < static_cast<double>(m_target->getCost());
  // Only the value given to the tap manager changes; the tap binding stays, and a short purchase
  // is refused in _yes_btn.
  if (auto* taps = m_main->myClickManager.get()) taps->setDefaultMeido(part("yes_btn"), short_ ? -0.5 : 0);
}

void Office_detail_pop::close() { park(); }

void Office_detail_pop::_yes_btn() {
  if (!m_target || !m_main || !visible) return;
  // This reference keeps the office alive through close() and the host's callback, even if
  // m_target is replaced meanwhile.
  auto office = m_target;
  switch (OfficeRules::buyOrMove(*m_main->savedata, *office)) {
    case OfficeRules::Deal::Refused:
      // A refusal wrote nothing, so the popup stays open on the same office.
      m_main->soundMaster->playSE(SoundMaster::SE_FAILED);
      return;
    case OfficeRules::Deal::Moved:
      m_main->soundMaster->playSE(SoundMaster::SE_CLICK);
      close();
      if (m_host) m_host->notify_buy_office(office, false);
      return;
    case OfficeRules::Deal::Bought:
      m_main->soundMaster->playSE(SoundMaster::SE_CASHER);
      close();
      if (m_host) m_host->notify_buy_office(office, true);
      return;
  }
}

void Office_detail_pop::_no_btn() {
  if (!m_main || !visible) return;
  m_main->soundMaster->playSE(SoundMaster::SE_FAILED);
  close();
  if (m_host) m_host->notify_end_detail();
}

void Office_detail_pop::_remove() {
  Popup::_remove();
  PopTools::clearPicture(part("_thumb"));
  m_host = nullptr;
  m_main = nullptr;
}
